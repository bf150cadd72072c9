#pragma once

#include <optional>
#include <string>
#include <vector>

namespace trelvo {

// A program ready to start: its file and its whole argument list, its own name first.
struct ProgramLaunch {
    std::string path;
    std::vector<std::string> arguments;

    bool operator==(const ProgramLaunch&) const = default;
};

// The editor for `file` where the desktop would open it with this very program, which would
// only show the file as the source of a second window:
//
// 1. The user's own editor, `visual` or else `editor` (the values of $VISUAL and $EDITOR; a
//    command with arguments of its own, split by the rules that split an editor.ini command),
//    in the first terminal emulator installed, since such an editor usually runs in a terminal.
// 2. Else the first installed of a short list of common graphical editors.
//
// The file is always one argument of its own, and no shell takes part. Programs are looked for
// in `searchPath`. Nothing when none of these is installed.
std::optional<ProgramLaunch> fallbackEditorFor(const std::string& file,
                                               const std::string& searchPath,
                                               const std::string& visual,
                                               const std::string& editor);

}  // namespace trelvo
