/*
 * Checks how WindowsKeyState tells whether Escape was pressed, mostly with a made-up clock and key
 * source. The throttle tests move now and state by hand and count the questions in asked. Another
 * test plays a system that reports a press once, to see what forgetEarlierPresses() drops. The
 * last one sends a real key through SendInput.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <vector>

#include "platform/windows/windows_key_state.h"

namespace trelvo {
namespace {

using namespace std::chrono_literals;

TEST(DownOrPressedSince, ReadsBothBitsOfTheAsyncState) {
    struct Case {
        unsigned short state;
        bool pressed;
    };
    // The high bit means down now, the low bit pressed since the last question; either is enough.
    // 0x7FFE has all the bits but these two and must count as not pressed.
    for (const Case& c : {Case{0x0000, false}, Case{0x8000, true}, Case{0x0001, true},
                          Case{0x8001, true}, Case{0x7FFE, false}}) {
        EXPECT_EQ(downOrPressedSince(static_cast<short>(c.state)), c.pressed) << c.state;
    }
}

class KeyStateThrottle : public ::testing::Test {
  protected:
    // Both functions capture this and read now and state when they are called, so a test changes
    // the answers by assigning to the members. They must not be called before the members declared
    // below are initialised.
    WindowsKeyState keys{[this] { return now; },
                         [this](int key) {
                             asked.push_back(key);
                             return state;
                         }};
    PollThrottle::Clock::time_point now{std::chrono::seconds(100)};
    short state = 0;
    std::vector<int> asked;
};

TEST_F(KeyStateThrottle, AsksForEscapeAtMostEveryTenMilliseconds) {
    EXPECT_FALSE(keys.escapePressed());
    EXPECT_EQ(asked, std::vector<int>{VK_ESCAPE});
    state = static_cast<short>(0x8000);
    // After 9 milliseconds the old answer stands although the key is now down; one more makes 10,
    // and the source is asked again.
    now += 9ms;
    EXPECT_FALSE(keys.escapePressed()) << "between two looks nothing is asked";
    EXPECT_EQ(asked.size(), 1u);
    now += 1ms;
    EXPECT_TRUE(keys.escapePressed());
    EXPECT_EQ(asked.size(), 2u);
}

TEST_F(KeyStateThrottle, APressBetweenTwoLooksIsSeenAtTheNext) {
    EXPECT_FALSE(keys.escapePressed());
    // Pressed and let go again before the next look: only the low bit tells of it.
    state = 0x0001;
    // The press falls 3 milliseconds after the first look, too early for a question. At 13
    // milliseconds the source is asked and the low bit reports it.
    now += 3ms;
    EXPECT_FALSE(keys.escapePressed());
    now += 10ms;
    EXPECT_TRUE(keys.escapePressed());
    state = 0;
    now += 10ms;
    EXPECT_FALSE(keys.escapePressed());
}

// The system reports a press since the last question once, to whoever asks first; a key that is
// held down stays down.
TEST(KeyStateAtTheStartOfARun, OnlyAPressFromBeforeIsForgotten) {
    struct Case {
        const char* name;
        unsigned short reportedOnce;  // the state at the first question
        unsigned short afterwards;    // at every later one
        bool seenInTheRun;
    };
    for (const Case& c : {Case{"pressed before the run", 0x0001, 0x0000, false},
                          Case{"held down into the run", 0x8001, 0x8000, true},
                          Case{"never pressed", 0x0000, 0x0000, false}}) {
        int questions = 0;
        WindowsKeyState keys(PollThrottle::Clock::now, [&](int key) {
            EXPECT_EQ(key, VK_ESCAPE);
            // The first question gets reportedOnce and later ones afterwards, as a system that
            // clears the low bit once it is read would answer.
            return static_cast<short>(questions++ == 0 ? c.reportedOnce : c.afterwards);
        });
        keys.forgetEarlierPresses();
        EXPECT_EQ(questions, 1) << c.name << ": the system is asked once, and the answer dropped";
        EXPECT_EQ(keys.escapePressed(), c.seenInTheRun) << c.name;
        // This runs on the real clock with no pause, so forgetting must not start the
        // ten-millisecond wait, or the second question would not be asked.
        EXPECT_EQ(questions, 2) << c.name;
    }
}

TEST(WindowsKeyState, SeesAnEscapeThatTheKeyboardSends) {
    WindowsKeyState keys;
    // Uses up a press from before the test, so that it is not taken for the one sent below.
    keys.escapePressed();
    INPUT press[2] = {};
    press[0].type = INPUT_KEYBOARD;
    press[0].ki.wVk = VK_ESCAPE;
    press[1] = press[0];
    press[1].ki.dwFlags = KEYEVENTF_KEYUP;
    if (SendInput(1, press, sizeof(INPUT)) != 1) {
        GTEST_SKIP() << "this session takes no keyboard input";
    }
    // Longer than the ten milliseconds between two looks, so the next call really asks the system.
    Sleep(20);
    const bool whileDown = keys.escapePressed();
    // The key is released before the check, so that it does not stay down for the session whatever
    // the result.
    SendInput(1, press + 1, sizeof(INPUT));
    EXPECT_TRUE(whileDown);
}

}  // namespace
}  // namespace trelvo
