#include "tests/support/posix/emulated_command.h"

#include <cstring>
#include <fstream>

namespace trelvo::testing {
namespace {

// The emulator command of the build (CMake's CMAKE_CROSSCOMPILING_EMULATOR, its parts one text
// each); none in a native build.
#if defined(TRELVO_TEST_EMULATOR)
constexpr const char* kEmulator[] = TRELVO_TEST_EMULATOR;
#else
constexpr const char* kEmulator[] = {nullptr};
#endif

std::vector<std::string> emulatorParts() {
    std::vector<std::string> parts;
    for (const char* part : kEmulator) {
        if (part != nullptr) {
            parts.emplace_back(part);
        }
    }
    return parts;
}

// The ELF identification and machine field of a file; empty for a file that is no ELF file.
std::string elfMachine(const std::string& path) {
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

std::vector<std::string> emulatedCommand(const std::string& program,
                                         const std::vector<std::string>& arguments) {
    std::vector<std::string> command;
    // A bare name is looked up in PATH: one of the machine's own programs.
    if (kEmulator[0] != nullptr && program.find('/') != std::string::npos &&
        builtForThisMachine(program)) {
        command = emulatorParts();
    }
    command.push_back(program);
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

}  // namespace trelvo::testing
