// The real program in its window on a private Wayland compositor (weston), driven by keys only:
// Wayland gives a client the keys of its own windows alone, as events, so the run must read them
// from its event queue while it works, and take no other input meanwhile.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "tests/support/posix/program_copy.h"
#include "tests/support/posix/run_program.h"
#include "tests/support/posix/wait_until.h"
#include "tests/support/posix/weston_display.h"
#include "tests/support/temp_folder.h"

namespace trelvo {
namespace {

using testing::waitUntil;

constexpr const char* kTitle = "trelvo 2.0.3";
// The window's client area, in pixels.
constexpr int kClientWidth = 5310 / 15;
constexpr int kClientHeight = 2895 / 15;

// The arguments of the last request `request` ("set_min_size") of the surface role that got the
// title `title`, as the protocol log shows them: "360, 226".
std::string toplevelRequest(const std::string& log, const std::string& title,
                            const std::string& request) {
    const std::size_t titled = log.find(".set_title(\"" + title + "\")");
    if (titled == std::string::npos) {
        return "";
    }
    const std::size_t object = log.rfind("xdg_toplevel@", titled);
    const std::string name = log.substr(object, titled - object);
    const std::size_t at = log.rfind(name + "." + request + "(");
    if (at == std::string::npos) {
        return "";
    }
    const std::size_t open = log.find('(', at) + 1;
    return log.substr(open, log.find(')', open) - open);
}

// The client area within the window's frame: a title bar above it, and a border of equal
// width at its sides and below it, if any.
testing::ScreenRect clientArea(const testing::ScreenRect& frame) {
    const int border = (frame.width - kClientWidth) / 2;
    return {frame.left + border, frame.top + frame.height - border - kClientHeight, kClientWidth,
            kClientHeight};
}

// The right half of a title bar, where a title bar puts its buttons; the rows where their
// glyphs are, below and above the bar's edges.
testing::ScreenRect titleBarButtons(const testing::ScreenRect& frame) {
    return {frame.left + frame.width / 2, frame.top + 3, frame.width / 2, 20};
}

// Where the close button lies on a title bar of the program's own (two square buttons at the
// right end of a bar at least 24 pixels high), and the minimize button of the main window's bar.
std::pair<int, int> closeButton(const testing::ScreenRect& frame) {
    return {frame.left + frame.width - 12, frame.top + 12};
}
std::pair<int, int> minimizeButton(const testing::ScreenRect& frame) {
    const int barHeight = frame.height - kClientHeight;
    return {frame.left + frame.width - barHeight - 12, frame.top + 12};
}

class WaylandWindow : public ::testing::Test {
  protected:
    WaylandWindow() { testing::copyProgramWithItsWindow(folder.path().string()); }
    void SetUp() override {
        if (!testing::onPath("weston") || !testing::onPath("Xvfb") || !testing::onPath("xdotool") ||
            !testing::onPath("import")) {
            GTEST_SKIP() << "weston, Xvfb, xdotool or ImageMagick is not installed";
        }
        ASSERT_FALSE(compositor.socket().empty()) << "weston did not start";
    }

    void start(const std::vector<std::string>& arguments,
               const std::vector<std::string>& environment = {}) {
        program = compositor.start(folder.file("trelvo"), arguments, environment);
    }
    // Empty until the program has opened its standard error.
    std::string log() const {
        try {
            return program->standardError();
        } catch (const std::runtime_error&) {
            return "";
        }
    }
    // The window is shown once it has been given the keyboard.
    bool windowActive() const {
        return testing::logShowsTitle(log(), kTitle) && testing::keyboardFocusCount(log()) > 0;
    }
    int focusCount() const { return testing::keyboardFocusCount(log()); }
    // Waits for a box of this title to come and take the keyboard (which the program's windows
    // had been given `focusBefore` times before the box was asked for), then presses `key` in it.
    void answer(const std::string& title, const std::string& key, int focusBefore) {
        ASSERT_TRUE(waitUntil([&] { return testing::logShowsTitle(log(), title); }))
            << "\"" << title << "\" did not come: " << keyTrace();
        ASSERT_TRUE(waitUntil([&] { return focusCount() > focusBefore; }))
            << "\"" << title << "\" did not get the keyboard";
        compositor.keys({key});
    }
    // The timer enables the Execute button a tick or two after start-up: its caption turns
    // from grey to black. Tab then leads from the source field to it.
    void executeWithKeys(int& focusBefore) {
        std::optional<testing::ScreenRect> frame;
        ASSERT_TRUE(waitUntil([&] { return windowActive() && (frame = compositor.clientFrame()); }))
            << "the window did not appear";
        const testing::ScreenRect client = clientArea(*frame);
        const testing::ScreenRect execute{client.left + 1680 / 15 + 8, client.top + 2400 / 15 + 3,
                                          2295 / 15 - 11, 375 / 15 - 6};
        ASSERT_TRUE(waitUntil([&] { return compositor.showsBlackOnLight(execute); }))
            << "the Execute button was not enabled";
        focusBefore = focusCount();
        compositor.keys({"Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "space"});
    }
    int titleCount(const std::string& title) const {
        const std::string request = ".set_title(\"" + title + "\")";
        int count = 0;
        for (std::size_t at = log().find(request); at != std::string::npos;
             at = log().find(request, at + 1)) {
            ++count;
        }
        return count;
    }

    // Waits for the main window to be shown and painted; its frame on the screen.
    testing::ScreenRect shownWindow() {
        std::optional<testing::ScreenRect> frame;
        EXPECT_TRUE(waitUntil([&] {
            return windowActive() && (frame = compositor.clientFrame()) &&
                   compositor.showsBlackOnLight(titleBarButtons(*frame));
        })) << "the window did not appear: "
            << describe(frame);
        return frame.value_or(testing::ScreenRect{});
    }
    // Qt 6.4's Wayland client now and then deadlocks while it takes down its connection at the
    // end of the program, whichever title bar closed the window (its display waits for an event
    // thread that waits for a read nobody makes). So the program's end is seen where its work
    // is done, when Qt begins to take down the connection, and its status checked where the
    // process comes to end.
    bool endingItsSession() const {
        const std::string log = this->log();
        for (std::size_t at = log.find("-> xdg_wm_base@"); at != std::string::npos;
             at = log.find("-> xdg_wm_base@", at + 1)) {
            const std::size_t dot = log.find('.', at);
            if (dot != std::string::npos && log.compare(dot, 10, ".destroy()") == 0) {
                return true;
            }
        }
        return false;
    }
    void expectEnd(int status) {
        ASSERT_TRUE(waitUntil([&] { return program->waitForExit(0) >= 0 || endingItsSession(); }))
            << "the program goes on";
        const int ended = program->waitForExit(10);
        if (ended >= 0) {
            EXPECT_EQ(ended, status) << messages();
        }
    }
    // The window mode ends before Qt takes the connection down, so its process always ends.
    void expectExit(int status) {
        int ended = -1;
        ASSERT_TRUE(waitUntil([&] { return (ended = program->waitForExit(0)) >= 0; }))
            << "the program goes on";
        EXPECT_EQ(ended, status) << messages();
    }
    // What the program wrote to its standard error besides the protocol log.
    std::string messages() const {
        std::istringstream lines(log());
        std::string written;
        for (std::string line; std::getline(lines, line);) {
            if (!line.starts_with("[")) {
                written += "\n" + line;
            }
        }
        return written;
    }
    // The keyboard's events in the protocol log, for a test whose keys did not do their work.
    std::string keyTrace() const {
        std::istringstream lines(log());
        std::string trace;
        for (std::string line; std::getline(lines, line);) {
            if (line.find("wl_keyboard@") != std::string::npos ||
                line.find("set_title(") != std::string::npos) {
                trace += "\n" + line;
            }
        }
        return trace;
    }
    // What a test saw of the program's windows when they did not come as expected.
    std::string describe(const std::optional<testing::ScreenRect>& frame) {
        saveScreen("wayland-unexpected.png");
        std::string seen = "keyboard given " + std::to_string(focusCount()) + " times, ";
        if (!frame) {
            return seen + "no window on the screen";
        }
        return seen + "a window of " + std::to_string(frame->width) + " x " +
               std::to_string(frame->height) + " at " + std::to_string(frame->left) + ", " +
               std::to_string(frame->top);
    }
    void saveScreen(const std::string& name) {
        std::filesystem::create_directories(TRELVO_ARTIFACTS_DIR);
        compositor.screenshot(std::string(TRELVO_ARTIFACTS_DIR) + "/" + name);
    }

    testing::TempFolder folder;
    testing::WestonDisplay compositor;
    std::unique_ptr<testing::BackgroundProgram> program;
};

// Qt's Wayland platform under each of its names, and the one WAYLAND_DISPLAY picks: the window
// comes, asks the compositor for one size only (min = max), and the program keeps running.
TEST_F(WaylandWindow, OpensUnderEveryNameOfThePlatform) {
    for (const std::string platform : {"", "wayland", "wayland-egl", "wayland-generic"}) {
        SCOPED_TRACE("QT_QPA_PLATFORM=" + platform);
        start({}, platform.empty() ? std::vector<std::string>{}
                                   : std::vector<std::string>{"QT_QPA_PLATFORM=" + platform});
        ASSERT_TRUE(waitUntil([&] { return windowActive() || program->waitForExit(0) >= 0; }));
        ASSERT_LT(program->waitForExit(0), 0) << program->standardOutput();
        const std::string least = toplevelRequest(log(), kTitle, "set_min_size");
        EXPECT_FALSE(least.empty());
        EXPECT_EQ(least, toplevelRequest(log(), kTitle, "set_max_size")) << "a fixed size";
        if (platform.empty()) {
            waitUntil([&] { return compositor.clientFrame().has_value(); });
            std::filesystem::create_directories(TRELVO_ARTIFACTS_DIR);
            compositor.screenshot(std::string(TRELVO_ARTIFACTS_DIR) + "/wayland-window.png");
        }
        program.reset();
        waitUntil([&] { return !compositor.clientFrame(); });
    }
}

// A space on the focused Execute button while the run works would start a second run inside
// the first, were it delivered; Escape asks, "Ja" aborts: no target, no temporary file, no record.
TEST_F(WaylandWindow, EscapeAsksAndAbortsALongRunAndNothingElseReachesTheWindow) {
    // 64 million replacements: the window pauses 5 ms every 20000, so the run lasts many seconds.
    const std::string content(64 << 20, 'a');
    folder.write("gross.txt", content);
    start({"-q", folder.file("gross.txt"), "-z", folder.file("ziel.txt"), "-s", "a", "-e", "b"});
    int focusBefore = 0;
    ASSERT_NO_FATAL_FAILURE(executeWithKeys(focusBefore));
    ASSERT_NO_FATAL_FAILURE(answer("grosse Datei!", "Return", focusBefore));
    const std::string before = "editor.ini gross.txt trelvo trelvo-window.so trelvo.ini";
    ASSERT_TRUE(waitUntil([&] { return folder.listing() != before; })) << "the run did not start";
    compositor.keys({"space"});
    focusBefore = focusCount();
    // A loaded machine may be slow to show the question; a second Escape would answer it No.
    ASSERT_TRUE(waitUntil([&] {
        compositor.keys({"Escape"});
        return waitUntil(
            [&] { return titleCount("Abbruch") > 0 || titleCount("grosse Datei!") > 1; }, 10);
    })) << "Escape was not answered";
    EXPECT_EQ(titleCount("grosse Datei!"), 1) << "the space started a second run";
    ASSERT_NO_FATAL_FAILURE(answer("Abbruch", "Return", focusBefore));  // Ja is the default button
    EXPECT_TRUE(waitUntil([&] { return folder.listing() == before; })) << folder.listing();
    EXPECT_EQ(folder.read("gross.txt"), content);
    EXPECT_LT(program->waitForExit(0), 0) << "the window stays open";
}

// Weston leaves the title bar to its clients. The program's own bar stands where Qt's would,
// above the client area and with no frame around it, and shows two buttons (minimize, close)
// where Qt's shows three. (Qt's maximize button there ends the program: weston refuses a
// window that keeps its one size when maximized, "xdg_surface geometry (360 x 226) does not
// match the configured maximized state", status 1, the settings lost.)
TEST_F(WaylandWindow, TheTitleBarOffersNoMaximizeButton) {
    start({});
    const testing::ScreenRect frame = shownWindow();
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(frame.width, kClientWidth) << "no frame of Qt's around the window";
    EXPECT_GE(frame.height - kClientHeight, 24) << "a title bar above the client area";
    EXPECT_EQ(compositor.darkMarksSideBySide(titleBarButtons(frame)), 2);
    saveScreen("wayland-titlebar.png");
}

// A box of a command-line run is the only window on the screen: "Fehler", as the source is
// missing. Its bar has the same two buttons, and closing it answers it as Return does.
TEST_F(WaylandWindow, AMessageBoxOffersNoMaximizeButtonAndClosesAsAnswered) {
    start({"-h", "1", "-q", folder.file("fehlt.txt")});
    std::optional<testing::ScreenRect> frame;
    ASSERT_TRUE(waitUntil([&] {
        return testing::logShowsTitle(log(), "Fehler") && focusCount() > 0 &&
               (frame = compositor.clientFrame()) &&
               compositor.showsBlackOnLight(titleBarButtons(*frame));
    })) << "the box did not appear: "
        << describe(frame);
    EXPECT_EQ(compositor.darkMarksSideBySide(titleBarButtons(*frame)), 2);
    saveScreen("wayland-messagebox.png");
    const auto [x, y] = closeButton(*frame);
    compositor.click(x, y);
    EXPECT_TRUE(waitUntil([&] { return !compositor.clientFrame(); })) << "the box stays";
    expectEnd(3);
}

// The close button closes the window as every close request does: the settings are written,
// with the folder of the source, and the program ends.
TEST_F(WaylandWindow, TheCloseButtonClosesTheWindowAndStoresTheSettings) {
    folder.write("brief.txt", "Haus");
    start({"-q", folder.file("brief.txt")});
    const testing::ScreenRect frame = shownWindow();
    ASSERT_FALSE(HasFailure());
    const auto [x, y] = closeButton(frame);
    compositor.click(x, y);
    ASSERT_NO_FATAL_FAILURE(expectExit(0));
    const std::string settings = folder.read("trelvo.ini");
    EXPECT_NE(settings.find(
                  "\r\nletzterpfad=" + std::filesystem::canonical(folder.path()).string() + "\r\n"),
              std::string::npos)
        << settings;
}

// Dragging the bar moves the window; the minimize button takes it off the screen, and the
// program goes on.
TEST_F(WaylandWindow, TheBarMovesAndMinimizesTheWindow) {
    start({});
    const testing::ScreenRect frame = shownWindow();
    ASSERT_FALSE(HasFailure());
    const auto movedAway = [&] {
        const std::optional<testing::ScreenRect> now = compositor.clientFrame();
        return now && now->width == frame.width && now->height == frame.height &&
               (now->left != frame.left || now->top != frame.top);
    };
    EXPECT_TRUE(compositor.drag(frame.left + 60, frame.top + 12, 8, 6, movedAway));

    std::optional<testing::ScreenRect> moved;
    ASSERT_TRUE(waitUntil([&] { return (moved = compositor.clientFrame()).has_value(); }));
    const auto [x, y] = minimizeButton(*moved);
    compositor.click(x, y);
    EXPECT_TRUE(waitUntil([&] { return !compositor.clientFrame(); })) << "still on the screen";
    EXPECT_LT(program->waitForExit(0), 0) << "the program goes on";
}

}  // namespace
}  // namespace trelvo
