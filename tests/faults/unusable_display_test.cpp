// Environments that name a window system which cannot be used: a Wayland socket that is not
// there, an X display without a server, a Qt platform that cannot load or that shows nobody
// anything. Command-line mode runs as without any display; window mode says why no window can
// open and ends with status 5. Neither may end in the toolkit's abort.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "tests/faults/fault_case.h"

namespace trelvo::testing {
namespace {

constexpr int kNoDisplay = 5;

// A display number on which no X server of this machine listens.
std::string unusedX11Display() {
    for (int number = 371;; ++number) {
        const std::string n = std::to_string(number);
        if (!std::filesystem::exists("/tmp/.X" + n + "-lock") &&
            !std::filesystem::exists("/tmp/.X11-unix/X" + n)) {
            return ":" + n;
        }
    }
}

using Variables = std::vector<std::pair<std::string, std::string>>;

std::function<void(Workspace&)> environment(Variables variables,
                                            std::function<void(Workspace&)> more = noSetup) {
    return [variables, more](Workspace& w) {
        for (const auto& [name, value] : variables) {
            w.setEnvironment(name, value);
        }
        more(w);
    };
}

// A socket file that nobody listens on any more, as a crashed compositor leaves behind.
void deadSocket(Workspace& w) {
    const std::string path = w.path("{out}/wayland-0");
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

Expected noWindow(std::string reason) {
    return {.exitStatus = kNoDisplay, .destination = Holds::OldBytes, .reason = std::move(reason)};
}

// The same environment once in each mode.
std::vector<FaultCase> bothModes(const std::string& name, Variables variables,
                                 const std::string& reason,
                                 std::function<void(Workspace&)> more = noSetup) {
    return {
        FaultCase{name + "CommandLineRuns", environment(variables, more), job("{dir}/a.txt"), {}},
        FaultCase{name + "WindowRefused",
                  environment(variables, more),
                  {"-q", "{dir}/a.txt"},
                  noWindow(reason)}};
}

// A Qt platform that draws into memory only, as headless CI jobs set it: no one would see the
// window or answer a message box, so both modes behave as without a display, and a missing
// source is reported on standard error instead of in a box that waits for ever.
std::vector<FaultCase> invisible(const std::string& name, const std::string& platform) {
    const Variables variables{{"QT_QPA_PLATFORM", platform}};
    const std::string reason =
        "die Qt-Plattform \"" + platform + "\" (QT_QPA_PLATFORM) zeigt niemandem ein Fenster";
    std::vector<FaultCase> cases = bothModes(name, variables, reason);
    cases.push_back(FaultCase{name + "MissingSourceOnConsole",
                              environment(variables),
                              job("{dir}/fehlt.txt"),
                              {.exitStatus = 3,
                               .destination = Holds::OldBytes,
                               .reason = "Fehler\nDatei nicht gefunden!\n"}});
    return cases;
}

std::vector<FaultCase> displayCases() {
    const std::string x11 = unusedX11Display();
    std::vector<std::vector<FaultCase>> groups{
        bothModes("WaylandSocketMissing", {{"WAYLAND_DISPLAY", "wayland-9"}},
                  "der Wayland-Server \"wayland-9\" (WAYLAND_DISPLAY) ist nicht erreichbar"),
        bothModes("WaylandSocketMissingInRuntimeFolder",
                  {{"WAYLAND_DISPLAY", "wayland-9"}, {"XDG_RUNTIME_DIR", "{out}"}},
                  "{out}/wayland-9: Datei oder Verzeichnis nicht gefunden"),
        bothModes("WaylandSocketNobodyListensOn",
                  {{"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_RUNTIME_DIR", "{out}"}},
                  "{out}/wayland-0: Die Verbindung wurde abgelehnt", deadSocket),
        bothModes("WaylandNamedIsNoSocket", {{"WAYLAND_DISPLAY", "{dir}/a.txt"}},
                  "ist nicht erreichbar"),
        bothModes("X11DisplayWithoutServer", {{"DISPLAY", x11}},
                  "die X-Anzeige \"" + x11 + "\" (DISPLAY) antwortet nicht"),
        bothModes("X11AndWaylandBothUnreachable",
                  {{"DISPLAY", x11}, {"WAYLAND_DISPLAY", "wayland-9"}}, "antwortet nicht; der"),
        bothModes("QtPlatformUnknown", {{"QT_QPA_PLATFORM", "keine"}}, "\"keine\""),
        bothModes("QtPlatformXcbWithoutDisplay", {{"QT_QPA_PLATFORM", "xcb"}},
                  "DISPLAY ist nicht gesetzt"),
        bothModes("QtPlatformXcbWithoutServer", {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", x11}},
                  "antwortet nicht"),
        bothModes("QtPlatformWaylandWithoutSocket", {{"QT_QPA_PLATFORM", "wayland"}},
                  "WAYLAND_DISPLAY ist nicht gesetzt"),
        bothModes("QtPlatformThatNeedsHardware", {{"QT_QPA_PLATFORM", "eglfs"}}, "\"eglfs\""),
        bothModes("QtPlatformListOfUnusable", {{"QT_QPA_PLATFORM", "wayland;xcb;vnc"}}, "\"vnc\""),
        bothModes("QtPlatformOnlySeparators", {{"QT_QPA_PLATFORM", ";;"}}, "keine Plattform"),
        invisible("QtPlatformOffscreen", "offscreen"),
        invisible("QtPlatformMinimal", "minimal"),
        invisible("QtPlatformOffscreenWithArguments", "offscreen:foo=bar"),
    };
    std::vector<FaultCase> cases;
    for (auto& group : groups) {
        cases.insert(cases.end(), group.begin(), group.end());
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(UnusableDisplay, FaultCases, ::testing::ValuesIn(displayCases()),
                         caseName);

}  // namespace
}  // namespace trelvo::testing
