// The window on stand-in services: the Win32 window as trelvo.exe shows it, for the window's
// tests before the program's own Windows adapters are there. Same command line, same files
// beside the executable.
#include <windows.h>

#include "app/windows/programs.h"
#include "tests/windows_window/stand_ins/stand_in_services.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    trelvo::testing::StandInServices services;
    trelvo::Platform platform = services.platform();
    return trelvo::runWithWindow(services.program, platform);
}
