#pragma once

// The real file system of the system the tests run on, for the tests of the standard-C++
// folders: they build and pass on Linux and on Windows alike.

#ifdef _WIN32
#include "platform/windows/file_system/windows_file_system.h"
#include "platform/windows/windows_code_page.h"
#else
#include "platform/posix/file_system/posix_file_system.h"
#endif

#include <string>

namespace trelvo::testing {

#ifdef _WIN32
// The program files are written in the ANSI code page; the tests fix it at 1252, the code page of
// a German Windows, whatever the machine's own is.
struct TestCodePage {
    AnsiCodePage codePage{1252};
};

class NativeFileSystem : private TestCodePage, public WindowsFileSystem {
  public:
    NativeFileSystem() : WindowsFileSystem(codePage) {}
};

inline constexpr char kNativeSeparator = '\\';

// A program file's text as the file system writes it: in the code page.
inline std::string programFileBytes(const std::string& text) {
    return TestCodePage{}.codePage.encode(text).bytes;
}
#else
using NativeFileSystem = PosixFileSystem;

inline constexpr char kNativeSeparator = '/';

inline std::string programFileBytes(const std::string& text) {
    return text;
}
#endif

}  // namespace trelvo::testing
