#include "app/window_module/qt_boxes.h"

#include <QApplication>

#include "app/seam/failure_on_standard_error.h"

#include "platform/qt/qt_dialogs.h"
#include "platform/qt/title_bars.h"
#include "platform/qt/toolkit_translations.h"

namespace trelvo {
namespace {

class QtBoxes : public Dialogs {
  public:
    QtBoxes(char* programPath, const std::string& qtPlatform, Interruption& interruption)
        : platformName_(qtPlatform),
          arguments_{programPath, platformSwitch_.data(), platformName_.data(), nullptr},
          application_(argumentCount_, arguments_),
          dialogs_(nullptr, &interruption, titleBarsOfThisSession()) {}

    // Called from the executable, whose runtime is another one: nothing thrown here may reach
    // it (app/seam/window_module.h). A box that cannot be shown is written to standard error, as
    // the console would, and a question is answered No, as without a terminal.
    Answer message(const std::string& text, const std::string& title, Icon icon,
                   Buttons buttons) override {
        const auto show = [&] { return dialogs_.message(text, title, icon, buttons); };
        const auto onStandardError = [&](const EscapedFailure& failure) noexcept {
            writeToStandardError(title.c_str());
            writeToStandardError("\n");
            writeToStandardError(text.c_str());
            writeToStandardError("\n");
            tellOnStandardError(failure);
        };
        return lastResort(show, onStandardError,
                          buttons == Buttons::YesNo ? Answer::No : Answer::Ok);
    }

  private:
    // QApplication keeps the argument count and vector it was given for its whole life. It
    // sees the program's name and the platform found usable, as the window's does.
    std::string platformSwitch_ = "-platform";
    std::string platformName_;
    int argumentCount_ = 3;
    char* arguments_[4];
    QApplication application_;
    // The boxes' standard texts (their buttons) in the user's language, as in the window.
    ToolkitTranslations translations_;
    QtDialogs dialogs_;
};

}  // namespace

std::unique_ptr<Dialogs> openQtBoxes(char* programPath, const std::string& qtPlatform,
                                     Interruption& interruption) {
    return std::make_unique<QtBoxes>(programPath, qtPlatform, interruption);
}

}  // namespace trelvo
