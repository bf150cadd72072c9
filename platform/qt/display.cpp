#include "platform/qt/display.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

namespace trelvo {
namespace {

std::optional<std::string> variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

bool x11ServerAnswers(const std::optional<std::string>& display) {
    if (!display) {
        return false;
    }
    xcb_connection_t* connection = xcb_connect(display->c_str(), nullptr);
    const bool connected = xcb_connection_has_error(connection) == 0;
    // Even a failed connection is an object that must be given back.
    xcb_disconnect(connection);
    return connected;
}

// One entry of QT_QPA_PLATFORM: a plugin name, perhaps followed by ":" and its options.
bool platformUsable(std::string_view entry, const DisplayEnvironment& environment) {
    const std::string_view plugin = entry.substr(0, entry.find(':'));
    if (plugin == "xcb") {
        return x11ServerAnswers(environment.x11Display);
    }
    if (plugin == "wayland" || plugin.starts_with("wayland-")) {
        return environment.waylandDisplay.has_value();
    }
    // offscreen, minimal, vnc, eglfs, linuxfb and the like draw without a desktop.
    return !plugin.empty();
}

// Qt tries the entries of a list such as "wayland;xcb" in turn and takes the first that works.
bool anyPlatformUsable(std::string_view platforms, const DisplayEnvironment& environment) {
    while (true) {
        const std::size_t end = platforms.find(';');
        if (platformUsable(platforms.substr(0, end), environment)) {
            return true;
        }
        if (end == std::string_view::npos) {
            return false;
        }
        platforms.remove_prefix(end + 1);
    }
}

}  // namespace

DisplayEnvironment processDisplayEnvironment() {
    return {variable("QT_QPA_PLATFORM"), variable("DISPLAY"), variable("WAYLAND_DISPLAY")};
}

bool displayAvailable(const DisplayEnvironment& environment) {
    // A platform named outright is the only one Qt tries: an X server that answers does not
    // help when it was told to use Wayland, and the reverse.
    if (environment.qtPlatform) {
        return anyPlatformUsable(*environment.qtPlatform, environment);
    }
    return x11ServerAnswers(environment.x11Display) || environment.waylandDisplay.has_value();
}

bool displayAvailable() {
    return displayAvailable(processDisplayEnvironment());
}

}  // namespace trelvo
