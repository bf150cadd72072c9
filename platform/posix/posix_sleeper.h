#pragma once

#include "platform/interfaces/sleeper.h"

namespace trelvo {

class PosixSleeper : public Sleeper {
  public:
    // Sleeps the whole time, also when a signal interrupts the sleep.
    void sleepMilliseconds(int milliseconds) override;
};

}  // namespace trelvo
