#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "platform/interfaces/dialogs.h"
#include "platform/interfaces/interruption.h"

namespace trelvo {

// Message boxes with MessageBoxW: the four icons, OK or Yes and No (labelled in the system's
// language: "Ja" and "Nein" on a German Windows). An empty title stays empty. The line breaks
// of the program's messages (CR LF, LF CR, CR alone) are each shown as one break.
//
// Key presses that wait in the thread's queue when a box opens were typed while the program
// could not read them, most of all the Escape that asks to stop a run: its key-down would
// otherwise reach the box that asks the question and answer it. They are dropped first.
//
// Once the end of the session has been requested, nobody is there to answer: no box is shown
// any more, a Yes/No question answers No. A box that is already open when the request comes is
// ended by the window that takes the request (Win32MainWindow).
class WindowsDialogs : public Dialogs {
  public:
    // `owner` gives the window that the boxes belong to (nullptr: none, in command-line mode);
    // `interruption`, when given, is asked before each box.
    explicit WindowsDialogs(std::function<HWND()> owner = {}, Interruption* interruption = nullptr);

    Answer message(const std::string& text, const std::string& title, Icon icon,
                   Buttons buttons) override;

  private:
    std::function<HWND()> owner_;
    Interruption* interruption_;
};

// The text as MessageBoxW shows it: every one of the program's line breaks as CR LF.
std::wstring messageBoxText(const std::string& text);
// The MB_ flags of a box.
UINT messageBoxStyle(Icon icon, Buttons buttons, bool hasOwner);
// Removes the key messages waiting in this thread's queue.
void discardQueuedKeys();

}  // namespace trelvo
