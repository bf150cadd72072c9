/*
 * Declares the Windows implementation of Sleeper, with its wait in milliseconds.
 */
#pragma once

#include "platform/interfaces/sleeper.h"

namespace trelvo {

class WindowsSleeper : public Sleeper {
  public:
    void sleepMilliseconds(int milliseconds) override;
};

}  // namespace trelvo
