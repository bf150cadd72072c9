#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/interfaces/program_starter.h"

namespace trelvo {

// How a command is started: the program file and the whole command line it receives.
struct StartPlan {
    std::wstring application;
    std::wstring commandLine;
    bool operator==(const StartPlan&) const = default;
};

// Where a program name leads, as Windows looks for it: the full path of an existing file, or
// nothing. A name without an extension is looked for with ".exe" added.
using ProgramLookup = std::function<std::optional<std::wstring>(const std::wstring& name)>;

// Starts programs with CreateProcessW, in a normal window, without waiting for them.
//
// - The command is read as Windows reads a command line: a quoted program path, or an unquoted
//   one that may hold blanks and is tried at each blank in turn. The first reading that names
//   an existing file is the program; the program is then started by its full path, so that no
//   second search can pick another file.
// - A bare name is looked for in the executable's folder, the system folder, the Windows folder
//   and the folders of PATH; never in the current folder, where any file lying there would
//   start instead of the intended program.
// - The file goes as one argument of its own in double quotes (quotedArgument), so it can add
//   no arguments.
// - A batch file (.bat, .cmd) is run by cmd.exe, which reads & | ^ ( ) < > and % as commands
//   and variables: every argument goes through cmdArgument, and a file that cmd cannot be
//   handed safely (with a quote or a line break) is refused with ERROR_INVALID_NAME.
// - Nothing found: ERROR_FILE_NOT_FOUND; a failed start: GetLastError().
class WindowsProgramStarter : public ProgramStarter {
  public:
    WindowsProgramStarter();
    // A test's search for programs.
    explicit WindowsProgramStarter(ProgramLookup lookup);

    StartResult start(const std::string& command, const std::string& file) override;

    // The plan for a command and a file, or the error that refuses it.
    struct Planned {
        std::optional<StartPlan> plan;
        unsigned long error = 0;
    };
    Planned plan(const std::string& command, const std::string& file) const;

  private:
    ProgramLookup lookup_;
};

// The search of WindowsProgramStarter() (see there).
std::optional<std::wstring> findProgramFile(const std::wstring& name);

// True for a name that ends in ".bat" or ".cmd" in any case, trailing dots and blanks aside
// (Windows drops them from a file name).
bool isBatchFile(const std::wstring& path);

// The cmd.exe of the system folder: never one that the PATH or COMSPEC would name.
std::wstring systemCommandInterpreter();

}  // namespace trelvo
