#pragma once

#include <cstdlib>
#include <exception>
#include <new>

namespace trelvo {

// An exception that no part of the program reported itself and that reached one of its
// outermost frames: main(), a handler of the window, an entry point of the window module.
struct EscapedFailure {
    // The system gave the program less memory than it asked for (a memory limit, ulimit -v).
    bool outOfMemory = false;
    // The exception's own text, "" when it has none; for anything but a lack of memory.
    const char* what = "";
};

// Runs `body` and returns what it returns. An exception that leaves it goes to `tell`, which
// must not throw itself (nothing is left to catch it), and `failed` is returned instead. Memory
// may be what ran out, so nothing here allocates: `tell` gets the failure as it is.
template <typename Body, typename Tell, typename Result>
Result lastResort(Body&& body, Tell&& tell, Result failed) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        tell(EscapedFailure{true, ""});
    } catch (const std::exception& error) {
        tell(EscapedFailure{false, error.what()});
    } catch (...) {
        tell(EscapedFailure{false, ""});
    }
    return failed;
}

// The C++ runtime throws std::bad_alloc out of an emergency pool of about 72 KiB, which it takes
// from the heap before main(). Under a memory limit where the heap could not give that much,
// there is no pool, and the first allocation that fails ends the program in std::terminate, as
// nothing can be thrown. A heap that cannot give that much at the start of main() could not give
// it before: the program then ends at once, with a message that needs no memory.
inline bool heapHeldTheExceptionPool() noexcept {
    // volatile: the compiler may not drop a malloc whose block is only freed again.
    void* volatile probe = std::malloc(std::size_t{96} * 1024);
    const bool held = probe != nullptr;
    std::free(probe);
    return held;
}

}  // namespace trelvo
