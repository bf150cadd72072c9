#pragma once

#include <string>

namespace trelvo {

// The tick of the timer that enables the Execute button while both file fields are filled. The
// button follows the flags as they stood before the tick brings them up to date, so it follows
// the fields one tick (250 ms) late.
class ExecuteTimer {
  public:
    static constexpr int kIntervalMilliseconds = 250;

    // The filled flags, "0" or "1", as the fields' tags show them.
    const std::string& sourceFlag() const { return sourceFlag_; }
    const std::string& targetFlag() const { return targetFlag_; }

    // One tick: returns whether the Execute button is enabled afterwards, given whether it was.
    bool tick(const std::string& source, const std::string& target, bool executeEnabled);

  private:
    std::string sourceFlag_ = "0";
    std::string targetFlag_ = "0";
};

}  // namespace trelvo
