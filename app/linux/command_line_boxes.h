#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "app/linux/window_module_loader.h"
#include "platform/interfaces/dialogs.h"
#include "platform/interfaces/interruption.h"

namespace trelvo {

// The message boxes of a command-line run. The first box decides where they all go: to the
// window module's Qt dialogs when a display can show them, else to `console` (standard error,
// questions on the terminal). Only then is the module loaded, so that a run that shows no box
// never loads it. A module that cannot be loaded is reported on `errors` (the stream is made
// then), and the boxes go to the console, so that the run still ends with its own status.
class CommandLineBoxes : public Dialogs {
  public:
    CommandLineBoxes(Dialogs& console, WindowModuleLoader& module, char* programPath,
                     Interruption& interruption, std::function<std::ostream&()> errors);
    ~CommandLineBoxes() override;
    CommandLineBoxes(const CommandLineBoxes&) = delete;
    CommandLineBoxes& operator=(const CommandLineBoxes&) = delete;

    Answer message(const std::string& text, const std::string& title, Icon icon,
                   Buttons buttons) override;

  private:
    Dialogs& chosen();
    void openQtBoxes();

    Dialogs& console_;
    WindowModuleLoader& module_;
    char* programPath_;
    Interruption& interruption_;
    std::function<std::ostream&()> errors_;
    bool decided_ = false;
    Dialogs* qtBoxes_ = nullptr;
    void (*closeQtBoxes_)(Dialogs*) = nullptr;
};

}  // namespace trelvo
