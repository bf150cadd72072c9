/*
 * Polls the X server for the Escape key over a connection of its own, through an xcb library
 * opened at run time. connect() finds the keycodes bound to Escape once and gives no object if the
 * library, the server or such a key is lacking. After that, each poll the throttle lets through
 * asks for the whole keymap and tests those keycodes, so a later change of the mapping goes
 * unnoticed.
 */
#include "platform/x11/x11_key_state.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace trelvo {
namespace {

constexpr xcb_keysym_t kEscapeKeysym = 0xff1b;

// The replies of xcb are allocated with malloc and given to the caller to free.
template <typename Reply>
struct FreeReply {
    void operator()(Reply* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply<Reply>>;

// The keycodes that the server's keyboard mapping binds to Escape, at any shift level.
std::vector<std::uint8_t> escapeKeycodes(const XcbLibrary& xcb, xcb_connection_t* connection) {
    const xcb_setup_t* setup = xcb.getSetup(connection);
    const xcb_keycode_t first = setup->min_keycode;
    // The range includes both ends: keycodes 8 to 255 make 248, which still fits the byte.
    const auto count = static_cast<std::uint8_t>(setup->max_keycode - first + 1);
    const ReplyPtr<xcb_get_keyboard_mapping_reply_t> mapping(xcb.getKeyboardMappingReply(
        connection, xcb.getKeyboardMapping(connection, first, count), nullptr));
    std::vector<std::uint8_t> keycodes;
    if (!mapping || mapping->keysyms_per_keycode == 0) {
        return keycodes;
    }
    const xcb_keysym_t* keysyms = xcb.getKeyboardMappingKeysyms(mapping.get());
    const int keysymCount = xcb.getKeyboardMappingKeysymsLength(mapping.get());
    for (int i = 0; i < keysymCount; ++i) {
        // The keysyms lie in groups, one group per keycode: with first 8 and 7 per keycode, index
        // 15 belongs to keycode 10. Since keycodes only rise here, comparing with the last one
        // stored is enough to avoid duplicates.
        const auto keycode = static_cast<std::uint8_t>(first + i / mapping->keysyms_per_keycode);
        if (keysyms[i] == kEscapeKeysym && (keycodes.empty() || keycodes.back() != keycode)) {
            keycodes.push_back(keycode);
        }
    }
    return keycodes;
}

}  // namespace

std::unique_ptr<X11KeyState> X11KeyState::connect(const char* display, Now now) {
    std::optional<XcbLibrary> xcb = XcbLibrary::open();
    if (!xcb) {
        return nullptr;
    }
    xcb_connection_t* connection = xcb->connect(display, nullptr);
    // xcb returns a connection object even when connecting failed, and that object must be
    // released too.
    if (xcb->connectionHasError(connection) != 0) {
        xcb->disconnect(connection);
        return nullptr;
    }
    std::vector<std::uint8_t> keycodes = escapeKeycodes(*xcb, connection);
    if (keycodes.empty()) {
        xcb->disconnect(connection);
        return nullptr;
    }
    // From here the object owns the connection and disconnects it in its destructor; the failure
    // paths above had to do so themselves.
    return std::unique_ptr<X11KeyState>(
        new X11KeyState(std::move(*xcb), connection, std::move(keycodes), std::move(now)));
}

X11KeyState::X11KeyState(XcbLibrary xcb, xcb_connection_t* connection,
                         std::vector<std::uint8_t> escapeKeycodes, Now now)
    : xcb_(std::move(xcb)),
      connection_(connection),
      escapeKeycodes_(std::move(escapeKeycodes)),
      throttle_(std::move(now)) {}

// The body runs before the members are destroyed, so xcb_ is still usable for this call.
X11KeyState::~X11KeyState() {
    xcb_.disconnect(connection_);
}

bool X11KeyState::escapePressed() {
    // The throttle is asked first, so a poll that is not due costs no round trip to the server.
    return throttle_.due() && escapeDown();
}

bool X11KeyState::escapeDown() {
    // A server that went away leaves the key unpressed; the run goes on without it.
    if (xcb_.connectionHasError(connection_) != 0) {
        return false;
    }
    const ReplyPtr<xcb_query_keymap_reply_t> keymap(
        xcb_.queryKeymapReply(connection_, xcb_.queryKeymap(connection_), nullptr));
    if (!keymap) {
        return false;
    }
    // One bit per keycode: bit (keycode % 8) of byte (keycode / 8).
    for (const std::uint8_t keycode : escapeKeycodes_) {
        // Keycode 9, for instance, is bit 1 of byte 1. One pressed key is enough when several are
        // bound to Escape.
        if ((keymap->keys[keycode / 8] >> (keycode % 8)) & 1) {
            return true;
        }
    }
    return false;
}

}  // namespace trelvo
