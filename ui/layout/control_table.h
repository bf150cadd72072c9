#pragma once

#include <array>
#include <span>

#include "ui/commands/window_command.h"

namespace trelvo {

// The window as it was designed: every control with its name, kind, the command a click starts,
// caption, tool-tip, place and size in twips and its font. The Qt window on Linux and the Win32
// window on Windows are both drawn from this table, so that a caption or a position is written
// once.

enum class ControlKind {
    Label,
    ClickableLabel,
    TextBox,
    GreyTextBox,  // a display field: editable, but drawn on the button face colour
    Button,
    PictureButton,
    CheckBox,
};

// Default: the window's own font; Bold: the same, bold; Credit: a bold, underlined, blue face.
enum class ControlFont { Default, Bold, Credit };
enum class Picture { None, OpenFolder, Edit };

struct ControlSpec {
    const char* name;
    ControlKind kind;
    // Set exactly for the buttons and the clickable labels; each command has one control.
    WindowCommand command;
    const char* caption;
    const char* toolTip;
    int left;
    int top;
    int width;
    int height;
    ControlFont font = ControlFont::Default;
    Picture picture = Picture::None;
};

// The window was laid out in twips, 15 to a pixel at 96 dpi.
inline constexpr int kTwipsPerPixel = 15;
constexpr int pixelsOf(int twips) {
    return twips / kTwipsPerPixel;
}

// The client area in twips: 5310 x 2895 (354 x 193 pixels at 96 dpi).
inline constexpr int kClientWidthTwips = 5310;
inline constexpr int kClientHeightTwips = 2895;

// The window's font: "MS Sans Serif" 8.25 pt, and the faces that stand in for it where it is
// missing, in the order they are tried; the credit label's face likewise.
inline constexpr double kControlFontPoints = 8.25;
inline constexpr std::array<const char*, 3> kWindowFontFaces{"MS Sans Serif", "Arial",
                                                             "Liberation Sans"};
inline constexpr std::array<const char*, 3> kCreditFontFaces{"Arial", "Liberation Sans",
                                                             "MS Sans Serif"};
// The credit label's text colour: blue, as a link.
inline constexpr unsigned char kCreditRed = 0, kCreditGreen = 0, kCreditBlue = 255;

// Every control, from top to bottom.
std::span<const ControlSpec> windowControls();

// The text boxes of the job fields, in the order of `Field` (core/job_fields.h).
inline constexpr std::array<const char*, 7> kFieldBoxes{
    "TextQuell", "TextZiel", "TextSuch", "TextErsetz", "TextStatus", "TextStartzeit", "TextEndzeit",
};

// The order in which Tab moves the focus; the first one has the focus when the window opens.
inline constexpr std::array<const char*, 14> kTabOrder{
    "TextQuell",  "Commandopen1",   "TextZiel",    "Commandopen2",  "TextSuch",
    "TextErsetz", "CommandExecute", "TextStatus",  "CommandEdit1",  "CommandEdit2",
    "Check1",     "TextStartzeit",  "TextEndzeit", "CommandChange",
};

// Picture sizes in pixels at 96 dpi.
inline constexpr int kWindowIconSize = 32;
inline constexpr int kOpenFolderWidth = 16, kOpenFolderHeight = 13;
inline constexpr int kEditPictureSize = 18;

}  // namespace trelvo
