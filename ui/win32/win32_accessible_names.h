#pragma once

#include <windows.h>

#include <string>

#include "ui/layout/control_table.h"
#include "ui/win32/win32_accessible_object.h"

namespace trelvo {

// The name a screen reader speaks for "<>", whose caption is two symbols.
inline constexpr const char* kSwapButtonName = "Suchtext und Ersetzungstext austauschen";
// What the readers call the action of a clickable label: a button's, a link's.
inline constexpr const wchar_t* kPressAction = L"Drücken";
inline constexpr const wchar_t* kJumpAction = L"Springen";

// What a screen reader is told of the control of `spec` beyond what its kind gives:
//   text box        the caption of its label, without the colon
//   picture button  the words of its tool-tip, and a button's role
//   "<>"            what it does, and a button's role
//   clickable label a link where it opens a web page, a button where it starts a command of
//                   the program, with the action of either; `click` carries the action out
// Nothing for the other controls, whose own caption is their name.
AccessibleTraits accessibleTraitsOf(const ControlSpec& spec, std::function<void()> click);

// The caption a text box's name comes from, without a colon; empty for any other control.
std::string captionOfBox(std::string_view box);

}  // namespace trelvo
