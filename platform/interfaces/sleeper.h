/*
 * Lets the program's logic pause through an interface that tests can script.
 */
#pragma once

namespace trelvo {

class Sleeper {
  public:
    virtual ~Sleeper() = default;
    virtual void sleepMilliseconds(int milliseconds) = 0;
};

}  // namespace trelvo
