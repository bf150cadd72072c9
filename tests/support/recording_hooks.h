#pragma once

#include <functional>
#include <string>

#include "core/replace_engine.h"

namespace trelvo::testing {

// Records the engine's status and yield calls in the reference's notation ('S', 'Y') and
// answers its Escape polls as a test or fuzz target scripts them.
class RecordingHooks : public EngineHooks {
  public:
    void showReplacingStatus() override {
        noteCall();
        trace += 'S';
    }
    void yieldToWindow() override {
        noteCall();
        trace += 'Y';
    }
    bool escapePressed() override {
        noteCall();
        const bool pressed = pressedOnPoll(++polls);
        presses += pressed ? 1 : 0;
        return pressed;
    }
    bool confirmAbort() override {
        noteCall();
        ++questions;
        abortConfirmed = answerYes(polls);
        return abortConfirmed;
    }

    // Whether Escape is down at the n-th poll (counted from 1).
    std::function<bool(int)> pressedOnPoll = [](int) { return false; };
    // The answer to the abort question asked after the n-th poll.
    std::function<bool(int)> answerYes = [](int) { return false; };

    std::string trace;
    int polls = 0;
    int presses = 0;
    int questions = 0;
    bool abortConfirmed = false;
    int callsAfterAbort = 0;  // must stay 0: a confirmed abort ends the run at once

  private:
    void noteCall() {
        if (abortConfirmed) {
            ++callsAfterAbort;
        }
    }
};

}  // namespace trelvo::testing
