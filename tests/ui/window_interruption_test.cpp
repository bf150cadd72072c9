// The window while a run is busy: a close request is dropped and the run completes as if none had
// come; a run that a signal ends is followed by the window's close with the settings stored.
#include <gtest/gtest.h>

#include <QPushButton>
#include <string>

#include "tests/ui/window_fixture.h"

namespace trelvo {
namespace {

using testing::ExpectedBox;
using testing::WindowTest;

class WindowDuringARun : public WindowTest {
  protected:
    void SetUp() override {
        show();
        folder.write("a.txt", "Haus und Haus");
        window.setText(Field::Source, folder.file("a.txt"));
        window.setText(Field::Target, folder.file("a.txt"));
        window.setText(Field::Search, "Haus");
        window.setText(Field::Replace, "Hof");
        window.setConfirmation(1);
    }
    // What the boxes of the run do while they are open.
    void expectRunBoxes(std::function<void()> whileResultOpen, Answer overwrite) {
        ExpectedBox result{"", "fertig...", Icon::Information, Buttons::Ok, Answer::Ok, true};
        result.whileOpen = std::move(whileResultOpen);
        services.dialogs.expect(result);
        if (overwrite != Answer::Ok) {
            services.dialogs.expect({"", "Warnung", Icon::None, Buttons::YesNo, overwrite, true});
        }
    }
    void execute() {
        window.tick();
        window.tick();
        auto* button = window.findChild<QPushButton*>("CommandExecute");
        ASSERT_TRUE(button->isEnabled());
        button->click();
        services.dialogs.verify();
    }
    bool settingsHold(const std::string& line) {
        return folder.read("trelvo.ini").find(line) != std::string::npos;
    }
};

TEST_F(WindowDuringARun, CloseRequestWhileABoxIsOpenIsDroppedAndTheRunCompletes) {
    bool closed = true;
    expectRunBoxes([&] { closed = window.close(); }, Answer::Yes);
    execute();
    EXPECT_FALSE(closed);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(folder.read("a.txt"), "Hof und Hof") << "asked, answered, replaced";
    EXPECT_NE(folder.read("trelvo.log").find("|Haus| wurde durch |Hof| 2 mal ersetzt"),
              std::string::npos);
    EXPECT_EQ(folder.listing(), "a.txt trelvo.log") << "no settings were written";

    EXPECT_TRUE(window.close()) << "once the run is over, closing closes";
    EXPECT_TRUE(settingsHold("suchen=Haus"));
}

TEST_F(WindowDuringARun, RunThatASignalEndsClosesTheWindowWithTheSettingsStored) {
    expectRunBoxes([&] { services.interruption.request(); }, Answer::Ok);
    execute();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(folder.read("a.txt"), "Haus und Haus");
    EXPECT_EQ(folder.listing(), "a.txt trelvo.ini") << "no temporary file, no run record";
    EXPECT_TRUE(settingsHold("suchen=Haus"));
    EXPECT_TRUE(settingsHold("ersetzen=Hof"));
}

}  // namespace
}  // namespace trelvo
