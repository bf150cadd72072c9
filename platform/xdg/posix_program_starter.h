// Most of this is POSIX (the search on PATH, the start without a shell), but notepad.exe and
// explorer.exe stand for what a freedesktop.org desktop opens the file with (xdg-mime,
// xdg-open, the fallback editor), so it lives with those; another desktop replaces that part.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "platform/interfaces/program_starter.h"

namespace trelvo {

// Starts programs on POSIX the way a user of the Windows program expects them to start:
//
// - The command line is split by the Windows rules (windows_command_line.h), and an unquoted
//   program path with blanks is tried at each blank in turn: the first reading that names an
//   executable regular file is the program, the text after it holds its arguments.
// - A name with a '/' is a path; any other is looked for on the search path (PATH), never in
//   the current folder.
// - A name ending in ".exe" (in any case) that names no executable is tried once more without
//   the ending, so that an editor command such as "gedit.exe" written for Windows still works.
// - "notepad.exe" and "explorer.exe", given as bare names, stand for the desktop's default
//   application when no such program is found: the file or address is opened with "xdg-open",
//   or else with "gio open". The command's own arguments, if any, come before the file, as
//   they would have for the Windows program. The opener is watched for a moment (openerWait):
//   when it ends with a status other than 0 (xdg-open: 3 no application for the type, 4 the
//   application failed), that status is the error, with its reason in German. Where the desktop
//   would open the file with this program itself (its desktop entry "trelvo.desktop"), notepad.exe
//   stands for the user's $VISUAL or $EDITOR in a terminal, else a common graphical editor
//   (fallback_editor.h).
// - When nothing is found, the error is ENOENT, the number Windows gives for a missing file.
//   A reading that names something not executable (a folder, a file without execute
//   permission) is started anyway when nothing better is found, so that the system's own
//   reason comes back (EACCES, ENOEXEC).
//
// No shell takes part, and the caller does not wait for the program (detached_process.h), only,
// for at most openerWait, for the desktop's opener.
class PosixProgramStarter : public ProgramStarter {
  public:
    // xdg-open fails within a few tenths of a second (it looks for the type's application and
    // ends); an opener that is still running after this has started the application in its
    // own foreground. The window is held no longer than this.
    static constexpr std::chrono::milliseconds kOpenerWait{1500};

    // Looks programs up in the PATH of the environment as it is at each start.
    PosixProgramStarter() = default;
    // Looks programs up in `searchPath`, folders separated by ':' like PATH, instead, and waits
    // up to `openerWait` for the desktop's opener.
    explicit PosixProgramStarter(std::string searchPath,
                                 std::chrono::milliseconds openerWait = kOpenerWait)
        : searchPath_(std::move(searchPath)), openerWait_(openerWait) {}

    StartResult start(const std::string& command, const std::string& file) override;

  private:
    std::string currentSearchPath() const;

    std::optional<std::string> searchPath_;
    std::chrono::milliseconds openerWait_ = kOpenerWait;
};

}  // namespace trelvo
