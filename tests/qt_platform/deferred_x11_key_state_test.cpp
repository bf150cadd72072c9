/*
 * Checks that the connection to the X11 display is put off until a run has lasted one polling
 * interval, and is then tried only once. The fixture passes in a connect function that counts its
 * calls and a clock moved by hand, so each test decides when time passes, whether the display
 * answers and whether Escape is down.
 */
#include "platform/x11/deferred_x11_key_state.h"

#include <gtest/gtest.h>

#include <memory>

namespace trelvo {
namespace {

using namespace std::chrono_literals;

class ScriptedKeys : public KeyState {
  public:
    // Holds a reference, so a test can press the key after the connection was made.
    explicit ScriptedKeys(bool& pressed) : pressed_(pressed) {}
    bool escapePressed() override { return pressed_; }

  private:
    bool& pressed_;
};

class DeferredX11KeyStateTest : public ::testing::Test {
  protected:
    // Both functions use members declared after this one, so they may be called only once the
    // whole fixture is built.
    DeferredX11KeyState keys{[this]() -> std::unique_ptr<KeyState> {
                                 ++connections;
                                 if (!serverAnswers) {
                                     return nullptr;
                                 }
                                 return std::make_unique<ScriptedKeys>(pressed);
                             },
                             [this] { return now; }};
    DeferredX11KeyState::Clock::time_point now{};
    int connections = 0;
    bool serverAnswers = true;
    bool pressed = false;
};

TEST_F(DeferredX11KeyStateTest, ARunShorterThanOnePollIntervalNeverConnects) {
    // Held down from the start, so the false results below show that the keyboard was not asked.
    pressed = true;
    keys.forgetEarlierPresses();
    for (int poll = 0; poll < 1000; ++poll) {
        EXPECT_FALSE(keys.escapePressed());
        now += PollThrottle::kInterval / 1000 - 1ns;
    }
    keys.stopWatching();
    EXPECT_EQ(connections, 0);
}

TEST_F(DeferredX11KeyStateTest, ConnectsOnceTheRunHasLastedOneIntervalAndAsksTheKeyboardFromThen) {
    keys.forgetEarlierPresses();
    now += PollThrottle::kInterval;
    EXPECT_FALSE(keys.escapePressed()) << "connected, not pressed";
    EXPECT_EQ(connections, 1);
    pressed = true;
    EXPECT_TRUE(keys.escapePressed());
    EXPECT_EQ(connections, 1) << "one connection for the whole run";
}

TEST_F(DeferredX11KeyStateTest, ADisplayThatDoesNotAnswerIsNotAskedAgain) {
    serverAnswers = false;
    keys.forgetEarlierPresses();
    now += PollThrottle::kInterval;
    EXPECT_FALSE(keys.escapePressed());
    // Even ten intervals later the failed connection is not tried again.
    now += PollThrottle::kInterval * 10;
    EXPECT_FALSE(keys.escapePressed());
    EXPECT_EQ(connections, 1);
}

TEST_F(DeferredX11KeyStateTest, TheIntervalCountsFromTheFirstPollWhenNoRunWasAnnounced) {
    now += 1h;
    // An hour has passed, but this first poll only starts the interval. The poll one interval
    // later connects and asks the keyboard in the same call.
    EXPECT_FALSE(keys.escapePressed());
    EXPECT_EQ(connections, 0);
    now += PollThrottle::kInterval;
    pressed = true;
    EXPECT_TRUE(keys.escapePressed());
}

}  // namespace
}  // namespace trelvo
