#pragma once

#include <windows.h>

#include <string>

#include "ui/layout/control_table.h"
#include "ui/win32/win32_accessible_object.h"

namespace trelvo {

// What the readers call the action of a clickable label: a button's, a link's.
inline constexpr const wchar_t* kPressAction = L"Drücken";
inline constexpr const wchar_t* kJumpAction = L"Springen";

// What a screen reader is told of the control of `spec` beyond what its kind gives:
//   picture button  the words of its tool-tip, and a button's role
//   "<>"            what it does, and a button's role
//   clickable label a link where it opens a web page, a button where it starts a command of
//                   the program, with the action of either; `click` carries the action out
// Nothing for the other controls: a caption of their own names the buttons and the check box,
// and a text box is named by nameTextBox().
AccessibleTraits accessibleTraitsOf(const ControlSpec& spec, std::function<void()> click);

// Names the text box `name` by its caption as the system names a text box in a dialog: from the
// static text right before it in the order of the window's children. The captions on the
// screen cannot stand there (the Tab order puts the boxes first, and each caption would cover
// the edge of its box), so an invisible one with the caption's words, without its colon, does:
// the box keeps the system's own accessible object, with its text and caret, on every reader's
// path. False when the label cannot be created.
bool nameTextBox(HWND box, std::string_view name);

}  // namespace trelvo
