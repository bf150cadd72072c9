/*
 * Picks the module's path by rule, asking about files only through the function passed in; the
 * one-argument form supplies the real file system and the build's multiarch name. The result may
 * name a file that does not exist.
 */
#include "app/linux/window_module_path.h"

#include <unistd.h>

#include "app/seam/window_module.h"

namespace trelvo {
namespace {

constexpr std::string_view kBinary = "/bin";
constexpr const char* kPackagedFolder = "/usr/bin";

bool endsWith(const std::string& text, std::string_view end) {
    // The size test comes first, since the unsigned subtraction would wrap for a text shorter than
    // the ending.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

std::string windowModulePath(const std::string& executableFolder, const std::string& multiarch,
                             const std::function<bool(const std::string& path)>& exists) {
    std::string beside = executableFolder + "/" + kWindowModuleFile;
    if (!endsWith(executableFolder, kBinary)) {
        return beside;
    }
    // For example, "/usr/bin" with multiarch "x86_64-linux-gnu" gives the prefix "/usr" and the
    // folder "/usr/lib/x86_64-linux-gnu/trelvo"; an empty multiarch gives "/usr/lib/trelvo".
    const std::string prefix = executableFolder.substr(0, executableFolder.size() - kBinary.size());
    const std::string libraryFolder =
        prefix + "/lib/" + (multiarch.empty() ? "" : multiarch + "/") + "trelvo";
    std::string installed = libraryFolder + "/" + kWindowModuleFile;
    if (exists(installed)) {
        return installed;
    }
    if (exists(beside)) {
        return beside;
    }
    // Neither file exists here, so this path mainly decides which place a load failure names.
    return executableFolder == kPackagedFolder ? installed : beside;
}

std::string windowModulePath(const std::string& executableFolder) {
    return windowModulePath(executableFolder, TRELVO_MULTIARCH, [](const std::string& path) {
        return ::access(path.c_str(), F_OK) == 0;
    });
}

}  // namespace trelvo
