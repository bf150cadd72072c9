#pragma once

#include <string>

#include "platform/interfaces/clock.h"

namespace trelvo {

// The local date and time in the formats of the user's locale (strftime's %x and %X). The
// program selects the user's time formats once at start (setlocale(LC_TIME, "")); without that
// the C library uses its neutral "C" formats.
class PosixClock : public Clock {
  public:
    std::string date() override;
    std::string time() override;
};

}  // namespace trelvo
