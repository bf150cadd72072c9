#include "platform/display/display.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/posix/environment_variable.h"
#include "platform/posix/posix_error_reason.h"
#include "platform/x11/xcb_library.h"

namespace trelvo {
namespace {

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Without libxcb no X server can be spoken to, so none counts as answering.
bool x11ServerAnswers(const std::string& display) {
    const std::optional<XcbLibrary> xcb = XcbLibrary::open();
    if (!xcb) {
        return false;
    }
    xcb_connection_t* connection = xcb->connect(display.c_str(), nullptr);
    // xcb_connect reports failure through the connection's error state, not a null pointer. The
    // state has to be read before disconnect frees the object.
    const bool connected = xcb->connectionHasError(connection) == 0;
    // Even a failed connection is an object that must be given back.
    xcb->disconnect(connection);
    return connected;
}

std::optional<std::string> unixSocketRefusal(const std::string& path) {
    sockaddr_un address{};
    // The terminating zero needs a place too, so a path exactly as long as sun_path is already
    // refused. With the 108 bytes of Linux, 107 characters fit and the copy below moves 108.
    if (path.size() >= sizeof address.sun_path) {
        return "Der Name ist zu lang";
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    // Non-blocking: a compositor that is too busy to accept at once still counts as there.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        return germanErrorReason(errno);
    }
    const int result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    // Saved at once, since close may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (result == 0 || error == EINPROGRESS || error == EAGAIN) {
        return std::nullopt;
    }
    // A socket file left behind by a compositor that has ended lands here as well: connect fails
    // with ECONNREFUSED, so the file's existence is not enough.
    return germanErrorReason(error);
}

// Qt's Wayland platform under its general name, which picks the surfaces itself, and under the
// names of its two kinds of surfaces.
bool isWaylandPlugin(const std::string& plugin) {
    return plugin == "wayland" || plugin == "wayland-egl" || plugin == "wayland-generic";
}

// A Wayland socket name is taken inside XDG_RUNTIME_DIR unless it is a path of its own.
std::optional<std::string> waylandRefusal(const std::string& plugin,
                                          const DisplayEnvironment& environment,
                                          const DisplayProbes& probes) {
    if (!environment.waylandDisplay) {
        return "WAYLAND_DISPLAY ist nicht gesetzt";
    }
    const std::string& name = *environment.waylandDisplay;
    std::string socket = name;
    if (name.front() != '/') {
        if (!environment.runtimeFolder) {
            return "der Wayland-Server " + quoted(name) +
                   " (WAYLAND_DISPLAY) ist nicht erreichbar: XDG_RUNTIME_DIR ist nicht gesetzt";
        }
        socket = *environment.runtimeFolder + "/" + name;
    }
    if (const auto refusal = probes.socketRefusal(socket)) {
        return "der Wayland-Server " + quoted(name) +
               " (WAYLAND_DISPLAY) ist nicht erreichbar: " + socket + ": " + *refusal;
    }
    if (!probes.pluginInstalled(plugin)) {
        return "für Wayland fehlt das Qt-Modul (Paket qt6-wayland)";
    }
    return std::nullopt;
}

std::optional<std::string> x11Refusal(const DisplayEnvironment& environment,
                                      const DisplayProbes& probes) {
    if (!environment.x11Display) {
        return "DISPLAY ist nicht gesetzt";
    }
    if (!probes.x11Answers(*environment.x11Display)) {
        return "die X-Anzeige " + quoted(*environment.x11Display) + " (DISPLAY) antwortet nicht";
    }
    if (!probes.pluginInstalled("xcb")) {
        return "für X11 fehlt das Qt-Modul \"xcb\"";
    }
    return std::nullopt;
}

// One entry of QT_QPA_PLATFORM: a plugin name, perhaps followed by ":" and its options.
std::optional<std::string> entryRefusal(const std::string& entry,
                                        const DisplayEnvironment& environment,
                                        const DisplayProbes& probes) {
    const std::string plugin = entry.substr(0, entry.find(':'));
    if (plugin == "xcb") {
        return x11Refusal(environment, probes);
    }
    if (isWaylandPlugin(plugin)) {
        return waylandRefusal(plugin, environment, probes);
    }
    // These draw into memory only: the program would wait for ever on a message box that no one
    // can see or answer. Headless CI jobs set them, for the Qt programs they test.
    if (plugin == "offscreen" || plugin == "minimal") {
        return "die Qt-Plattform " + quoted(entry) +
               " (QT_QPA_PLATFORM) zeigt niemandem ein Fenster";
    }
    return "die Qt-Plattform " + quoted(entry) +
           " (QT_QPA_PLATFORM) kann vor dem Start nicht geprüft werden";
}

// Qt's generic Wayland plugin (libqwayland-generic.so, the one that draws into shared memory)
// registers itself as "wayland" alone: under its file's name Qt would not find it, and would end
// the process. Its options stay with it.
std::string platformForQt(const std::string& entry) {
    constexpr std::string_view kGeneric = "wayland-generic";
    if (entry.substr(0, entry.find(':')) == kGeneric) {
        return "wayland" + entry.substr(kGeneric.size());
    }
    return entry;
}

std::string joined(const std::vector<std::string>& reasons) {
    std::string text;
    for (const std::string& reason : reasons) {
        text += (text.empty() ? "" : "; ") + reason;
    }
    return text;
}

DisplayChoice firstUsable(const std::vector<std::string>& entries,
                          const DisplayEnvironment& environment, const DisplayProbes& probes) {
    std::vector<std::string> reasons;
    for (const std::string& entry : entries) {
        const auto refusal = entryRefusal(entry, environment, probes);
        if (!refusal) {
            return {platformForQt(entry), {}};
        }
        reasons.push_back(*refusal);
    }
    return {std::nullopt, joined(reasons)};
}

// Splits at semicolons and drops empty entries: ";wayland;;xcb" gives "wayland" and "xcb", and ";"
// gives an empty list.
std::vector<std::string> listEntries(std::string_view list) {
    std::vector<std::string> entries;
    while (!list.empty()) {
        const std::size_t end = list.find(';');
        if (end != 0) {
            entries.emplace_back(list.substr(0, end));
        }
        if (end == std::string_view::npos) {
            break;
        }
        list.remove_prefix(end + 1);
    }
    return entries;
}

}  // namespace

DisplayEnvironment processDisplayEnvironment() {
    // The values are matched to the fields by position, so their order must stay that of
    // DisplayEnvironment.
    return {environmentVariable("QT_QPA_PLATFORM"), environmentVariable("DISPLAY"),
            environmentVariable("WAYLAND_DISPLAY"), environmentVariable("XDG_RUNTIME_DIR")};
}

DisplayProbes systemDisplayProbes(std::function<bool(const std::string& plugin)> pluginInstalled) {
    return {x11ServerAnswers, unixSocketRefusal, std::move(pluginInstalled)};
}

DisplayChoice chooseDisplay(const DisplayEnvironment& environment, const DisplayProbes& probes) {
    if (environment.qtPlatform) {
        const std::vector<std::string> entries = listEntries(*environment.qtPlatform);
        // A list without entries ends the choice here; DISPLAY and WAYLAND_DISPLAY are not
        // consulted instead.
        if (entries.empty()) {
            return {std::nullopt, "QT_QPA_PLATFORM nennt keine Plattform"};
        }
        return firstUsable(entries, environment, probes);
    }
    // With no candidates firstUsable would return an empty reason, so this case gets its own text.
    if (!environment.x11Display && !environment.waylandDisplay) {
        return {std::nullopt, "es ist keine Anzeige (DISPLAY) verfügbar"};
    }
    std::vector<std::string> candidates;
    if (environment.x11Display) {
        candidates.emplace_back("xcb");
    }
    if (environment.waylandDisplay) {
        candidates.emplace_back("wayland");
    }
    return firstUsable(candidates, environment, probes);
}

}  // namespace trelvo
