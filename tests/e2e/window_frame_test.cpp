// The window and its message boxes as a window manager shows them: the real program on a
// private X server with openbox, which frames windows and names them by their titles.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/posix/emulated_command.h"
#include "tests/support/posix/program_copy.h"
#include "tests/support/posix/run_program.h"
#include "tests/support/posix/sanitizer_options.h"
#include "tests/support/posix/wait_until.h"
#include "tests/support/posix/xvfb_display.h"
#include "tests/support/temp_folder.h"

namespace trelvo {
namespace {

using testing::waitUntil;

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The number behind `label` in a tool's output, or -1.
int numberAfter(const std::string& text, const std::string& label) {
    const std::size_t at = text.find(label);
    return at == std::string::npos ? -1 : std::stoi(text.substr(at + label.size()));
}

class FramedWindow : public ::testing::Test {
  protected:
    FramedWindow() { testing::copyProgramWithItsWindow(folder.path().string()); }

    void SetUp() override {
        if (display.name().empty() || !testing::onPath("openbox") || !testing::onPath("xprop") ||
            !testing::onPath("xwininfo")) {
            GTEST_SKIP() << "Xvfb, xdotool, openbox or the X11 utilities are not installed";
        }
        windowManager = std::make_unique<testing::BackgroundProgram>(
            "openbox", std::vector<std::string>{"--sm-disable"}, display.name());
        ASSERT_TRUE(waitUntil([&] { return windowManagerRuns(); })) << "openbox did not start";
        ASSERT_TRUE(windowManagerAnswers()) << "openbox took no request";
    }

    void startProgram(const std::string& executable, const std::vector<std::string>& arguments) {
        program =
            std::make_unique<testing::BackgroundProgram>(executable, arguments, display.name());
        window = display.waitForWindow("trelvo 2.0.3");
    }
    void startProgram() { startProgram(folder.file("trelvo"), {}); }

    bool windowManagerRuns() const {
        return run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).find("window id") !=
               std::string::npos;
    }
    // openbox names itself on the root window before its loop runs. What reaches it meanwhile
    // may wait in its queue until the next event wakes the loop, and a window mapped in that
    // moment then stays unmapped for good. So it is asked to switch the desktop, and back, until
    // it has done both: its loop runs and its queue is empty.
    bool windowManagerAnswers() const {
        const auto showsDesktop = [&](const std::string& number) {
            return waitUntil([&] {
                run("xdotool", {"set_desktop", number});
                return run("xdotool", {"get_desktop"}) == number + "\n";
            });
        };
        return showsDesktop("1") && showsDesktop("0");
    }
    std::string run(const std::string& tool, const std::vector<std::string>& arguments) const {
        return testing::runProgram(tool, arguments, display.name()).standardOutput;
    }

    Rect clientOf(const std::string& id) const {
        const std::string info = run("xwininfo", {"-id", id});
        return {numberAfter(info, "Absolute upper-left X:"),
                numberAfter(info, "Absolute upper-left Y:"), numberAfter(info, "Width:"),
                numberAfter(info, "Height:")};
    }
    // The client area with the frame the window manager put around it.
    Rect frameOf(const std::string& id) const {
        const Rect client = clientOf(id);
        std::istringstream extents(run("xprop", {"-id", id, "_NET_FRAME_EXTENTS"}));
        std::string text((std::istreambuf_iterator<char>(extents)), {});
        const std::size_t equals = text.find('=');
        int left = 0, right = 0, top = 0, bottom = 0;
        if (equals != std::string::npos) {
            std::sscanf(text.c_str() + equals + 1, " %d, %d, %d, %d", &left, &right, &top, &bottom);
        }
        return {client.left - left, client.top - top, client.width + left + right,
                client.height + top + bottom};
    }
    // Asks the window manager to activate `id` until it reports it as its active window
    // (it takes requests only for windows it already manages).
    bool activate(const std::string& id) const {
        return waitUntil([&] {
            if (activeWindow() == std::stoul(id)) {
                return true;
            }
            run("xdotool", {"windowactivate", id});
            return false;
        });
    }
    // Closes the window as a user does, with openbox's alt+F4, and waits until the program has
    // ended. alt+F4 closes the window openbox holds active, so the window must be managed and
    // active before the key is sent. On a busy machine openbox now and then lets the key pass
    // unanswered although it reports the window active; pressed again, as a user would, it
    // closes the window.
    void closeWithAltF4() {
        ASSERT_TRUE(activate(window)) << "openbox did not make the window active";
        waitUntil([&] {
            display.xdotool({"key", "alt+F4"});
            return program->waitForExit(1) >= 0;
        });
    }
    unsigned long activeWindow() const {
        const std::string text = run("xprop", {"-root", "_NET_ACTIVE_WINDOW"});
        const std::size_t hash = text.find('#');
        return hash == std::string::npos ? 0 : std::stoul(text.substr(hash + 1), nullptr, 16);
    }
    // Waits until the window manager has framed the window and the program has centred the
    // frame (a loaded machine, with the sanitized suite beside the rest, may take seconds); the
    // frame as it stands then, or at the end of the wait.
    Rect placedFrame() const {
        Rect frame;
        waitUntil([&] {
            frame = frameOf(window);
            return frame.height > clientOf(window).height && centred(frame);
        });
        return frame;
    }
    bool centred(const Rect& frame) const {
        const int left = (kScreenWidth - frame.width) / 2;
        const int top = (kScreenHeight - frame.height) / 2;
        return std::abs(frame.left - left) <= 1 && std::abs(frame.top - top) <= 1;
    }

    static constexpr int kScreenWidth = 1024;
    static constexpr int kScreenHeight = 768;
    testing::TempFolder folder;
    testing::XvfbDisplay display;
    std::unique_ptr<testing::BackgroundProgram> windowManager;
    std::unique_ptr<testing::BackgroundProgram> program;
    std::string window;
};

TEST_F(FramedWindow, TheWholeFrameIsCentred) {
    startProgram();
    // The frame arrives after the window is mapped; the program centres it once it is there.
    const Rect frame = placedFrame();
    EXPECT_GT(frame.height, clientOf(window).height) << "the window manager framed the window";
    EXPECT_TRUE(centred(frame)) << "frame at " << frame.left << "," << frame.top << " size "
                                << frame.width << "x" << frame.height;
}

// The window offers no maximize and no resize: it asks for one size only, its Motif hints hold
// neither the maximize function nor its button, and so the window manager allows neither.
TEST_F(FramedWindow, OffersNeitherMaximizeNorResize) {
    startProgram();
    placedFrame();
    const std::string normal = run("xprop", {"-id", window, "WM_NORMAL_HINTS"});
    const auto sizeAfter = [&](const std::string& label) {
        const std::size_t at = normal.find(label);
        return at == std::string::npos
                   ? ""
                   : normal.substr(at + label.size(), normal.find('\n', at) - at - label.size());
    };
    EXPECT_NE(sizeAfter("minimum size: "), "") << normal;
    EXPECT_EQ(sizeAfter("minimum size: "), sizeAfter("maximum size: ")) << normal;

    // flags, functions, decorations, ...: bit 16 of the functions and bit 64 of the decorations
    // are the maximize function and its button; a field whose flag is not set counts as "all".
    const std::string motif = run("xprop", {"-id", window, "-notype", "_MOTIF_WM_HINTS"});
    unsigned long flags = 0, functions = 0, decorations = 0;
    ASSERT_EQ(std::sscanf(motif.c_str(), "_MOTIF_WM_HINTS = %lx, %lx, %lx", &flags, &functions,
                          &decorations),
              3)
        << motif;
    EXPECT_TRUE((flags & 1) != 0 && (functions & 16) == 0) << motif;
    EXPECT_TRUE((flags & 2) != 0 && (decorations & 64) == 0) << motif;

    std::string allowed;
    ASSERT_TRUE(waitUntil([&] {
        allowed = run("xprop", {"-id", window, "_NET_WM_ALLOWED_ACTIONS"});
        return allowed.find("_NET_WM_ACTION_CLOSE") != std::string::npos;
    })) << allowed;
    for (const char* action : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT",
                               "_NET_WM_ACTION_RESIZE"}) {
        EXPECT_EQ(allowed.find(action), std::string::npos) << allowed;
    }
    EXPECT_NE(allowed.find("_NET_WM_ACTION_MINIMIZE"), std::string::npos) << allowed;
}

// A double-click on the window's own background: the "Autsch!" box has an empty title, not
// the application's name that Qt puts in for an empty one.
TEST_F(FramedWindow, TheDoubleClickBoxHasAnEmptyTitle) {
    startProgram();
    // The window moves once more when its frame arrives: the click waits for its last place.
    placedFrame();
    const Rect client = clientOf(window);
    display.movePointer(client.left + 3, client.top + client.height - 3);
    display.xdotool({"click", "--repeat", "2", "--delay", "80", "1"});
    std::string box;
    waitUntil([&] {
        std::istringstream ids(run("xdotool", {"search", "--onlyvisible", "--class", "trelvo"}));
        for (std::string id; std::getline(ids, id);) {
            if (!id.empty() && id != window) {
                box = id;
            }
        }
        return !box.empty();
    });
    ASSERT_FALSE(box.empty()) << "no box appeared";
    std::string title = run("xdotool", {"getwindowname", box});
    title.erase(title.find_last_not_of('\n') + 1);
    EXPECT_EQ(title.find_first_not_of(' '), std::string::npos) << "title \"" << title << "\"";
    display.xdotool({"windowfocus", "--sync", box});
    display.xdotool({"key", "Return"});
}

// Closing the window stores the settings although the folder of the program files takes no new
// file (so no temporary one), as long as the settings file itself may be written: it is written
// in place. The program runs as nobody; its folder and the user folder belong to root.
TEST_F(FramedWindow, ClosingStoresTheSettingsWhereTheFolderTakesNoNewFile) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to run the program as another user";
    }
    if (!testing::anotherUserCanOpenTheWindow()) {
        GTEST_SKIP() << "the emulated machine's libraries lie where the user nobody cannot reach "
                        "them (a checkout private to root)";
    }
    constexpr uid_t kNobody = 65534;
    namespace fs = std::filesystem;
    const std::string files = folder.file("konfig/trelvo");
    fs::create_directories(files);
    for (const std::string& name : {folder.path().string(), folder.file("konfig"), files}) {
        fs::permissions(name, fs::perms(0755));
    }
    folder.write("konfig/trelvo/trelvo.ini",
                 "suchen=alt\r\nersetzen=neu\r\nbestätigung=0\r\nletzterpfad=/daten\r\n");
    folder.write("konfig/trelvo/editor.ini", "txt;notepad.exe\r\n");
    ASSERT_EQ(::chown((files + "/trelvo.ini").c_str(), kNobody, kNobody), 0);

    // Everything the program needs lies in the test's folder, which the user nobody can enter:
    // the executable, its files, and the sanitizers' files (the checkout may be private to root).
    fs::permissions(folder.file("trelvo"), fs::perms(0755));
    std::vector<std::string> command = {"--reuid=65534", "--regid=65534", "--clear-groups", "env"};
    for (const std::string& option : testing::sanitizerOptionsForAnotherUser(folder.path())) {
        command.push_back(option);
    }
    command.push_back("XDG_CONFIG_HOME=" + folder.file("konfig"));
    command.push_back(folder.file("trelvo"));
    startProgram("setpriv", command);
    ASSERT_NO_FATAL_FAILURE(closeWithAltF4());

    // A message that the settings were lost would keep the program waiting for its OK.
    ASSERT_EQ(program->waitForExit(0), 0) << program->standardError();
    EXPECT_EQ(folder.read("konfig/trelvo/trelvo.ini"),
              "suchen=alt\r\nersetzen=neu\r\nbestätigung=0\r\nletzterpfad=C:\r\n");
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(files)) {
        names.insert(entry.path().filename().string());
    }
    EXPECT_EQ(names, (std::set<std::string>{"editor.ini", "trelvo.ini"}));
}

// A source named relative to the folder the program is started in (from a terminal there):
// closing the window remembers that folder, absolute, not "C:" for a name without a separator.
TEST_F(FramedWindow, ClosingRemembersTheAbsoluteFolderOfARelativeSource) {
    namespace fs = std::filesystem;
    const std::string texte = folder.file("texte");
    fs::create_directory(texte);
    folder.write("texte/brief.txt", "Haus");
    startProgram("env", {"-C", texte, folder.file("trelvo"), "-q", "brief.txt"});
    ASSERT_NO_FATAL_FAILURE(closeWithAltF4());

    ASSERT_EQ(program->waitForExit(0), 0) << program->standardError();
    const std::string settings = folder.read("trelvo.ini");
    EXPECT_NE(settings.find("\r\nletzterpfad=" + fs::canonical(texte).string() + "\r\n"),
              std::string::npos)
        << settings;
    EXPECT_EQ(folder.read("texte/brief.txt"), "Haus");
}

}  // namespace
}  // namespace trelvo
