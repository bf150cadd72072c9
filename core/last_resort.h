#pragma once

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

}  // namespace trelvo
