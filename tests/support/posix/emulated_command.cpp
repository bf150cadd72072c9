#include "tests/support/posix/emulated_command.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

namespace trelvo::testing {
namespace {

// The emulator command of the build (CMake's CMAKE_CROSSCOMPILING_EMULATOR, its parts one text
// each); none in a native build.
#if defined(TRELVO_TEST_EMULATOR)
constexpr const char* kEmulator[] = TRELVO_TEST_EMULATOR;
#else
constexpr const char* kEmulator[] = {nullptr};
#endif
// The ones for a program that setpriv starts as another user: with the folder of the libraries
// (after "-L") where every user can reach it, else without it.
#if defined(TRELVO_TEST_EMULATOR_FOR_ANOTHER_USER)
constexpr const char* kEmulatorForAnotherUser[] = TRELVO_TEST_EMULATOR_FOR_ANOTHER_USER;
constexpr const char* kEmulatorWithoutFolder[] =
    TRELVO_TEST_EMULATOR_FOR_ANOTHER_USER_WITHOUT_FOLDER;
#else
constexpr const char* kEmulatorForAnotherUser[] = {nullptr};
constexpr const char* kEmulatorWithoutFolder[] = {nullptr};
#endif

template <std::size_t count>
std::vector<std::string> partsOf(const char* const (&command)[count]) {
    std::vector<std::string> parts;
    for (const char* part : command) {
        if (part != nullptr) {
            parts.emplace_back(part);
        }
    }
    return parts;
}

// Whether every user may enter the folder and each one above it.
bool everyoneReaches(const std::filesystem::path& folder) {
    for (std::filesystem::path at = folder; !at.empty(); at = at.parent_path()) {
        struct stat status {};
        if (::stat(at.c_str(), &status) != 0 || (status.st_mode & S_IXOTH) == 0) {
            return false;
        }
        if (at == at.root_path()) {
            break;
        }
    }
    return true;
}

// The emulator for a program that another user runs.
std::vector<std::string> emulatorForAnotherUser() {
    const std::vector<std::string> withFolder = partsOf(kEmulatorForAnotherUser);
    const auto option = std::find(withFolder.begin(), withFolder.end(), std::string("-L"));
    if (option != withFolder.end() && option + 1 != withFolder.end() &&
        everyoneReaches(*(option + 1))) {
        return withFolder;
    }
    return partsOf(kEmulatorWithoutFolder);
}

// The ELF identification and machine field of a file; empty for a file that is no ELF file.
std::string elfMachine(const std::string& path) {
    // Only a regular file is opened: opening a pipe for reading would wait for a writer.
    std::error_code notThere;
    if (!std::filesystem::is_regular_file(path, notThere)) {
        return {};
    }
    std::ifstream file(path, std::ios::binary);
    constexpr char kMagic[4] = {0x7f, 'E', 'L', 'F'};
    char header[20] = {};
    if (!file.read(header, sizeof header) || std::memcmp(header, kMagic, sizeof kMagic) != 0) {
        return {};
    }
    return std::string(header, 7) + std::string(header + 18, 2);
}

// Under qemu-user, /proc/self/exe is the emulated program, so this is the test program's own
// machine.
bool builtForThisMachine(const std::string& program) {
    const std::string machine = elfMachine(program);
    return !machine.empty() && machine == elfMachine("/proc/self/exe");
}

}  // namespace

bool programsRunUnderAnEmulator() {
#if defined(TRELVO_TEST_EMULATOR)
    return true;
#else
    return false;
#endif
}

bool anotherUserCanOpenTheWindow() {
    if (kEmulatorForAnotherUser[0] == nullptr) {
        return true;
    }
    const std::vector<std::string> withFolder = partsOf(kEmulatorForAnotherUser);
    return emulatorForAnotherUser() == withFolder;
}

std::vector<std::string> emulatedCommand(const std::string& program,
                                         const std::vector<std::string>& arguments) {
    std::vector<std::string> command{program};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<std::string> emulator = partsOf(kEmulator);
    const auto holds = [&command](const std::vector<std::string>& parts) {
        return !parts.empty() &&
               std::find(command.begin(), command.end(), parts.front()) != command.end();
    };
    if (emulator.empty() || holds(emulator) || holds(partsOf(kEmulatorWithoutFolder))) {
        return command;
    }
    // The program to emulate may be started by another one (env, setpriv, timeout, flock, or a
    // shell that runs "$@"): it is the first part that names a program of this machine by its
    // path, and what follows are its arguments. A bare name is looked up in PATH: one of the
    // machine's own programs. Any other program (nm, readelf, xdotool) takes a path of this
    // build's as a file to read, not as a program to start.
    const std::string starter = std::filesystem::path(program).filename().string();
    static const std::set<std::string> starters = {"env", "setpriv", "timeout", "flock", "sh"};
    if (!builtForThisMachine(program) && !starters.contains(starter)) {
        return command;
    }
    const auto emulated = std::find_if(command.begin(), command.end(), [](const std::string& part) {
        return part.find('/') != std::string::npos && builtForThisMachine(part);
    });
    if (emulated == command.end()) {
        return command;
    }
    if (kEmulatorForAnotherUser[0] != nullptr &&
        std::find(command.begin(), emulated, std::string("setpriv")) != emulated) {
        emulator = emulatorForAnotherUser();
    }
    command.insert(emulated, emulator.begin(), emulator.end());
    return command;
}

}  // namespace trelvo::testing
