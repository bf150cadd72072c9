#include "ui/layout/control_table.h"

#include "ui/commands/window_commands.h"

namespace trelvo {
namespace {

using K = ControlKind;
using F = ControlFont;

constexpr const char* kNone = "";

// Every control, from top to bottom.
// clang-format off
constexpr std::array kControls{
    ControlSpec{"Label1", K::Label, "Quelldatei", kNone, 120, 0, 975, 255, F::Bold},
    ControlSpec{"Label12", K::ClickableLabel, "Log's", "Logdatei ansehen", 2640, 0, 375, 255},
    ControlSpec{"Label11", K::ClickableLabel, "Editor.ini", "Editor.ini bearbeiten",
                3240, 0, 615, 255},
    ControlSpec{"Label5", K::ClickableLabel, "Info", "Info!", 4080, 0, 375, 255},
    ControlSpec{"Label7", K::ClickableLabel, "Hilfe", "Hilfe!", 4680, 0, 375, 255},
    ControlSpec{"TextQuell", K::TextBox, kNone, kNone, 120, 240, 4455, 285},
    ControlSpec{"Commandopen1", K::PictureButton, kNone, "Quelldatei öffnen",
                4560, 240, 300, 300, F::Default, Picture::OpenFolder},
    ControlSpec{"CommandEdit1", K::PictureButton, kNone, "Quelldatei editierern",
                4920, 240, 300, 315, F::Default, Picture::Edit},
    ControlSpec{"Label2", K::Label, "Zieldatei", kNone, 120, 600, 855, 255, F::Bold},
    ControlSpec{"TextZiel", K::TextBox, kNone, kNone, 120, 840, 4455, 285},
    ControlSpec{"Commandopen2", K::PictureButton, kNone, "Zieldatei öffnen",
                4560, 840, 300, 300, F::Default, Picture::OpenFolder},
    ControlSpec{"CommandEdit2", K::PictureButton, kNone, "Zieldatei editierern",
                4920, 840, 300, 300, F::Default, Picture::Edit},
    ControlSpec{"Label3", K::Label, "Suchtext", kNone, 120, 1200, 975, 255, F::Bold},
    ControlSpec{"Label4", K::Label, "Ersetzen durch...", kNone, 2760, 1200, 1575, 255, F::Bold},
    ControlSpec{"TextSuch", K::TextBox, kNone, "geben Sie hier den Suchtext ein",
                120, 1440, 2295, 285},
    ControlSpec{"CommandChange", K::Button, "<>", "austauschen", 2415, 1440, 345, 300},
    ControlSpec{"TextErsetz", K::TextBox, kNone,
                "geben Sie hier den Text ein, durch den ersetzt werden soll",
                2760, 1440, 2295, 285},
    ControlSpec{"Label10", K::Label, "Status:", kNone, 105, 1800, 495, 255},
    ControlSpec{"TextStatus", K::GreyTextBox, kNone, kNone, 720, 1800, 4335, 255},
    ControlSpec{"Label8", K::Label, "Startzeit:", kNone, 120, 2160, 615, 255},
    ControlSpec{"TextStartzeit", K::GreyTextBox, kNone, kNone, 720, 2160, 735, 255},
    ControlSpec{"Check1", K::CheckBox, "Bestätigung bei überschreiben",
                "Überschreiben der Quelldatei bestätigen?", 1680, 2160, 2535, 255},
    ControlSpec{"CommandExecute", K::Button, "Ausführen und speichern",
                "Suchen und Ersetzenvorgang einleiten und Datei speichern", 1680, 2400, 2295, 375,
                F::Bold},
    ControlSpec{"Label9", K::Label, "Endzeit:", kNone, 120, 2520, 615, 255},
    ControlSpec{"TextEndzeit", K::GreyTextBox, kNone, kNone, 720, 2520, 735, 255},
    ControlSpec{"Label6", K::ClickableLabel, kCreditCaption, kWebAddress, 4320, 2520, 975, 255,
                F::Credit},
};
// clang-format on

}  // namespace

std::span<const ControlSpec> windowControls() {
    return kControls;
}

}  // namespace trelvo
