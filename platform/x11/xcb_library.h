#pragma once

#include <xcb/xcb.h>

#include <optional>

namespace trelvo {

// libxcb, loaded at run time. The executable links no X library, so that a command-line run
// that shows nothing maps none; the few X calls it may need (is a display there, is Escape
// down) go through this table. Only the header of libxcb is used at build time, for the types.
class XcbLibrary {
  public:
    // Loads libxcb.so.1; gives nothing when it is not installed or lacks a function.
    static std::optional<XcbLibrary> open();

    XcbLibrary(XcbLibrary&& other) noexcept;
    XcbLibrary& operator=(XcbLibrary&&) = delete;
    XcbLibrary(const XcbLibrary&) = delete;
    XcbLibrary& operator=(const XcbLibrary&) = delete;
    // Every connection made through the table must be closed before.
    ~XcbLibrary();

    decltype(&xcb_connect) connect = nullptr;
    decltype(&xcb_connection_has_error) connectionHasError = nullptr;
    decltype(&xcb_disconnect) disconnect = nullptr;
    decltype(&xcb_get_setup) getSetup = nullptr;
    decltype(&xcb_get_keyboard_mapping) getKeyboardMapping = nullptr;
    decltype(&xcb_get_keyboard_mapping_reply) getKeyboardMappingReply = nullptr;
    decltype(&xcb_get_keyboard_mapping_keysyms) getKeyboardMappingKeysyms = nullptr;
    decltype(&xcb_get_keyboard_mapping_keysyms_length) getKeyboardMappingKeysymsLength = nullptr;
    decltype(&xcb_query_keymap) queryKeymap = nullptr;
    decltype(&xcb_query_keymap_reply) queryKeymapReply = nullptr;

  private:
    explicit XcbLibrary(void* handle) : handle_(handle) {}

    void* handle_;
};

}  // namespace trelvo
