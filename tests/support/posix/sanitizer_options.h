#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace trelvo::testing {

// The sanitizers' options of this process (ASAN_OPTIONS, LSAN_OPTIONS, UBSAN_OPTIONS) for a
// program that runs as another user. A sanitized program reads the files its options name (the
// leak suppressions, when it checks for leaks at its end) with the rights of its own user, and
// ends with status 1 when it cannot: the originals may lie in a checkout that only this user
// can enter (a clone in a private `mktemp -d` folder). Every file named is copied into
// `folder`, readable by everyone, and the options name the copies. NAME=value assignments for
// env; empty when none is set. `folder` must be one that the other user can enter.
std::vector<std::string> sanitizerOptionsForAnotherUser(const std::filesystem::path& folder);

// The sanitized build (scripts/sanitize.sh) builds the programs the tests start as it builds
// the tests.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kUnderAddressSanitizer = true;
#else
constexpr bool kUnderAddressSanitizer = false;
#endif
#else
constexpr bool kUnderAddressSanitizer = false;
#endif

}  // namespace trelvo::testing
