#pragma once

#include <functional>
#include <string>

#include "platform/interfaces/clock.h"
#include "platform/interfaces/interruption.h"
#include "platform/interfaces/key_state.h"
#include "platform/interfaces/sleeper.h"

namespace trelvo::testing {

// A clock whose date and time the test sets.
class FakeClock : public Clock {
  public:
    std::string date() override { return date_; }
    std::string time() override { return time_; }
    void set(std::string date, std::string time) {
        date_ = std::move(date);
        time_ = std::move(time);
    }

  private:
    std::string date_ = "21.12.2024";
    std::string time_ = "14:03:05";
};

// Escape is reported as pressed on the polls the test chooses.
class FakeKeys : public KeyState {
  public:
    // pressedOnPoll(n) is asked with the 1-based number of each poll.
    std::function<bool(int)> pressedOnPoll = [](int) { return false; };
    bool escapePressed() override { return pressedOnPoll(++polls); }
    int polls = 0;
};

// A request from outside (a signal, the end of the session) that the test makes.
class FakeInterruption : public Interruption {
  public:
    void beginRun() override {
        ++runsBegun;
        watching = true;
    }
    void endRun() override { watching = false; }
    void request() override { noted = true; }
    bool requested() override { return noted; }

    bool noted = false;
    bool watching = false;
    int runsBegun = 0;
};

class FakeSleeper : public Sleeper {
  public:
    void sleepMilliseconds(int milliseconds) override { slept += milliseconds; }
    int slept = 0;
};

}  // namespace trelvo::testing
