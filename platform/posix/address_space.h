#pragma once

#include <cstddef>

namespace trelvo {

// What the window needs of the process's address space beyond what a command-line run takes:
// the toolkit's libraries, fonts and locale data (about 100 MiB here).
inline constexpr std::size_t kWindowAddressSpace = std::size_t{128} << 20;

// True when the system would not give the process `bytes` more of its address space (a memory
// limit such as ulimit -v): the reason a library could not be loaded, or a toolkit gave up, when
// the loader or the toolkit only says so in its own words. Nothing is used: the space is only
// reserved, and given back at once.
bool addressSpaceIsShort(std::size_t bytes) noexcept;

}  // namespace trelvo
