#include "ui/commands/execute_timer.h"

#include <gtest/gtest.h>

namespace trelvo {
namespace {

// Each step gives the two file fields at a tick and the button's state the tick leaves.
struct Tick {
    const char* source;
    const char* target;
    bool enabledAfter;
};

void runTicks(const std::vector<Tick>& ticks) {
    ExecuteTimer timer;
    bool enabled = false;
    int number = 0;
    for (const Tick& tick : ticks) {
        enabled = timer.tick(tick.source, tick.target, enabled);
        EXPECT_EQ(enabled, tick.enabledAfter) << "tick " << ++number;
    }
}

TEST(ExecuteTimer, FollowsTheFileFieldsOneTickLate) {
    runTicks({{"a.txt", "a.txt", false}, {"a.txt", "a.txt", true}});
}

TEST(ExecuteTimer, BlanksCountAsFilled) {
    runTicks({{" ", "b", false}, {" ", "b", true}});
}

TEST(ExecuteTimer, EmptiedFieldDisablesOnlyAtTheSecondTick) {
    runTicks({{"a", "b", false}, {"a", "b", true}, {"", "b", true}, {"", "b", false}});
}

TEST(ExecuteTimer, EmptiedAndRefilledBetweenTicksLeavesNoTrace) {
    // The field was emptied and filled again between the second and the third tick.
    runTicks({{"a", "b", false}, {"a", "b", true}, {"a", "b", true}});
}

TEST(ExecuteTimer, OneEmptyFieldKeepsTheButtonDisabled) {
    runTicks({{"a", "", false}, {"a", "", false}, {"", "b", false}, {"", "b", false}});
}

TEST(ExecuteTimer, FlagsAreTheTextsZeroAndOne) {
    ExecuteTimer timer;
    EXPECT_EQ(timer.sourceFlag(), "0");
    timer.tick("x", "", false);
    EXPECT_EQ(timer.sourceFlag(), "1");
    EXPECT_EQ(timer.targetFlag(), "0");
}

}  // namespace
}  // namespace trelvo
