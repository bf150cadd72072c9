/*
 * Checks how the Execute button follows the two file fields by way of the window's timer, and what
 * a click on it then does. A tick sets the button from the filled flags that the tick before it
 * left, and then renews those flags from the fields, so a change reaches the button on the second
 * tick. The tests call tick() themselves instead of waiting for the timer, which makes the order
 * of edits and ticks exact. A table of scripts covers the enabling rule; separate tests cover the
 * flags, the start-up and the run itself.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <sstream>
#include <string>
#include <vector>

#include "core/run_messages.h"
#include "startup/start_up.h"
#include "tests/ui/window_fixture.h"

namespace trelvo {
namespace {

using testing::WindowTest;

// One step of a timer script: a file field changes, or the timer ticks and the Execute button
// is then expected enabled or not.
struct Step {
    // text is read for the two Set steps, enabled for Tick.
    enum { SetSource, SetTarget, Tick } what;
    std::string text;
    bool enabled = false;
};

Step source(std::string text) {
    return {Step::SetSource, std::move(text)};
}
Step target(std::string text) {
    return {Step::SetTarget, std::move(text)};
}
Step tick(bool enabled) {
    return {Step::Tick, "", enabled};
}

struct TimerCase {
    const char* name;
    std::vector<Step> steps;
};

// In the first case tick 1 finds both flags 0, leaves the button disabled and sets the flags to 1;
// tick 2 finds them 1 and enables it. Emptying works the same way in reverse. In the case with
// "c", the source is empty only between two ticks, so tick 3 sees a filled field and the flag
// never drops.
const std::vector<TimerCase> kTimerCases{
    {"BothFieldsFilledEnableOnTheSecondTick",
     {source("a.txt"), target("a.txt"), tick(false), tick(true), tick(true)}},
    {"BlanksCountAsFilled", {source("   "), target(" "), tick(false), tick(true)}},
    {"OneEmptyFieldKeepsTheButtonDisabled",
     {source("a.txt"), tick(false), tick(false), tick(false)}},
    {"EmptiedSourceStaysEnabledUntilTheSecondTick",
     {source("a"), target("b"), tick(false), tick(true), source(""), tick(true), tick(false)}},
    {"EmptiedTargetStaysEnabledUntilTheSecondTick",
     {source("a"), target("b"), tick(false), tick(true), target(""), tick(true), tick(false)}},
    {"EmptiedAndRefilledBetweenTwoTicksLeavesNoTrace",
     {source("a"), target("b"), tick(false), tick(true), source(""), source("c"), tick(true),
      tick(true)}},
    {"RefilledFieldEnablesAgainOnTheSecondTick",
     {source("a"), target("b"), tick(false), tick(true), source(""), tick(true), tick(false),
      source("a"), tick(false), tick(true)}},
};

TEST_F(WindowTest, ExecuteButtonFollowsTheFileFieldsOneTickLate) {
    for (const TimerCase& timerCase : kTimerCases) {
        // A new window for each case starts with its flags at 0; a reused one would carry the last
        // case's flags into the first tick.
        MainWindow fresh(session, platform);
        auto* execute = fresh.findChild<QPushButton*>("CommandExecute");
        ASSERT_NE(execute, nullptr);
        int tickNumber = 0;
        for (const Step& step : timerCase.steps) {
            switch (step.what) {
                case Step::SetSource:
                    fresh.setText(Field::Source, step.text);
                    break;
                case Step::SetTarget:
                    fresh.setText(Field::Target, step.text);
                    break;
                case Step::Tick:
                    fresh.tick();
                    ++tickNumber;
                    // EXPECT lets the remaining steps and cases run on after a mismatch, so the
                    // message has to name the case and the tick, counted from 1.
                    EXPECT_EQ(execute->isEnabled(), step.enabled)
                        << timerCase.name << ", tick " << tickNumber;
                    break;
            }
        }
    }
}

// The flags can be read from outside as the boxes' "Tag" property, "0" or "1". The target is never
// filled here, so its flag shows that the two are kept apart.
TEST_F(WindowTest, TagsShowTheFilledFlagsAsTheLastTickFoundThem) {
    QWidget* sourceBox = control("TextQuell");
    QWidget* targetBox = control("TextZiel");
    window.setText(Field::Source, "a.txt");
    EXPECT_EQ(sourceBox->property("Tag").toString(), "0") << "only a tick notes a change";
    window.tick();
    EXPECT_EQ(sourceBox->property("Tag").toString(), "1");
    EXPECT_EQ(targetBox->property("Tag").toString(), "0");
    window.setText(Field::Source, "");
    window.tick();
    EXPECT_EQ(sourceBox->property("Tag").toString(), "0");
}

TEST_F(WindowTest, SourceOnTheCommandLineEnablesExecuteOnTheSecondTickAfterStartUp) {
    folder.write("a.txt", "Haus");
    // The quotes keep a path with blanks together as one argument when the command line is split.
    services.program.commandLine = "-q \"" + folder.file("a.txt") + "\"";
    std::ostringstream warnings;
    const StartUpResult result = startUp(window, session, platform,
                                         splitCommandLine(platform.program.commandLine), warnings);
    ASSERT_FALSE(result.runOutcome) << "window mode";
    EXPECT_EQ(window.windowTitle(), "trelvo 2.0.3");
    // The command line names just a source; start-up puts the same path into the target, so both
    // fields count as filled.
    EXPECT_EQ(window.text(Field::Target), folder.file("a.txt"));

    window.enableTimer();
    // The timer is only checked for being active; the ticks below are made by hand.
    EXPECT_TRUE(window.findChild<QTimer*>("Timer1")->isActive());
    auto* execute = control("CommandExecute");
    window.tick();
    EXPECT_FALSE(execute->isEnabled()) << "the first tick still finds both flags 0";
    window.tick();
    EXPECT_TRUE(execute->isEnabled());
}

// Ticks 1 and 2 enable the button. Tick 3 comes after the source was emptied but still finds both
// flags 1, so the button stays enabled until a fourth tick. The click falls into that gap, and the
// run has to report the missing source itself.
TEST_F(WindowTest, ClickBetweenEmptyingTheSourceAndTheSecondTickStartsARun) {
    window.setText(Field::Source, folder.file("a.txt"));
    window.setText(Field::Target, folder.file("b.txt"));
    window.tick();
    window.tick();
    window.setText(Field::Source, "");
    window.tick();
    auto* execute = control<QPushButton>("CommandExecute");
    ASSERT_TRUE(execute->isEnabled());

    // The box is queued before the click because click() runs the whole handler before it returns,
    // and an unexpected box fails the test.
    services.dialogs.expect({kStatusNotFound, "Fehler", Icon::Critical, Buttons::Ok});
    execute->click();
    EXPECT_EQ(window.text(Field::Status), kStatusNotFound);
}

TEST_F(WindowTest, ExecuteRunsTheReplacementOnTheWindowsFields) {
    folder.write("a.txt", "Haus und Maus");
    window.setText(Field::Source, folder.file("a.txt"));
    window.setText(Field::Target, folder.file("b.txt"));
    window.setText(Field::Search, "aus");
    window.setText(Field::Replace, "of");
    window.tick();
    window.tick();

    // The final true is anyText: the box's text is not compared, so the empty string stands for no
    // expectation.
    services.dialogs.expect({"", "fertig...", Icon::Information, Buttons::Ok, Answer::Ok, true});
    control<QPushButton>("CommandExecute")->click();
    EXPECT_EQ(folder.read("b.txt"), "Hof und Mof");
    EXPECT_EQ(folder.read("a.txt"), "Haus und Maus");
    EXPECT_EQ(window.text(Field::Status), kStatusDone);
    EXPECT_EQ(window.statusToolTip(), kStatusDone);
    // Start and end are equal because the times come from the scripted clock, not from the real
    // one.
    EXPECT_EQ(window.text(Field::StartTime), "14:03:05");
    EXPECT_EQ(window.text(Field::EndTime), "14:03:05");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass is gone after the run";
}

}  // namespace
}  // namespace trelvo
