/*
 * Loads libxcb at run time and hands out its functions as pointers held in an XcbLibrary. Opening
 * is all or nothing: the caller gets an object with every pointer set, or nullopt and the loader's
 * reason in `whyNot`. The object owns the library handle, so the pointers may be called only while
 * the object, or the one it was moved into, is alive.
 */
#include "platform/qt/xcb_library.h"

#include <dlfcn.h>

#include <utility>

namespace trelvo {
namespace {

// The soname of libxcb: its interface has kept this number since 2008.
constexpr const char* kXcbSoname = "libxcb.so.1";

// dlerror() clears the error it returns, so this must be called once, directly after the dl call
// that failed.
std::string loaderError() {
    const char* reason = dlerror();
    return reason != nullptr ? reason : "unbekannter Fehler";
}

// `Function` is deduced from the member passed in, so the cast follows its declared type; the
// loader checks the name only, not the signature.
template <typename Function>
bool find(void* handle, const char* name, Function& function, std::string& whyNot) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    if (function == nullptr) {
        whyNot = loaderError();
        return false;
    }
    return true;
}

}  // namespace

std::optional<XcbLibrary> XcbLibrary::open(std::string& whyNot) {
    void* handle = dlopen(kXcbSoname, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        whyNot = loaderError();
        return std::nullopt;
    }
    // From here the object owns the handle, and the early return below closes the library through
    // the destructor.
    XcbLibrary library(handle);
    // The chain stops at the first missing symbol, so `whyNot` describes that one.
    const bool complete =
        find(handle, "xcb_connect", library.connect, whyNot) &&
        find(handle, "xcb_connection_has_error", library.connectionHasError, whyNot) &&
        find(handle, "xcb_disconnect", library.disconnect, whyNot) &&
        find(handle, "xcb_get_setup", library.getSetup, whyNot) &&
        find(handle, "xcb_get_keyboard_mapping", library.getKeyboardMapping, whyNot) &&
        find(handle, "xcb_get_keyboard_mapping_reply", library.getKeyboardMappingReply, whyNot) &&
        find(handle, "xcb_get_keyboard_mapping_keysyms", library.getKeyboardMappingKeysyms,
             whyNot) &&
        find(handle, "xcb_get_keyboard_mapping_keysyms_length",
             library.getKeyboardMappingKeysymsLength, whyNot) &&
        find(handle, "xcb_query_keymap", library.queryKeymap, whyNot) &&
        find(handle, "xcb_query_keymap_reply", library.queryKeymapReply, whyNot);
    if (!complete) {
        return std::nullopt;
    }
    return library;
}

// The source gives up its handle, so its destructor closes nothing and the library stays loaded
// for the new owner.
XcbLibrary::XcbLibrary(XcbLibrary&& other) noexcept
    : connect(other.connect),
      connectionHasError(other.connectionHasError),
      disconnect(other.disconnect),
      getSetup(other.getSetup),
      getKeyboardMapping(other.getKeyboardMapping),
      getKeyboardMappingReply(other.getKeyboardMappingReply),
      getKeyboardMappingKeysyms(other.getKeyboardMappingKeysyms),
      getKeyboardMappingKeysymsLength(other.getKeyboardMappingKeysymsLength),
      queryKeymap(other.queryKeymap),
      queryKeymapReply(other.queryKeymapReply),
      handle_(std::exchange(other.handle_, nullptr)) {}

XcbLibrary::~XcbLibrary() {
    if (handle_ != nullptr) {
        dlclose(handle_);
    }
}

}  // namespace trelvo
