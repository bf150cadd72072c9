#include "platform/xdg/posix_program_starter.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/posix/detached_process.h"
#include "platform/posix/environment_variable.h"
#include "platform/posix/program_search.h"
#include "platform/shared/windows_command_line.h"
#include "platform/xdg/desktop_default.h"
#include "platform/xdg/fallback_editor.h"
#include "platform/xdg/opener_failure.h"

namespace trelvo {
namespace {

// A program ready to start: its file and its whole argument list, its own name first.
struct Launch {
    std::string path;
    std::vector<std::string> arguments;
};

int startLaunch(const Launch& launch) {
    return startDetached(launch.path, launch.arguments);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool endsWithExe(const std::string& name) {
    constexpr std::string_view kExe = ".exe";
    return name.size() > kExe.size() && name[name.size() - kExe.size() - 1] != '/' &&
           equalsIgnoringCase(std::string_view(name).substr(name.size() - kExe.size()), kExe);
}

// The name as given, and for a Windows program name also the name without ".exe".
std::vector<std::string> namesToTry(const std::string& program) {
    if (endsWithExe(program)) {
        return {program, program.substr(0, program.size() - 4)};
    }
    return {program};
}

// The program's own name, the arguments that the command gives it, and the file as one more.
std::vector<std::string> argumentList(std::vector<std::string> ownName, const std::string& rest,
                                      const std::string& file) {
    std::vector<std::string> arguments = std::move(ownName);
    for (std::string& argument : splitWindowsArguments(rest)) {
        arguments.push_back(std::move(argument));
    }
    if (!file.empty()) {
        arguments.push_back(file);
    }
    return arguments;
}

// What the readings of a command line lead to: the first executable, and the first thing
// found at all, which is started only to learn why it cannot run.
struct Choice {
    std::optional<Launch> executable;
    std::optional<Launch> firstFound;
};

Choice choose(const std::vector<ProgramReading>& readings, const std::string& searchPath,
              const std::string& file) {
    Choice choice;
    for (const ProgramReading& reading : readings) {
        for (const std::string& name : namesToTry(reading.program)) {
            std::optional<FoundProgram> found = findProgram(name, searchPath);
            if (!found) {
                continue;
            }
            Launch launch{found->path, argumentList({name}, reading.rest, file)};
            if (found->executable) {
                choice.executable = std::move(launch);
                return choice;
            }
            if (!choice.firstFound) {
                choice.firstFound = std::move(launch);
            }
        }
    }
    return choice;
}

// The Windows programs that the program starts itself, for the editor map, the log and the
// web page; on a desktop without them the default application takes their place.
bool isDesktopStandIn(const std::string& program) {
    return equalsIgnoringCase(program, "notepad.exe") ||
           equalsIgnoringCase(program, "explorer.exe");
}

// Where the desktop's default application for the file is this program (the user chose it, or
// a desktop without a text editor took the only entry that named the type), opening the log or
// the editor map "with the desktop" would open a second window of this program with that file
// as its source. explorer.exe opens the web page, which a browser takes.
bool desktopWouldStartThisProgram(const std::string& program, const std::string& file,
                                  const std::string& searchPath) {
    return equalsIgnoringCase(program, "notepad.exe") &&
           desktopDefaultFor(file, searchPath) == "trelvo.desktop";
}

// Notepad's own switches, if the command gives any, mean nothing to another editor.
int startFallbackEditor(const std::string& file, const std::string& searchPath) {
    const std::optional<ProgramLaunch> editor =
        fallbackEditorFor(file, searchPath, environmentVariable("VISUAL").value_or(""),
                          environmentVariable("EDITOR").value_or(""));
    return editor ? startLaunch({editor->path, editor->arguments}) : ENOENT;
}

// The opener hands the file to the desktop's application and ends; where it finds none, or the
// application fails to start, it ends at once with a status that says so, and only that status
// tells the user why nothing opens. An opener still running after the wait has started the
// application in the foreground (xdg-open on a desktop it does not know), which counts as opened.
StartResult openWithDesktop(const std::string& rest, const std::string& file,
                            const std::string& searchPath, std::chrono::milliseconds wait) {
    const std::vector<std::vector<std::string>> openers = {{"xdg-open"}, {"gio", "open"}};
    for (const std::vector<std::string>& opener : openers) {
        const std::optional<FoundProgram> found = findProgram(opener.front(), searchPath);
        if (found && found->executable) {
            const WatchedStart started =
                startWatched(found->path, argumentList(opener, rest, file), wait);
            if (started.exitStatus != 0) {
                return {started.exitStatus,
                        openerFailureReason(opener.front(), started.exitStatus)};
            }
            return {started.error, {}};
        }
    }
    return {ENOENT, {}};
}

std::string systemDefaultSearchPath() {
    const std::size_t size = ::confstr(_CS_PATH, nullptr, 0);
    if (size == 0) {
        return {};
    }
    std::string path(size, '\0');
    ::confstr(_CS_PATH, path.data(), size);
    path.resize(size - 1);
    return path;
}

}  // namespace

StartResult PosixProgramStarter::start(const std::string& command, const std::string& file) {
    const std::string searchPath = currentSearchPath();
    const std::vector<ProgramReading> readings = programReadings(command);
    const Choice choice = choose(readings, searchPath, file);
    if (choice.executable) {
        return {startLaunch(*choice.executable), {}};
    }
    if (!readings.empty() && isDesktopStandIn(readings.front().program)) {
        if (desktopWouldStartThisProgram(readings.front().program, file, searchPath)) {
            return {startFallbackEditor(file, searchPath), {}};
        }
        return openWithDesktop(readings.front().rest, file, searchPath, openerWait_);
    }
    if (choice.firstFound) {
        return {startLaunch(*choice.firstFound), {}};
    }
    return {ENOENT, {}};
}

// Without PATH in the environment, the system's standard folders are searched, as execvp()
// would.
std::string PosixProgramStarter::currentSearchPath() const {
    if (searchPath_) {
        return *searchPath_;
    }
    const char* path = std::getenv("PATH");
    return path != nullptr ? std::string(path) : systemDefaultSearchPath();
}

}  // namespace trelvo
