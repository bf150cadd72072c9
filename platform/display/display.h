#pragma once

#include <functional>
#include <optional>
#include <string>

namespace trelvo {

// The environment variables that tell Qt where to show its windows; one that is unset or
// empty has no value.
struct DisplayEnvironment {
    std::optional<std::string> qtPlatform;      // QT_QPA_PLATFORM
    std::optional<std::string> x11Display;      // DISPLAY
    std::optional<std::string> waylandDisplay;  // WAYLAND_DISPLAY
    std::optional<std::string> runtimeFolder;   // XDG_RUNTIME_DIR, where Wayland sockets live
};

// The process's own values of those variables.
DisplayEnvironment processDisplayEnvironment();

// What can be found out about a window system without Qt, which ends the process when the
// platform it was told to use cannot be loaded or reached.
struct DisplayProbes {
    // True when an X server accepts a connection on this display.
    std::function<bool(const std::string& display)> x11Answers;
    // Empty when something accepts a connection on this Unix socket, else the reason why not.
    std::function<std::optional<std::string>(const std::string& socketPath)> socketRefusal;
    // True when Qt's platform plugin of this name ("xcb", "wayland", ...) is installed.
    std::function<bool(const std::string& plugin)> pluginInstalled;
};
// The X server and the Wayland socket as the system answers; whether Qt's plugin is installed
// is for the caller to tell, since only code that links Qt knows where Qt keeps its plugins.
DisplayProbes systemDisplayProbes(std::function<bool(const std::string& plugin)> pluginInstalled);

// The platform Qt is to use ("xcb", "wayland", or an entry of QT_QPA_PLATFORM), or none with the
// reason in German, e.g. the X display ":7" (DISPLAY) does not answer.
struct DisplayChoice {
    std::optional<std::string> platform;
    std::string reason;
};

// A platform named by QT_QPA_PLATFORM is the only one Qt may try (a list "wayland;xcb" in its
// order); without one, an X server on DISPLAY comes first, since Escape is watched through
// X11, then a Wayland compositor on WAYLAND_DISPLAY. A platform counts only when it can be
// checked: xcb by connecting to the X server, Wayland (also named wayland-egl or
// wayland-generic) by connecting to its socket; any other (eglfs, vnc, a misspelt name) is not
// used, since nothing tells beforehand whether Qt could start it. Each needs its plugin
// installed. Offscreen and minimal are no display at all: they show nobody a window or a
// message box.
DisplayChoice chooseDisplay(const DisplayEnvironment& environment, const DisplayProbes& probes);

}  // namespace trelvo
