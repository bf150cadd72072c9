/*
 * Checks that two key states joined into one report a press when either has it, and that both are
 * asked at every call.
 */
#include "platform/shared/either_key_state.h"

#include <gtest/gtest.h>

namespace trelvo {
namespace {

class FixedKeyState : public KeyState {
  public:
    explicit FixedKeyState(bool pressed) : pressed_(pressed) {}
    bool escapePressed() override {
        ++asked;
        return pressed_;
    }
    // Counts calls, because the combined result alone cannot show whether both were asked.
    int asked = 0;

  private:
    bool pressed_;
};

TEST(EitherKeyState, PressedWhenEitherSaysSoAndAsksBothEveryTime) {
    struct Case {
        const char* name;
        bool first;
        bool second;
        bool pressed;
    };
    const Case cases[] = {
        {"neither", false, false, false},
        {"terminal only", true, false, true},
        {"display only", false, true, true},
        {"both at once", true, true, true},
    };
    for (const Case& c : cases) {
        FixedKeyState first(c.first);
        FixedKeyState second(c.second);
        EitherKeyState either(first, second);
        EXPECT_EQ(either.escapePressed(), c.pressed) << c.name;
        // One press that both see must not come back as a second question at the next call.
        EXPECT_EQ(first.asked, 1) << c.name;
        // Stopping at the first true answer would leave this at 0 whenever the first is pressed.
        EXPECT_EQ(second.asked, 1) << c.name;
    }
}

}  // namespace
}  // namespace trelvo
