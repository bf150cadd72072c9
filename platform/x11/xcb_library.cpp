/*
 * Loads libxcb with dlopen() and fills a table of function pointers through which the X calls are
 * made. open() hands out a full table or nothing. The object owns the library handle: a move
 * passes it on and the destructor closes it, so the pointers must not be called once the owner is
 * gone.
 */
#include "platform/x11/xcb_library.h"

#include <dlfcn.h>

#include <utility>

namespace trelvo {
namespace {

// The soname of libxcb: its interface has kept this number since 2008.
constexpr const char* kXcbSoname = "libxcb.so.1";

// The pointer type comes from the table's field, but the symbol is found by its text alone, so
// name and field must belong together.
template <typename Function>
bool find(void* handle, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

}  // namespace

std::optional<XcbLibrary> XcbLibrary::open() {
    void* handle = dlopen(kXcbSoname, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        return std::nullopt;
    }
    // From here on the object owns the handle, so the early return for a missing function closes
    // the library again.
    XcbLibrary library(handle);
    const bool complete =
        find(handle, "xcb_connect", library.connect) &&
        find(handle, "xcb_connection_has_error", library.connectionHasError) &&
        find(handle, "xcb_disconnect", library.disconnect) &&
        find(handle, "xcb_get_setup", library.getSetup) &&
        find(handle, "xcb_get_keyboard_mapping", library.getKeyboardMapping) &&
        find(handle, "xcb_get_keyboard_mapping_reply", library.getKeyboardMappingReply) &&
        find(handle, "xcb_get_keyboard_mapping_keysyms", library.getKeyboardMappingKeysyms) &&
        find(handle, "xcb_get_keyboard_mapping_keysyms_length",
             library.getKeyboardMappingKeysymsLength) &&
        find(handle, "xcb_query_keymap", library.queryKeymap) &&
        find(handle, "xcb_query_keymap_reply", library.queryKeymapReply);
    if (!complete) {
        return std::nullopt;
    }
    return library;
}

// Emptying the source's handle keeps the library from being closed twice.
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
