#include "app/linux/command_line_boxes.h"

#include <ostream>
#include <utility>

#include "app/linux/display_without_toolkit.h"

namespace trelvo {

CommandLineBoxes::CommandLineBoxes(Dialogs& console, WindowModuleLoader& module, char* programPath,
                                   Interruption& interruption,
                                   std::function<std::ostream&()> errors)
    : console_(console),
      module_(module),
      programPath_(programPath),
      interruption_(interruption),
      errors_(std::move(errors)) {}

CommandLineBoxes::~CommandLineBoxes() {
    if (qtBoxes_ != nullptr) {
        closeQtBoxes_(qtBoxes_);
    }
}

Answer CommandLineBoxes::message(const std::string& text, const std::string& title, Icon icon,
                                 Buttons buttons) {
    return chosen().message(text, title, icon, buttons);
}

Dialogs& CommandLineBoxes::chosen() {
    if (!decided_) {
        decided_ = true;
        if (chooseDisplayWithoutToolkit().platform) {
            openQtBoxes();
        }
    }
    return qtBoxes_ != nullptr ? *qtBoxes_ : console_;
}

void CommandLineBoxes::openQtBoxes() {
    const WindowModuleTable* table = module_.table();
    if (table == nullptr) {
        errors_() << "trelvo: Die Meldung kann nicht als Fenster gezeigt werden, sie folgt hier: "
                  << module_.failure() << ".\n";
        return;
    }
    // A display that answers but that Qt cannot use (its plugin missing) is no display, as at
    // the start of window mode: the boxes then go to the console without a word.
    std::string whyNot;
    qtBoxes_ = table->openBoxes({programPath_, interruption_}, whyNot);
    closeQtBoxes_ = table->closeBoxes;
}

}  // namespace trelvo
