#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace trelvo {

// What a screen reader is told of a control beyond what the system's own description of its
// kind gives: a name where the control shows none, or only symbols; for a clickable label, the
// role and the action of a button or a link. Empty or 0: the system's own.
struct AccessibleTraits {
    std::wstring name;
    LONG role = 0;
    std::wstring defaultAction;
    // Runs for the reader's "default action" (accDoDefaultAction). It must return at once: the
    // reader waits for it, and a box it opened would hold the reader up.
    std::function<void()> doDefaultAction;
};

// From now on the control answers a reader's question for its accessible object (WM_GETOBJECT)
// with the system's standard object of its kind, changed by `traits`. The traits live as long as
// the control.
void describeToScreenReaders(HWND control, AccessibleTraits traits);

}  // namespace trelvo
