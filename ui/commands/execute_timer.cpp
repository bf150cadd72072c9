#include "ui/commands/execute_timer.h"

namespace trelvo {

bool ExecuteTimer::tick(const std::string& source, const std::string& target, bool executeEnabled) {
    if (sourceFlag_ == "1" && targetFlag_ == "1") {
        executeEnabled = true;
    }
    if (sourceFlag_ == "0" || targetFlag_ == "0") {
        executeEnabled = false;
    }
    // Only a text without any character is empty: blanks count as filled.
    sourceFlag_.assign(1, source.empty() ? '0' : '1');
    targetFlag_.assign(1, target.empty() ? '0' : '1');
    return executeEnabled;
}

}  // namespace trelvo
