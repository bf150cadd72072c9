// The X11 key state and the display check against a private X server, started for these
// tests alone so that neither the desktop nor a keyboard the tests run on takes part.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/display.h"
#include "platform/qt/qt_platform_plugins.h"
#include "platform/x11/x11_key_state.h"

namespace trelvo {
namespace {

using namespace std::chrono_literals;

extern "C" char** environ;

// The process's environment with DISPLAY set to `display`.
std::vector<std::string> environmentWithDisplay(const std::string& display) {
    std::vector<std::string> variables{"DISPLAY=" + display};
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (std::string_view(*variable).substr(0, 8) != "DISPLAY=") {
            variables.emplace_back(*variable);
        }
    }
    return variables;
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (std::string& text : texts) {
        result.push_back(text.data());
    }
    result.push_back(nullptr);
    return result;
}

// Starts a program with its output thrown away. posix_spawn rather than fork, because the
// Qt of this test program runs threads of its own.
pid_t spawn(std::vector<std::string> arguments, std::vector<std::string> environment) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    const std::vector<char*> argv = pointers(arguments);
    const std::vector<char*> envp = pointers(environment);
    if (::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
        child = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

// Runs a program on `display` and gives its exit status, 127 when it could not be started.
int run(const std::vector<std::string>& arguments, const std::string& display) {
    const pid_t child = spawn(arguments, environmentWithDisplay(display));
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return 127;
    }
    return WEXITSTATUS(status);
}

// A display number on which no X server of this machine listens.
std::string unusedDisplay() {
    for (int number = 271;; ++number) {
        const std::string n = std::to_string(number);
        if (!std::filesystem::exists("/tmp/.X" + n + "-lock") &&
            !std::filesystem::exists("/tmp/.X11-unix/X" + n)) {
            return ":" + n;
        }
    }
}

// An Xvfb of its own. The server picks a free display number and writes it to a pipe once it
// accepts connections, which spares a guessed number and a wait for it to come up.
class XvfbServer {
  public:
    static std::unique_ptr<XvfbServer> start() {
        int ready[2];
        if (::pipe(ready) != 0) {
            return nullptr;
        }
        // Only the end the server writes to is inherited.
        ::fcntl(ready[0], F_SETFD, FD_CLOEXEC);
        // -noreset: the server would otherwise reset whenever its last client goes, and refuse
        // a connection made during the reset.
        const pid_t child = spawn({"Xvfb", "-displayfd", std::to_string(ready[1]), "-noreset",
                                   "-nolisten", "tcp", "-screen", "0", "640x480x24"},
                                  environmentWithDisplay(""));
        ::close(ready[1]);
        if (child < 0) {
            ::close(ready[0]);
            return nullptr;
        }
        std::unique_ptr<XvfbServer> server(new XvfbServer(child));
        const std::optional<std::string> number = readDisplayNumber(ready[0]);
        ::close(ready[0]);
        if (!number) {
            return nullptr;
        }
        server->display_ = ":" + *number;
        return server;
    }

    ~XvfbServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    const std::string& display() const { return display_; }

  private:
    explicit XvfbServer(pid_t pid) : pid_(pid) {}

    // The number ends with a line feed; a server that fails to start closes the pipe unwritten.
    static std::optional<std::string> readDisplayNumber(int fd) {
        std::string number;
        char c = 0;
        pollfd readable{fd, POLLIN, 0};
        while (::poll(&readable, 1, 20000) == 1 && ::read(fd, &c, 1) == 1) {
            if (c == '\n') {
                return number;
            }
            number += c;
        }
        return std::nullopt;
    }

    pid_t pid_;
    std::string display_;
};

class X11Test : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { server_ = XvfbServer::start().release(); }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }

    void SetUp() override {
        if (server_ == nullptr) {
            GTEST_SKIP() << "Xvfb could not be started";
        }
    }

    static const std::string& display() { return server_->display(); }

    static XvfbServer* server_;
};

XvfbServer* X11Test::server_ = nullptr;

// Keys are pressed on the server through XTEST, as a keyboard would; every key pressed is let
// go again when the test ends, so that no test finds a key held by another.
class X11KeyStateTest : public X11Test {
  protected:
    void SetUp() override {
        X11Test::SetUp();
        if (IsSkipped()) {
            return;
        }
        if (run({"xdotool", "keyup", "Escape"}, display()) != 0) {
            GTEST_SKIP() << "xdotool cannot press keys on the test server";
        }
        keys_ = X11KeyState::connect(display().c_str(), [this] { return now_; });
        ASSERT_NE(keys_, nullptr);
    }
    void TearDown() override {
        if (server_ != nullptr) {
            run({"xdotool", "keyup", "Escape", "a"}, display());
        }
    }

    static void key(const char* action, const char* name) {
        ASSERT_EQ(run({"xdotool", action, name}, display()), 0) << action << " " << name;
    }
    // Lets the time of the next look come.
    void nextLook() { now_ += X11KeyState::kPollInterval; }

    X11KeyState::Clock::time_point now_{};
    std::unique_ptr<X11KeyState> keys_;
};

TEST_F(X11KeyStateTest, SeesEscapeDownAtTheNextLookAndUpAfterItIsLetGo) {
    EXPECT_FALSE(keys_->escapePressed()) << "not pressed yet";
    key("keydown", "Escape");
    nextLook();
    EXPECT_TRUE(keys_->escapePressed()) << "pressed";
    nextLook();
    EXPECT_TRUE(keys_->escapePressed()) << "still held at the look after";
    key("keyup", "Escape");
    nextLook();
    EXPECT_FALSE(keys_->escapePressed()) << "let go";
}

TEST_F(X11KeyStateTest, OtherKeysAreNoEscape) {
    key("keydown", "a");
    nextLook();
    EXPECT_FALSE(keys_->escapePressed());
}

// A held key is reported once per look: an answer No to the abort question is not followed at
// once by the same question, only at the next look that still finds the key down.
TEST_F(X11KeyStateTest, AsksTheServerAtMostOncePerPollInterval) {
    key("keydown", "Escape");
    EXPECT_TRUE(keys_->escapePressed()) << "first look";
    EXPECT_FALSE(keys_->escapePressed()) << "same moment";
    now_ += X11KeyState::kPollInterval - 1ms;
    EXPECT_FALSE(keys_->escapePressed()) << "just before the next look";
    now_ += 1ms;
    EXPECT_TRUE(keys_->escapePressed()) << "next look";
}

TEST(X11KeyState, GivesNothingWithoutAServer) {
    EXPECT_EQ(X11KeyState::connect(""), nullptr) << "no display named";
    EXPECT_EQ(X11KeyState::connect(unusedDisplay().c_str()), nullptr) << "nobody listens";
}

DisplayEnvironment environment(const char* qtPlatform, std::optional<std::string> x11,
                               const char* wayland, const char* runtime = "/run/user/1000") {
    const auto value = [](const char* text) {
        return text == nullptr ? std::nullopt : std::optional<std::string>(text);
    };
    return {value(qtPlatform), std::move(x11), value(wayland), value(runtime)};
}

// A machine whose X server listens on ":0", whose compositor listens on
// /run/user/1000/wayland-0 and whose Qt has every plugin but `missingPlugin`.
DisplayProbes fakeMachine(const std::string& missingPlugin = "") {
    return {[](const std::string& display) { return display == ":0"; },
            [](const std::string& socket) -> std::optional<std::string> {
                if (socket == "/run/user/1000/wayland-0") {
                    return std::nullopt;
                }
                return "Datei oder Verzeichnis nicht gefunden";
            },
            [missingPlugin](const std::string& plugin) { return plugin != missingPlugin; }};
}

struct ChoiceCase {
    const char* name;
    DisplayEnvironment environment;
    std::optional<std::string> platform;
    std::string reasonPart;  // for a case without a platform
    std::string missingPlugin = "";
};

TEST(ChooseDisplay, UsesOnlyAPlatformItCouldCheck) {
    const ChoiceCase cases[] = {
        {"nothing set",
         environment(nullptr, std::nullopt, nullptr),
         {},
         "keine Anzeige (DISPLAY) verfügbar"},
        {"X server there", environment(nullptr, ":0", nullptr), "xcb", ""},
        {"X server that does not answer",
         environment(nullptr, ":7", nullptr),
         {},
         "die X-Anzeige \":7\" (DISPLAY) antwortet nicht"},
        {"Wayland socket there", environment(nullptr, std::nullopt, "wayland-0"), "wayland", ""},
        {"Wayland socket missing",
         environment(nullptr, std::nullopt, "wayland-9"),
         {},
         "der Wayland-Server \"wayland-9\" (WAYLAND_DISPLAY) ist nicht erreichbar: "
         "/run/user/1000/wayland-9: Datei oder Verzeichnis nicht gefunden"},
        {"Wayland socket as a path", environment(nullptr, std::nullopt, "/run/user/1000/wayland-0"),
         "wayland", ""},
        {"Wayland without a runtime folder",
         environment(nullptr, std::nullopt, "wayland-0", nullptr),
         {},
         "XDG_RUNTIME_DIR ist nicht gesetzt"},
        {"Wayland without its plugin",
         environment(nullptr, std::nullopt, "wayland-0"),
         {},
         "qt6-wayland",
         "wayland"},
        {"X11 first when both answer", environment(nullptr, ":0", "wayland-0"), "xcb", ""},
        {"Wayland when X11 does not answer", environment(nullptr, ":7", "wayland-0"), "wayland",
         ""},
        {"neither answers",
         environment(nullptr, ":7", "wayland-9"),
         {},
         "antwortet nicht; der Wayland-Server"},
        {"offscreen, as headless CI sets it",
         environment("offscreen", std::nullopt, nullptr),
         {},
         "die Qt-Plattform \"offscreen\" (QT_QPA_PLATFORM) zeigt niemandem ein Fenster"},
        {"offscreen with options",
         environment("offscreen:size=800x600", std::nullopt, nullptr),
         {},
         "\"offscreen:size=800x600\" (QT_QPA_PLATFORM) zeigt niemandem ein Fenster"},
        {"offscreen although an X server answers",
         environment("offscreen", ":0", nullptr),
         {},
         "zeigt niemandem ein Fenster"},
        {"minimal",
         environment("minimal", std::nullopt, nullptr),
         {},
         "die Qt-Plattform \"minimal\" (QT_QPA_PLATFORM) zeigt niemandem ein Fenster"},
        {"offscreen before a usable one", environment("offscreen;xcb", ":0", nullptr), "xcb", ""},
        {"xcb named, no X server", environment("xcb", ":7", nullptr), {}, "antwortet nicht"},
        {"xcb named, only Wayland",
         environment("xcb", std::nullopt, "wayland-0"),
         {},
         "DISPLAY ist nicht gesetzt"},
        {"xcb named, X server there", environment("xcb", ":0", "wayland-0"), "xcb", ""},
        {"Wayland named, X server there",
         environment("wayland", ":0", nullptr),
         {},
         "WAYLAND_DISPLAY ist nicht gesetzt"},
        {"wayland-egl named, socket there", environment("wayland-egl", ":0", "wayland-0"),
         "wayland-egl", ""},
        {"wayland-generic named, socket there",
         environment("wayland-generic", std::nullopt, "wayland-0"), "wayland", ""},
        {"wayland-generic with options, as Qt knows it",
         environment("wayland-generic:nomodal", std::nullopt, "wayland-0"), "wayland:nomodal", ""},
        {"wayland-egl named, socket missing",
         environment("wayland-egl", std::nullopt, "wayland-9"),
         {},
         "der Wayland-Server \"wayland-9\" (WAYLAND_DISPLAY) ist nicht erreichbar"},
        {"wayland-generic named, WAYLAND_DISPLAY unset",
         environment("wayland-generic", ":0", nullptr),
         {},
         "WAYLAND_DISPLAY ist nicht gesetzt"},
        {"wayland-egl without its plugin",
         environment("wayland-egl", std::nullopt, "wayland-0"),
         {},
         "qt6-wayland",
         "wayland-egl"},
        {"a list in its order", environment("wayland;xcb", ":0", "wayland-0"), "wayland", ""},
        {"a list whose first entry fails", environment("wayland;xcb", ":0", "wayland-9"), "xcb",
         ""},
        {"a platform that cannot be checked",
         environment("eglfs", ":0", nullptr),
         {},
         "\"eglfs\" (QT_QPA_PLATFORM) kann vor dem Start nicht geprüft werden"},
        {"a misspelt platform", environment("xbc", ":0", nullptr), {}, "\"xbc\""},
        {"a list of nothing", environment(";", ":0", nullptr), {}, "nennt keine Plattform"},
        {"xcb without its plugin", environment(nullptr, ":0", nullptr), {}, "\"xcb\"", "xcb"},
    };
    for (const ChoiceCase& c : cases) {
        const DisplayChoice choice = chooseDisplay(c.environment, fakeMachine(c.missingPlugin));
        EXPECT_EQ(choice.platform, c.platform) << c.name << ": " << choice.reason;
        if (!c.platform) {
            EXPECT_NE(choice.reason.find(c.reasonPart), std::string::npos)
                << c.name << ": " << choice.reason;
        }
    }
}

TEST(ChooseDisplay, RealProbesWithoutAnXServer) {
    const DisplayChoice choice = chooseDisplay(
        environment(nullptr, unusedDisplay(), "trelvo-no-such-socket", "/nonexistent"),
        systemDisplayProbes(qtPlatformPluginInstalled));
    EXPECT_EQ(choice.platform, std::nullopt) << choice.reason;
    EXPECT_EQ(chooseDisplay(environment("offscreen", std::nullopt, nullptr),
                            systemDisplayProbes(qtPlatformPluginInstalled))
                  .platform,
              std::nullopt);
}

TEST_F(X11Test, RealProbesWithAnXServer) {
    const DisplayProbes probes = systemDisplayProbes(qtPlatformPluginInstalled);
    EXPECT_EQ(chooseDisplay(environment(nullptr, display(), nullptr), probes).platform, "xcb");
    EXPECT_EQ(chooseDisplay(environment("wayland;xcb", display(), nullptr), probes).platform,
              "xcb");
}

}  // namespace
}  // namespace trelvo
