#pragma once

#include "platform/windows/file_system/windows_file_system.h"
#include "platform/windows/windows_clock.h"
#include "platform/windows/windows_code_page.h"
#include "platform/windows/windows_interruption.h"
#include "platform/windows/windows_key_state.h"
#include "platform/windows/windows_program_starter.h"
#include "platform/windows/windows_sleeper.h"

namespace trelvo {

// The services that every way of running trelvo.exe shares; the boxes and the file dialog are
// each way's own.
struct CommonServices {
    AnsiCodePage codePage;
    WindowsFileSystem files{codePage};
    WindowsClock clock;
    WindowsKeyState keys;
    WindowsSleeper sleeper;
    WindowsProgramStarter programs;
    // Only a window hears of the end of the session; without one nothing requests it.
    SessionEndInterruption interruption;
};

}  // namespace trelvo
