#include "platform/xdg/fallback_editor.h"

#include "platform/posix/program_search.h"
#include "platform/shared/windows_command_line.h"

namespace trelvo {
namespace {

// A terminal emulator and the switch after which it takes a command and its arguments as
// separate arguments. x-terminal-emulator (Debian's choice of the user's terminal) must take
// "-e" so; gnome-terminal's "-e" would want the whole command in one string.
struct Terminal {
    const char* name;
    const char* commandSwitch;
};

constexpr Terminal kTerminals[] = {
    {"x-terminal-emulator", "-e"}, {"gnome-terminal", "--"}, {"konsole", "-e"},
    {"xfce4-terminal", "-x"},      {"mate-terminal", "-x"},  {"xterm", "-e"},
};

constexpr const char* kGraphicalEditors[] = {
    "gedit", "gnome-text-editor", "kate",  "kwrite",  "mousepad", "pluma",
    "xed",   "featherpad",        "geany", "leafpad",
};

std::optional<std::string> installed(const std::string& name, const std::string& searchPath) {
    const std::optional<FoundProgram> found = findProgram(name, searchPath);
    if (found && found->executable) {
        return found->path;
    }
    return std::nullopt;
}

// The user's editor command in a terminal: the terminal, its switch, the editor as found, the
// editor's own arguments and the file.
std::optional<ProgramLaunch> inTerminal(const std::string& command, const std::string& file,
                                        const std::string& searchPath) {
    std::vector<std::string> words = splitWindowsArguments(command);
    if (words.empty()) {
        return std::nullopt;
    }
    const std::optional<std::string> editor = installed(words.front(), searchPath);
    if (!editor) {
        return std::nullopt;
    }
    for (const Terminal& terminal : kTerminals) {
        if (const std::optional<std::string> path = installed(terminal.name, searchPath)) {
            std::vector<std::string> arguments = {terminal.name, terminal.commandSwitch, *editor};
            arguments.insert(arguments.end(), words.begin() + 1, words.end());
            arguments.push_back(file);
            return ProgramLaunch{*path, arguments};
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<ProgramLaunch> fallbackEditorFor(const std::string& file,
                                               const std::string& searchPath,
                                               const std::string& visual,
                                               const std::string& editor) {
    // A name beginning with '-' would be read as a switch; "./" keeps it the same file.
    const std::string argument = !file.empty() && file.front() == '-' ? "./" + file : file;
    const std::string& ownEditor = visual.empty() ? editor : visual;
    if (!ownEditor.empty()) {
        if (std::optional<ProgramLaunch> launch = inTerminal(ownEditor, argument, searchPath)) {
            return launch;
        }
    }
    for (const char* name : kGraphicalEditors) {
        if (const std::optional<std::string> path = installed(name, searchPath)) {
            return ProgramLaunch{*path, {name, argument}};
        }
    }
    return std::nullopt;
}

}  // namespace trelvo
