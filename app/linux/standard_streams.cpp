/*
 * Builds both streams together at the first request for either, and hands out references that stay
 * valid until the owner is destroyed.
 */
#include "app/linux/standard_streams.h"

#include <cstdio>
#include <ext/stdio_sync_filebuf.h>
#include <istream>
#include <ostream>

namespace trelvo {

struct StandardStreams::Made {
    // The buffers come before the streams that point to them, so they are built first and
    // destroyed last.
    __gnu_cxx::stdio_sync_filebuf<char> errorBuffer{stderr};
    __gnu_cxx::stdio_sync_filebuf<char> inputBuffer{stdin};
    std::ostream error{&errorBuffer};
    std::istream input{&inputBuffer};

    Made() { error.setf(std::ios_base::unitbuf); }
};

// Defaulted here, where Made is a complete type, as destroying the unique_ptr requires.
StandardStreams::StandardStreams() = default;
StandardStreams::~StandardStreams() = default;

StandardStreams::Made& StandardStreams::made() {
    if (!made_) {
        made_ = std::make_unique<Made>();
    }
    return *made_;
}

std::ostream& StandardStreams::error() {
    return made().error;
}

std::istream& StandardStreams::input() {
    return made().input;
}

}  // namespace trelvo
