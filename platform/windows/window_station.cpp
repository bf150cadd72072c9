#include "platform/windows/window_station.h"

#include <windows.h>

namespace trelvo {

bool windowStationIsVisible() {
    const HWINSTA station = GetProcessWindowStation();
    if (station == nullptr) {
        return false;
    }
    USEROBJECTFLAGS flags{};
    DWORD needed = 0;
    if (!GetUserObjectInformationW(station, UOI_FLAGS, &flags, sizeof flags, &needed)) {
        // Unknown: a box that nobody can answer would hang the program, while messages on
        // standard error and questions answered No never do.
        return false;
    }
    return (flags.dwFlags & WSF_VISIBLE) != 0;
}

}  // namespace trelvo
