#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/posix/run_program.h"

namespace trelvo::testing {

// A private X server for one test, on a display number the server picks itself.
class XvfbDisplay {
  public:
    // Empty name() when Xvfb is not installed or did not start.
    XvfbDisplay();
    const std::string& name() const { return name_; }

    // Runs xdotool on this display; its standard output, with the exit status checked.
    std::string xdotool(const std::vector<std::string>& arguments) const;
    // The id of the first visible window whose title matches `title`, waiting for it.
    std::string waitForWindow(const std::string& title) const;
    // True when a visible window's title matches `title`, now.
    bool showsWindow(const std::string& title) const;
    // True once no visible window's title matches `title` (a box that was answered has gone).
    bool waitUntilGone(const std::string& title) const;
    // Where a window's top left corner lies on the screen: x and y.
    std::pair<int, int> windowOrigin(const std::string& window) const;
    // Moves the pointer to a place on the screen and waits until it is there. A "--sync" move to
    // where the pointer already is would wait for a motion that never comes, so from there
    // nothing is moved.
    void movePointer(int x, int y) const;
    // True when a rectangle of a window shows black marks on a light ground: the black caption
    // of an enabled button rather than a grey one, or text in a box. A window the program has
    // not painted yet is black all over and shows none. False when ImageMagick is not installed.
    bool showsBlackOnLight(const std::string& window, int left, int top, int width,
                           int height) const;
    // Saves a picture of one window (or of the whole screen: "root") as PNG, with ImageMagick's
    // import; false when that is not installed.
    bool screenshot(const std::string& window, const std::string& path) const;

  private:
    std::unique_ptr<BackgroundProgram> server_;
    std::string name_;
};

}  // namespace trelvo::testing
