#pragma once

#include <string>
#include <vector>

namespace trelvo::testing {

// The command line that starts `program` with `arguments`, as execv takes it: the program
// itself first. In a cross build whose tests run under an emulator (qemu-user), the kernel of
// the machine cannot run a program built for the same machine as this test program, so the
// emulator goes before the first such program in the command (`program` itself, or the one that
// `env`, `setpriv`, `timeout`, `flock` or a shell start); every other program (Xvfb, xdotool, a
// script) runs as it is. A command that holds the emulator already is left as it is.
std::vector<std::string> emulatedCommand(const std::string& program,
                                         const std::vector<std::string>& arguments);

// False only in such a cross build when another user cannot reach the emulated machine's
// libraries (a checkout private to root): that user then runs command-line mode alone, with the
// cross compiler's C library, and can never load the window's toolkit.
bool anotherUserCanOpenTheWindow();

// True in a cross build whose programs run under an emulator.
bool programsRunUnderAnEmulator();

}  // namespace trelvo::testing
