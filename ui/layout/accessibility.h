#pragma once

#include <array>
#include <string>
#include <string_view>

#include "ui/layout/control_table.h"

namespace trelvo {

// What a screen reader says of each control, and how the keyboard reaches the clickable
// captions. Both windows take them from here, so that Qt's and Windows' readers speak the same
// words.

// The caption that names each text box: the label above or before it in the control table.
struct BoxCaption {
    const char* box;
    const char* label;
};
inline constexpr std::array<BoxCaption, 7> kBoxCaptions{{
    {"TextQuell", "Label1"},
    {"TextZiel", "Label2"},
    {"TextSuch", "Label3"},
    {"TextErsetz", "Label4"},
    {"TextStatus", "Label10"},
    {"TextStartzeit", "Label8"},
    {"TextEndzeit", "Label9"},
}};

// "<>" shows two symbols, which a reader spells out; it says what the button does instead.
inline constexpr const char* kSwapButtonName = "Suchtext und Ersetzungstext austauschen";

// The clickable captions take the keyboard focus after every stop of kTabOrder, in the order a
// reader of the window meets them: along the top edge from left to right, then the credit in
// the bottom right corner.
inline constexpr std::array<const char*, 5> kCaptionTabOrder{
    "Label12", "Label11", "Label5", "Label7", "Label6",
};

// The name a screen reader speaks for a control: a text box the caption of its label without
// the closing colon, a picture button the words of its tool-tip, "<>" what it does, and every
// other control its own caption. UTF-8.
std::string accessibleName(const ControlSpec& spec);
// The same for the control of the table called `name`.
std::string accessibleNameOf(std::string_view name);

}  // namespace trelvo
