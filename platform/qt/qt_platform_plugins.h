#pragma once

#include <string>

namespace trelvo {

// True when Qt's platform plugin of this name ("xcb", "wayland", ...) is installed where the Qt
// library in use looks for it, or in QT_QPA_PLATFORM_PLUGIN_PATH.
bool qtPlatformPluginInstalled(const std::string& plugin);

}  // namespace trelvo
