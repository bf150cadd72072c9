#pragma once

#include <optional>
#include <string>

namespace trelvo {

// The environment variables that tell Qt where to show its windows; one that is unset or
// empty has no value.
struct DisplayEnvironment {
    std::optional<std::string> qtPlatform;      // QT_QPA_PLATFORM
    std::optional<std::string> x11Display;      // DISPLAY
    std::optional<std::string> waylandDisplay;  // WAYLAND_DISPLAY
};

// The process's own values of those variables.
DisplayEnvironment processDisplayEnvironment();

// True when Qt can show windows in that environment: a platform named by QT_QPA_PLATFORM that
// needs no desktop (offscreen for tests), an X server that answers on DISPLAY, or a Wayland
// compositor named by WAYLAND_DISPLAY. Asked before the QApplication is made, because Qt ends
// the process when it finds no display; without one the program stays on the console.
bool displayAvailable(const DisplayEnvironment& environment);
bool displayAvailable();

}  // namespace trelvo
