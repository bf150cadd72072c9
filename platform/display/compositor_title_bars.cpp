#include "platform/display/compositor_title_bars.h"

#include <dlfcn.h>

#include <cstdint>
#include <cstring>

namespace trelvo {
namespace {

// The soname of libwayland-client: its interface has kept this number since its first release.
constexpr const char* kWaylandClientSoname = "libwayland-client.so.0";
// The global through which a compositor offers to draw the title bars itself.
constexpr const char* kDecorationManager = "zxdg_decoration_manager_v1";
// The request of wl_display that creates its registry, in the protocol's order of requests.
constexpr std::uint32_t kGetRegistry = 1;

// The few types and calls of libwayland-client that the question needs; its objects stay
// opaque.
struct WlDisplay;
struct WlProxy;
struct WlInterface;
using GlobalEvent = void (*)(void* data, WlProxy* registry, std::uint32_t name,
                             const char* interface, std::uint32_t version);
using GlobalRemoveEvent = void (*)(void* data, WlProxy* registry, std::uint32_t name);
struct RegistryListener {
    GlobalEvent global;
    GlobalRemoveEvent globalRemove;
};

struct WaylandClient {
    WlDisplay* (*connect)(const char* name) = nullptr;
    void (*disconnect)(WlDisplay* display) = nullptr;
    int (*roundtrip)(WlDisplay* display) = nullptr;
    WlProxy* (*marshalConstructor)(WlProxy* proxy, std::uint32_t opcode,
                                   const WlInterface* interface, ...) = nullptr;
    int (*addListener)(WlProxy* proxy, void (**implementation)(void), void* data) = nullptr;
    void (*destroy)(WlProxy* proxy) = nullptr;
    const WlInterface* registryInterface = nullptr;
};

template <typename Pointer>
bool find(void* handle, const char* name, Pointer& pointer) {
    pointer = reinterpret_cast<Pointer>(dlsym(handle, name));
    return pointer != nullptr;
}

bool load(void* handle, WaylandClient& client) {
    return find(handle, "wl_display_connect", client.connect) &&
           find(handle, "wl_display_disconnect", client.disconnect) &&
           find(handle, "wl_display_roundtrip", client.roundtrip) &&
           find(handle, "wl_proxy_marshal_constructor", client.marshalConstructor) &&
           find(handle, "wl_proxy_add_listener", client.addListener) &&
           find(handle, "wl_proxy_destroy", client.destroy) &&
           find(handle, "wl_registry_interface", client.registryInterface);
}

void noteGlobal(void* data, WlProxy*, std::uint32_t, const char* interface, std::uint32_t) {
    if (std::strcmp(interface, kDecorationManager) == 0) {
        *static_cast<bool*>(data) = true;
    }
}

void ignoreRemoval(void*, WlProxy*, std::uint32_t) {}

// The compositor lists its globals in answer to the registry's creation; one round trip later
// they have all been heard.
std::optional<bool> offersDecorationManager(const WaylandClient& client, WlDisplay* display) {
    auto* registry = client.marshalConstructor(reinterpret_cast<WlProxy*>(display), kGetRegistry,
                                               client.registryInterface, nullptr);
    if (registry == nullptr) {
        return std::nullopt;
    }
    static const RegistryListener listener{noteGlobal, ignoreRemoval};
    bool offered = false;
    std::optional<bool> answer;
    if (client.addListener(
            registry, reinterpret_cast<void (**)(void)>(const_cast<RegistryListener*>(&listener)),
            &offered) == 0 &&
        client.roundtrip(display) >= 0) {
        answer = offered;
    }
    client.destroy(registry);
    return answer;
}

}  // namespace

std::optional<bool> waylandCompositorDrawsTitleBars() {
    void* handle = dlopen(kWaylandClientSoname, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        return std::nullopt;
    }
    std::optional<bool> answer;
    WaylandClient client;
    if (load(handle, client)) {
        // A connection of its own, so that nothing of the toolkit's traffic is disturbed.
        if (WlDisplay* display = client.connect(nullptr)) {
            answer = offersDecorationManager(client, display);
            client.disconnect(display);
        }
    }
    dlclose(handle);
    return answer;
}

}  // namespace trelvo
