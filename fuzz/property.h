#pragma once

#include <cstdio>
#include <cstdlib>

namespace trelvo::fuzzing {

// A broken property ends the run like a crash, so that libFuzzer keeps the input that broke it
// and prints the stack that leads here.
inline void require(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "Property broken: %s\n", property);
        std::abort();
    }
}

}  // namespace trelvo::fuzzing
