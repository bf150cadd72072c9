/*
 * Zero and negative waits return at once; cast to DWORD, -1 would mean forever.
 */
#include "platform/windows/windows_sleeper.h"

#include <windows.h>

namespace trelvo {

void WindowsSleeper::sleepMilliseconds(int milliseconds) {
    if (milliseconds > 0) {
        Sleep(static_cast<DWORD>(milliseconds));
    }
}

}  // namespace trelvo
