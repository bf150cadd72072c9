#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/interfaces/dialogs.h"

namespace trelvo::testing {

struct ExpectedBox {
    std::string text;
    std::string title;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    Answer answer = Answer::Ok;
    // For a box whose text the test checks itself, through shown().
    bool anyText = false;
    // What happens while the box is open: a signal arrives, another program writes a file.
    std::function<void()> whileOpen = {};
};

// A strict stand-in for the message boxes: a test queues every box it expects, with its
// answer. An unexpected box or one that differs fails the test; verify() fails on an unused one.
class ScriptedDialogs : public Dialogs {
  public:
    ~ScriptedDialogs() override;
    void expect(ExpectedBox box) { expected_.push_back(std::move(box)); }
    Answer message(const std::string& text, const std::string& title, Icon icon,
                   Buttons buttons) override;
    // Fails the current test for every box that was expected but not shown.
    void verify();
    const std::vector<ExpectedBox>& shown() const { return shown_; }

  private:
    std::deque<ExpectedBox> expected_;
    std::vector<ExpectedBox> shown_;
    bool verified_ = false;
};

}  // namespace trelvo::testing
