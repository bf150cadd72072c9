/*
 * Checks each message box against the front of a queue of expected boxes and returns that box's
 * answer. Boxes left in the queue fail the test in verify(), which the destructor calls if the
 * test has not.
 */
#include "tests/support/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace trelvo::testing {

ScriptedDialogs::~ScriptedDialogs() {
    if (!verified_) {
        verify();
    }
}

Answer ScriptedDialogs::message(const std::string& text, const std::string& title, Icon icon,
                                Buttons buttons) {
    // The Ok stored here is not the answer given; shown() is for text, title, icon and buttons.
    shown_.push_back({text, title, icon, buttons, Answer::Ok});
    if (expected_.empty()) {
        ADD_FAILURE() << "unexpected message box \"" << title << "\": " << text;
        return buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
    }
    // Copied and removed first, so that whileOpen may itself queue or open boxes.
    const ExpectedBox box = expected_.front();
    expected_.pop_front();
    if (!box.anyText) {
        EXPECT_EQ(box.text, text) << "message box \"" << title << "\"";
    }
    EXPECT_EQ(box.title, title);
    EXPECT_EQ(static_cast<int>(box.icon), static_cast<int>(icon)) << "icon of " << title;
    EXPECT_EQ(static_cast<int>(box.buttons), static_cast<int>(buttons)) << "buttons of " << title;
    if (box.whileOpen) {
        box.whileOpen();
    }
    return box.answer;
}

void ScriptedDialogs::verify() {
    verified_ = true;
    for (const auto& box : expected_) {
        ADD_FAILURE() << "expected message box \"" << box.title << "\" was not shown: " << box.text;
    }
    expected_.clear();
}

}  // namespace trelvo::testing
