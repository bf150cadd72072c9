#pragma once

#include <string>

#include "platform/interfaces/dialogs.h"
#include "platform/interfaces/interruption.h"
#include "platform/qt/title_bars.h"

class QWidget;

namespace trelvo {

// The text of a message box as Qt shows it: every line break of the program's messages
// (CR LF, LF CR, CR alone, LF alone) becomes one "\n".
std::string messageBoxText(const std::string& text);

// Message boxes as Qt dialogs. They need a QApplication but no running event loop, so that
// start-up can show them before the window exists, and a command-line run with a display can
// show them while the window stays hidden.
class QtDialogs : public Dialogs {
  public:
    // `parent`, when given, is the window the boxes are centred on. `interruption`, when given,
    // ends an open box as soon as it is requested (a signal during a run): nobody may be left
    // waiting on a program that is to end. `titleBars` tells who draws the boxes' title bars.
    explicit QtDialogs(QWidget* parent = nullptr, Interruption* interruption = nullptr,
                       TitleBars titleBars = TitleBars::WindowSystem);

    // Escape, or closing a Yes/No box, answers No; so does a box that an interruption ended.
    Answer message(const std::string& text, const std::string& title, Icon icon,
                   Buttons buttons) override;

  private:
    QWidget* parent_;
    Interruption* interruption_;
    TitleBars titleBars_;
};

}  // namespace trelvo
