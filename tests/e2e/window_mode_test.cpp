// The real program in its window on a private X server, driven through mouse and keyboard.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <tuple>

#include "tests/support/posix/program_copy.h"
#include "tests/support/posix/run_program.h"
#include "tests/support/posix/wait_until.h"
#include "tests/support/posix/xvfb_display.h"
#include "tests/support/temp_folder.h"

namespace trelvo {
namespace {

using testing::waitUntil;

// Twips, as the window's layout gives them, to pixels.
int pixels(int twips) {
    return twips / 15;
}

// Where a control stands, in twips, as the window's layout gives it.
struct Place {
    int left;
    int top;
    int width;
    int height;
};
constexpr Place kExecute{1680, 2400, 2295, 375};
constexpr Place kStatus{720, 1800, 4335, 255};
constexpr Place kSearch{120, 1440, 2295, 285};
constexpr Place kReplace{2760, 1440, 2295, 285};

class WindowMode : public ::testing::Test {
  protected:
    WindowMode() { testing::copyProgramWithItsWindow(folder.path().string()); }
    void SetUp() override {
        if (display.name().empty() ||
            testing::runProgram("sh", {"-c", "command -v import"}).exitStatus != 0) {
            GTEST_SKIP() << "Xvfb, xdotool or ImageMagick is not installed";
        }
    }

    void start(const std::vector<std::string>& arguments) {
        program = std::make_unique<testing::BackgroundProgram>(folder.file("trelvo"), arguments,
                                                               display.name());
        window = display.waitForWindow("trelvo 2.0.3");
        std::tie(left, top) = display.windowOrigin(window);
    }
    // True when the inside of the control shows something black: the caption of an enabled
    // button, or text in a box; not the text cursor at the start of an empty box, which the
    // look leaves out. Only while no other window of the program (a tool-tip, a box) is shown,
    // which could lie over it.
    bool showsBlack(const Place& place) const {
        return display.showsBlackOnLight(window, pixels(place.left) + 8, pixels(place.top) + 3,
                                         pixels(place.width) - 11, pixels(place.height) - 6) &&
               onlyTheWindowShown();
    }
    void click(const Place& place) { click(place.left, place.top); }
    // Clicks a control a few pixels inside its top left corner, given in twips.
    void click(int leftTwips, int topTwips) {
        display.movePointer(left + pixels(leftTwips) + 6, top + pixels(topTwips) + 6);
        display.xdotool({"click", "1"});
    }
    // Waits for a message box or dialog and presses keys in it.
    void pressIn(const std::string& title, const std::string& keys) {
        const std::string box = display.waitForWindow(title);
        display.xdotool({"windowfocus", "--sync", box});
        display.xdotool({"key", "--delay", "50", keys});
    }
    // Answers a message box or dialog with keys that close it, and waits until it has gone.
    void answer(const std::string& title, const std::string& keys) {
        pressIn(title, keys);
        ASSERT_TRUE(display.waitUntilGone(title)) << "\"" << title << "\" is still open";
    }
    void type(const std::string& text) { display.xdotool({"type", "--delay", "20", text}); }
    // Types into a box of the window and waits until the text shows. Without a window manager
    // the keyboard's focus is nowhere once a dialog has gone, and keys go where the focus is
    // when they are typed: the window takes it only when it has handled the click, which a busy
    // machine may do later. So the window is given the focus first, and the click then picks
    // the box in it.
    void typeInto(const Place& box, const std::string& text) {
        display.xdotool({"windowfocus", "--sync", window});
        click(box);
        type(text);
        ASSERT_TRUE(waitUntil([&] { return showsBlack(box); })) << "\"" << text << "\" was lost";
    }
    void saveScreenshot(const std::string& name) {
        std::filesystem::create_directories(TRELVO_ARTIFACTS_DIR);
        display.screenshot(window, std::string(TRELVO_ARTIFACTS_DIR) + "/" + name);
    }
    // The timer enables the button one tick after the fields are filled, and a loaded machine
    // may be late with its ticks: the click waits until the button shows its caption in black
    // rather than in the grey of a disabled one. The pointer leaves the window first, so that
    // no tool-tip comes over the button. Should the run's first box still not come, the button
    // is clicked again, as a person would; the pause between clicks is far longer than a run's
    // way to its first box takes, and a click that comes while the box is open goes to a window
    // the box blocks, and is dropped.
    void clickExecuteUntilShown(const std::string& firstBox) {
        display.movePointer(0, 0);
        ASSERT_TRUE(waitUntil([&] { return showsBlack(kExecute); }))
            << "the Execute button was not enabled";
        constexpr int kRoundsBetweenClicks = 200;  // 10 s of 50 ms looks
        int round = 0;
        ASSERT_TRUE(waitUntil([&] {
            if (round++ % kRoundsBetweenClicks == 0) {
                click(kExecute);
            }
            return display.showsWindow(firstBox);
        })) << "\""
            << firstBox << "\" did not come";
    }
    bool onlyTheWindowShown() const {
        const testing::ProgramRun shown = testing::runProgram(
            "xdotool", {"search", "--onlyvisible", "--class", "trelvo"}, display.name());
        return shown.standardOutput == window + "\n";
    }
    bool listed(const std::string& name) const {
        return std::filesystem::exists(folder.file(name));
    }

    testing::TempFolder folder;
    testing::XvfbDisplay display;
    std::unique_ptr<testing::BackgroundProgram> program;
    std::string window;
    int left = 0;
    int top = 0;
};

TEST_F(WindowMode, FileChosenTextsTypedExecutedAndConfirmed) {
    folder.write("brief.txt", "Haus und Haus");
    start({});
    click(4560, 240);             // Commandopen1
    pressIn("Öffnen", "ctrl+a");  // the file-name box has the focus
    type(folder.file("brief.txt"));
    answer("Öffnen", "Return");
    // The dialog is gone before the program is done with it: until the command has shown its
    // status, the window still takes no click.
    ASSERT_TRUE(waitUntil([&] { return showsBlack(kStatus); })) << "no status after the dialog";
    typeInto(kSearch, "Haus");
    typeInto(kReplace, "Hof");
    saveScreenshot("window-before-run.png");
    ASSERT_NO_FATAL_FAILURE(clickExecuteUntilShown("fertig..."));
    answer("fertig...", "Return");
    answer("Warnung", "Return");  // Yes is the default button
    waitUntil([&] { return folder.read("brief.txt") == "Hof und Hof"; });
    EXPECT_EQ(folder.read("brief.txt"), "Hof und Hof");
    // The record is appended after the result is in place.
    waitUntil([&] {
        std::error_code error;
        return std::filesystem::file_size(folder.file("trelvo.log"), error) > 0 && !error;
    });
    saveScreenshot("window-after-run.png");
    EXPECT_NE(folder.read("trelvo.log").find("|Haus| wurde durch |Hof| 2 mal ersetzt"),
              std::string::npos);
    EXPECT_EQ(folder.listing(),
              "brief.txt editor.ini trelvo trelvo-window.so trelvo.ini trelvo.log");
}

TEST_F(WindowMode, EscapeAbortsALongRunAndLeavesTheSourceAlone) {
    // 20 million replacements: the window pauses 5 ms every 20000, so the run lasts seconds.
    const std::string content(20'000'000, 'a');
    folder.write("gross.txt", content);
    start({"-q", folder.file("gross.txt"), "-s", "a", "-e", "b"});
    ASSERT_NO_FATAL_FAILURE(clickExecuteUntilShown("grosse Datei!"));
    answer("grosse Datei!", "Return");
    ASSERT_TRUE(waitUntil([&] { return listed("gross.txt.tmp"); })) << "the run did not start";
    // Pressed as a person presses it, held for a moment; the run asks the key's state as it
    // goes, and a busy machine may let a press pass between two looks, so it is pressed again
    // until the question comes.
    ASSERT_TRUE(waitUntil([&] {
        display.xdotool({"keydown", "Escape", "sleep", "0.15", "keyup", "Escape"});
        return display.showsWindow("Abbruch") || !listed("gross.txt.tmp");
    })) << "Escape was not answered";
    answer("Abbruch", "Return");
    waitUntil([&] { return !listed("gross.txt.tmp"); });
    EXPECT_EQ(folder.read("gross.txt"), content);
    EXPECT_EQ(folder.listing(), "editor.ini gross.txt trelvo trelvo-window.so trelvo.ini")
        << "no log record";
}

TEST_F(WindowMode, CommandLineModeWithADisplayShowsQtBoxesButNeverTheWindow) {
    testing::BackgroundProgram run(folder.file("trelvo"),
                                   {"-h", "1", "-q", folder.file("fehlt.txt")}, display.name());
    answer("Fehler", "Return");
    EXPECT_EQ(run.waitForExit(testing::kPatienceSeconds), 3);
    const testing::ProgramRun windows =
        testing::runProgram("xdotool", {"search", "--name", "trelvo 2.0.3"}, display.name());
    EXPECT_NE(windows.exitStatus, 0) << "no window of that title was ever mapped";
}

// The source is a FIFO that a writer keeps feeding, so the run lasts until Escape is seen,
// however fast the machine; the display's keyboard is the only one the run can hear (its
// standard input is no terminal), and the abort question is a Qt box.
TEST_F(WindowMode, CommandLineModeWithADisplayHearsEscapeOnItsKeyboard) {
    std::signal(SIGPIPE, SIG_IGN);  // the writer learns of the run's end from its write
    const std::string source = folder.file("quelle");
    ASSERT_EQ(::mkfifo(source.c_str(), 0600), 0);
    std::atomic<bool> writing = true;
    // Non-blocking, so that the writer never waits for ever on a run that is gone or never came.
    std::thread writer([&] {
        const std::string chunk(4096, 'a');
        int fd = -1;
        while (writing) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (fd < 0) {
                fd = ::open(source.c_str(), O_WRONLY | O_NONBLOCK);
            } else if (::write(fd, chunk.data(), chunk.size()) < 0 && errno != EAGAIN) {
                break;
            }
        }
        if (fd >= 0) {
            ::close(fd);
        }
    });
    testing::BackgroundProgram run(
        folder.file("trelvo"),
        {"-h", "1", "-q", source, "-z", folder.file("ziel.txt"), "-s", "a", "-e", "b"},
        display.name());
    const bool asked = waitUntil([&] {
        display.xdotool({"keydown", "Escape", "sleep", "0.15", "keyup", "Escape"});
        return display.showsWindow("Abbruch") || run.waitForExit(0) != -1;
    });
    if (asked) {
        answer("Abbruch", "Return");
    }
    const int status = run.waitForExit(testing::kPatienceSeconds);
    writing = false;
    writer.join();
    ASSERT_TRUE(asked) << "Escape was not answered";
    EXPECT_EQ(status, 4) << run.standardError();
    EXPECT_FALSE(listed("ziel.txt")) << "the partial output is removed";
}

}  // namespace
}  // namespace trelvo
