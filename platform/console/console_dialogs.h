#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "platform/interfaces/dialogs.h"

namespace trelvo {

// Message boxes for a run without a display: each box is written to `output` (standard error)
// as its title on a line and then its text, one line per line break. A Yes/No question is
// answered on the terminal, and answered No when there is none, so that an unattended run
// never waits for an answer nobody can give. On the terminal "j", "ja", "y" and "yes" mean Yes,
// "n", "nein" and "no" mean No, in any case and with blanks around them; anything else is asked
// again.
class ConsoleDialogs : public Dialogs {
  public:
    // `canAsk` tells whether `input` is a terminal someone can answer on (for standard input:
    // isatty(STDIN_FILENO)). `beforeQuestion`, when given, runs before a question is read: a
    // terminal that the key state holds in raw mode is put back into line mode there.
    // `awaitAnswer`, when given, waits until a line can be read and returns false when the wait
    // was ended from outside (a signal ends the run): the question is then answered No.
    ConsoleDialogs(std::ostream& output, std::istream& input, bool canAsk,
                   std::function<void()> beforeQuestion = {},
                   std::function<bool()> awaitAnswer = {});
    // The same with streams that are made when a box first needs them, so that a run that
    // shows no box makes none.
    ConsoleDialogs(std::function<std::ostream&()> output, std::function<std::istream&()> input,
                   bool canAsk, std::function<void()> beforeQuestion = {},
                   std::function<bool()> awaitAnswer = {});

    Answer message(const std::string& text, const std::string& title, Icon icon,
                   Buttons buttons) override;

  private:
    void writeBox(const std::string& text, const std::string& title);
    Answer ask();

    std::function<std::ostream&()> output_;
    std::function<std::istream&()> input_;
    bool canAsk_;
    std::function<void()> beforeQuestion_;
    std::function<bool()> awaitAnswer_;
};

}  // namespace trelvo
