#pragma once

#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace trelvo {

// An allocator whose new elements are left as the heap gives them, for a byte buffer that is
// always written before it is read: zeroing it first would touch every page of it, 256 KiB of
// them for a run over a file of 1 KiB.
template <typename T>
struct UninitialisedAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };

    UninitialisedAllocator() = default;
    template <typename U>
    UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}

    template <typename U>
    void construct(U* place) noexcept {
        ::new (static_cast<void*>(place)) U;
    }
    template <typename U, typename... Arguments>
    void construct(U* place, Arguments&&... arguments) {
        ::new (static_cast<void*>(place)) U(std::forward<Arguments>(arguments)...);
    }
};

using UninitialisedBuffer = std::vector<char, UninitialisedAllocator<char>>;

}  // namespace trelvo
