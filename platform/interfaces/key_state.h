#pragma once

namespace trelvo {

// The Escape key, read from the keyboard's state rather than from window events, so that it
// works while a run keeps the thread busy. A call must be cheap: adapters ask the system at most
// every 10 ms and answer from what they saw in between.
class KeyState {
  public:
    virtual ~KeyState() = default;
    // True when Escape is down now or was pressed since the last call.
    virtual bool escapePressed() = 0;
    // Called when a run starts: only a press during the run counts, not one that was made
    // before it (to cancel a file dialog, say) and is still reported as "pressed since".
    virtual void forgetEarlierPresses() {}
    // Called when the run no longer polls: what was taken over for the polls is given back.
    virtual void stopWatching() {}
};

}  // namespace trelvo
