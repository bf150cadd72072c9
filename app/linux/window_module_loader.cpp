/*
 * Loads the module once, checks that it belongs to this executable, and remembers the outcome. A
 * failure leaves a null table and a German reason.
 */
#include "app/linux/window_module_loader.h"

#include <dlfcn.h>

#include <cstring>

namespace trelvo {
namespace {

std::string loaderError() {
    const char* reason = dlerror();
    return reason != nullptr ? reason : "unbekannter Fehler";
}

}  // namespace

const WindowModuleTable* WindowModuleLoader::table() {
    if (!tried_) {
        // Set before loading, so a failed attempt is not repeated: later calls return null and the
        // first reason stays.
        tried_ = true;
        table_ = load();
    }
    return table_;
}

const WindowModuleTable* WindowModuleLoader::load() {
    const std::string module = "das Fenstermodul \"" + path_ + "\"";
    // RTLD_LOCAL: the module's copies of the program's code stay its own and never stand in
    // for the executable's, nor the other way round.
    void* handle = dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        failure_ = module + " kann nicht geladen werden: " + loaderError();
        return nullptr;
    }
    const auto entry = reinterpret_cast<TrelvoWindowModuleEntry>(dlsym(handle, kWindowModuleEntry));
    if (entry == nullptr) {
        // The reason is fetched before dlclose, which could replace the loader's pending error
        // text.
        failure_ = module + " ist beschädigt: " + loaderError();
        dlclose(handle);
        return nullptr;
    }
    const WindowModuleTable* table = entry();
    // The order matters: the interface number is compared before the build text is read, because a
    // table of another interface may be laid out differently.
    if (table == nullptr || table->interface != kWindowModuleInterface ||
        std::strcmp(table->build, TRELVO_WINDOW_MODULE_BUILD) != 0) {
        failure_ = module + " gehört zu einer anderen Ausgabe von trelvo (erwartet: " +
                   TRELVO_WINDOW_MODULE_BUILD + ")";
        dlclose(handle);
        return nullptr;
    }
    // The handle is dropped without dlclose, which keeps the table's pointers valid.
    return table;
}

}  // namespace trelvo
