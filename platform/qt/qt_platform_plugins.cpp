/*
 * Tells whether a platform plugin is installed by looking for its shared object on disk, without
 * loading it; one matching file in one of the folders is enough.
 */
#include "platform/qt/qt_platform_plugins.h"

#include <QLibraryInfo>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace trelvo {
namespace {

// The file names under which Qt installs the platform plugins the program can check.
std::vector<std::string> pluginFiles(const std::string& plugin) {
    if (plugin == "wayland") {
        return {"libqwayland-generic.so", "libqwayland-egl.so"};
    }
    return {"libq" + plugin + ".so"};
}

}  // namespace

bool qtPlatformPluginInstalled(const std::string& plugin) {
    std::vector<std::filesystem::path> folders;
    if (const char* own = std::getenv("QT_QPA_PLATFORM_PLUGIN_PATH"); own != nullptr && *own) {
        folders.emplace_back(own);
    }
    // The variable names the plugin folder itself, while Qt's general plugin path needs
    // "/platforms" added.
    folders.emplace_back(QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString() +
                         "/platforms");
    // With an error code exists() does not throw, so an unreadable folder counts as one without
    // the plugin.
    std::error_code ignored;
    for (const auto& folder : folders) {
        for (const std::string& file : pluginFiles(plugin)) {
            if (std::filesystem::exists(folder / file, ignored)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace trelvo
