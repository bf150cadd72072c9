#include "platform/windows/windows_dialogs.h"

#include <utility>
#include <vector>

#include "platform/console/message_lines.h"
#include "platform/windows/wide_text.h"

namespace trelvo {
namespace {

UINT iconStyle(Icon icon) {
    switch (icon) {
        case Icon::Critical:
            return MB_ICONERROR;
        case Icon::Exclamation:
            return MB_ICONWARNING;
        case Icon::Information:
            return MB_ICONINFORMATION;
        case Icon::None:
            break;
    }
    return 0;
}

}  // namespace

std::wstring messageBoxText(const std::string& text) {
    const std::vector<std::string> lines = splitMessageLines(text);
    std::string joined = lines.front();
    for (std::size_t i = 1; i < lines.size(); ++i) {
        joined += "\r\n" + lines[i];
    }
    return widen(joined);
}

UINT messageBoxStyle(Icon icon, Buttons buttons, bool hasOwner) {
    UINT style = iconStyle(icon) | (buttons == Buttons::YesNo ? MB_YESNO : MB_OK);
    // Without a window of its own (command-line mode) the box is the program's only window: it
    // comes to the front and holds every window of the thread until it is answered.
    if (!hasOwner) {
        style |= MB_TASKMODAL | MB_SETFOREGROUND;
    }
    return style;
}

void discardQueuedKeys() {
    MSG message;
    while (PeekMessageW(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    }
}

WindowsDialogs::WindowsDialogs(std::function<HWND()> owner, Interruption* interruption)
    : owner_(std::move(owner)), interruption_(interruption) {}

Answer WindowsDialogs::message(const std::string& text, const std::string& title, Icon icon,
                               Buttons buttons) {
    discardQueuedKeys();
    // Asked after the keys are dropped: dropping them delivers the messages sent meanwhile, the
    // end of the session among them.
    if (interruption_ != nullptr && interruption_->requested()) {
        return buttons == Buttons::Ok ? Answer::Ok : Answer::No;
    }
    const HWND owner = owner_ ? owner_() : nullptr;
    const int chosen = MessageBoxW(owner, messageBoxText(text).c_str(), widen(title).c_str(),
                                   messageBoxStyle(icon, buttons, owner != nullptr));
    if (buttons == Buttons::Ok) {
        return Answer::Ok;
    }
    // A box that could not be shown (0) answers as a closed one would: No, the answer that
    // changes nothing.
    return chosen == IDYES ? Answer::Yes : Answer::No;
}

}  // namespace trelvo
