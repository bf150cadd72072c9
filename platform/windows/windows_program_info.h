#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/interfaces/program_info.h"

namespace trelvo {

// The version numbers that a module's VERSIONINFO resource gives as its file version.
struct ModuleVersion {
    int major = 0;
    int minor = 0;
    int revision = 0;
};

// What the program knows about itself on Windows: its executable from GetModuleFileNameW, the
// name without ".exe" and the folder without its trailing backslash; the argument text from
// GetCommandLineW() exactly as the program was given it, without its own name. The version is
// the file version of the executable's VERSIONINFO resource; the numbers passed here stand in
// when the executable carries none.
ProgramInfo windowsProgramInfo(int major, int minor, int revision);

// The text of a raw Windows command line after the program's own name, as Windows reads that
// name: up to the closing double quote when it begins with one (a program path cannot hold a
// quote), else up to the first blank or tab; the blanks and tabs after the name go too.
// Everything else stays as it stands, so that the command-line parser sees what the user typed.
std::wstring_view argumentsAfterProgramName(std::wstring_view commandLine);

// The file version of the module at `path`, when it has a VERSIONINFO resource.
std::optional<ModuleVersion> moduleFileVersion(const std::wstring& path);

// The full path of this process's executable, however long.
std::wstring executablePath();

}  // namespace trelvo
