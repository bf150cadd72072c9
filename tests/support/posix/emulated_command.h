#pragma once

#include <string>
#include <vector>

namespace trelvo::testing {

// The command line that starts `program` with `arguments`, as execv takes it: the program
// itself first. In a cross build whose tests run under an emulator (qemu-user), a program built
// for the same machine as this test program is started through that emulator, since the kernel
// of the machine cannot run it itself; every other program (Xvfb, xdotool, a script) as it is.
std::vector<std::string> emulatedCommand(const std::string& program,
                                         const std::vector<std::string>& arguments);

}  // namespace trelvo::testing
