#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/posix/run_program.h"
#include "tests/support/posix/xvfb_display.h"
#include "tests/support/temp_folder.h"

namespace trelvo::testing {

// Where a window's frame lies on the compositor's screen, in pixels.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// A private Wayland compositor for one test: weston with its desktop shell, drawn into a window
// of a private X server. The X server is weston's keyboard: a key sent there with xdotool
// reaches the Wayland window that weston gives the keyboard's focus, as a person's key does.
// (Weston's headless backend has no input devices at all.) Its socket and runtime folder are
// the test's own.
class WestonDisplay {
  public:
    // Empty socket() when weston, Xvfb or xdotool is missing or weston did not start.
    WestonDisplay();

    const std::string& socket() const { return socket_; }
    // Runs `program` with `arguments` on this compositor alone: WAYLAND_DISPLAY and
    // XDG_RUNTIME_DIR set, DISPLAY unset, `environment` ("NAME=value") added, and the Wayland
    // library's protocol log on standard error (WAYLAND_DEBUG=client), which tells a test
    // which windows the program has shown and which of them has the keyboard.
    std::unique_ptr<BackgroundProgram> start(const std::string& program,
                                             const std::vector<std::string>& arguments,
                                             const std::vector<std::string>& environment = {});
    // Presses keys ("Tab", "Escape", ...) one after the other on weston's keyboard.
    void keys(const std::vector<std::string>& names) const;
    // Where the one client window on the screen lies, found on a picture of the screen as
    // what is not its background; none while the screen shows nothing else.
    std::optional<ScreenRect> clientFrame() const;
    // True when a rectangle of the screen shows black marks on a light ground.
    bool showsBlackOnLight(const ScreenRect& area) const;
    // How many dark marks a rectangle of the screen shows side by side: the runs of its columns
    // that hold a dark pixel, so that two glyphs with light between them count two.
    int darkMarksSideBySide(const ScreenRect& area) const;
    // Clicks the left button `times` times at a place of the screen (twice: a double-click).
    // The pointer is taken off the window afterwards (weston draws it into every picture).
    void click(int x, int y, int times = 1) const;
    // Presses the left button at a place of the screen and moves the pointer from there, a
    // step of (dx, dy) at a time, until `moved` holds; releases the button then, and gives
    // whether it came to hold.
    bool drag(int x, int y, int dx, int dy, const std::function<bool()>& moved) const;
    // Saves a picture of the compositor's screen as PNG.
    bool screenshot(const std::string& path) const;

  private:
    void movePointer(int x, int y) const;
    void parkPointer() const;

    XvfbDisplay x11_;
    TempFolder runtime_;
    std::string westonWindow_;
    std::unique_ptr<BackgroundProgram> weston_;
    std::string socket_;
};

// The Wayland protocol log of a program started by WestonDisplay::start: true once it names a
// window of this title; how often one of its windows has been given the keyboard.
bool logShowsTitle(const std::string& log, const std::string& title);
int keyboardFocusCount(const std::string& log);

}  // namespace trelvo::testing
