/*
 * Holds the window's layout as one constant table and checks, while compiling, that its rows agree
 * with each other and with the header's lists of names. A row gives name, kind, command, caption
 * and tool-tip, then left, top, width and height in twips; a row that stops there takes the
 * default font and no picture. windowControls() hands these rows to the code that measures the
 * captions and wires the commands, so an edit to a row reaches both. A row that breaks a check
 * stops the build instead of failing when the window is constructed.
 */
#include "ui/layout/control_table.h"

#include <string_view>

#include "ui/commands/window_commands.h"

namespace trelvo {
namespace {

using K = ControlKind;
using F = ControlFont;
using C = WindowCommand;

// Fills the caption or tool-tip of a row that has none, so that the row still holds a valid
// pointer there and not null.
constexpr const char* kNone = "";

// Every control, from top to bottom.
// clang-format off
constexpr std::array kControls{
    ControlSpec{"Label1", K::Label, C::None, "Quelldatei", kNone, 120, 0, 975, 255, F::Bold},
    ControlSpec{"Label12", K::ClickableLabel, C::ViewLog, "Log's", "Logdatei ansehen",
                2640, 0, 375, 255},
    ControlSpec{"Label11", K::ClickableLabel, C::ViewEditorMap, "Editor.ini",
                "Editor.ini bearbeiten", 3240, 0, 615, 255},
    ControlSpec{"Label5", K::ClickableLabel, C::ShowInfo, "Info", "Info!", 4080, 0, 375, 255},
    ControlSpec{"Label7", K::ClickableLabel, C::ShowHelp, "Hilfe", "Hilfe!", 4680, 0, 375, 255},
    ControlSpec{"TextQuell", K::TextBox, C::None, kNone, kNone, 120, 240, 4455, 285},
    ControlSpec{"Commandopen1", K::PictureButton, C::ChooseSource, kNone, "Quelldatei öffnen",
                4560, 240, 300, 300, F::Default, Picture::OpenFolder},
    ControlSpec{"CommandEdit1", K::PictureButton, C::EditSource, kNone, "Quelldatei editierern",
                4920, 240, 300, 315, F::Default, Picture::Edit},
    ControlSpec{"Label2", K::Label, C::None, "Zieldatei", kNone, 120, 600, 855, 255, F::Bold},
    ControlSpec{"TextZiel", K::TextBox, C::None, kNone, kNone, 120, 840, 4455, 285},
    ControlSpec{"Commandopen2", K::PictureButton, C::ChooseTarget, kNone, "Zieldatei öffnen",
                4560, 840, 300, 300, F::Default, Picture::OpenFolder},
    ControlSpec{"CommandEdit2", K::PictureButton, C::EditTarget, kNone, "Zieldatei editierern",
                4920, 840, 300, 300, F::Default, Picture::Edit},
    ControlSpec{"Label3", K::Label, C::None, "Suchtext", kNone, 120, 1200, 975, 255, F::Bold},
    ControlSpec{"Label4", K::Label, C::None, "Ersetzen durch...", kNone,
                2760, 1200, 1575, 255, F::Bold},
    ControlSpec{"TextSuch", K::TextBox, C::None, kNone, "geben Sie hier den Suchtext ein",
                120, 1440, 2295, 285},
    ControlSpec{"CommandChange", K::Button, C::SwapTexts, "<>", "austauschen",
                2415, 1440, 345, 300},
    ControlSpec{"TextErsetz", K::TextBox, C::None, kNone,
                "geben Sie hier den Text ein, durch den ersetzt werden soll",
                2760, 1440, 2295, 285},
    ControlSpec{"Label10", K::Label, C::None, "Status:", kNone, 105, 1800, 495, 255},
    ControlSpec{"TextStatus", K::GreyTextBox, C::None, kNone, kNone, 720, 1800, 4335, 255},
    ControlSpec{"Label8", K::Label, C::None, "Startzeit:", kNone, 120, 2160, 615, 255},
    ControlSpec{"TextStartzeit", K::GreyTextBox, C::None, kNone, kNone, 720, 2160, 735, 255},
    ControlSpec{"Check1", K::CheckBox, C::None, "Bestätigung bei überschreiben",
                "Überschreiben der Quelldatei bestätigen?", 1680, 2160, 2535, 255},
    ControlSpec{"CommandExecute", K::Button, C::Execute, "Ausführen und speichern",
                "Suchen und Ersetzenvorgang einleiten und Datei speichern", 1680, 2400, 2295, 375,
                F::Bold},
    ControlSpec{"Label9", K::Label, C::None, "Endzeit:", kNone, 120, 2520, 615, 255},
    ControlSpec{"TextEndzeit", K::GreyTextBox, C::None, kNone, kNone, 720, 2520, 735, 255},
    ControlSpec{"Label6", K::ClickableLabel, C::OpenWebPage, kCreditCaption, kWebAddress,
                4320, 2520, 975, 255, F::Credit},
};
// clang-format on

constexpr bool isClickable(ControlKind kind) {
    // The check box is left out although it can be clicked: a click changes its state but starts
    // no command, and its row holds C::None.
    return kind == K::Button || kind == K::PictureButton || kind == K::ClickableLabel;
}

// Every button and clickable label starts a command, nothing else does, and no command belongs
// to two controls: a window that wires the commands of the table misses none and doubles none.
constexpr bool everyClickStartsItsOwnCommand() {
    // C::None is exempt from the search for duplicates, because the plain labels, the text boxes
    // and the check box all share it.
    for (std::size_t row = 0; row < kControls.size(); ++row) {
        const WindowCommand command = kControls[row].command;
        // Both sides must agree: a Button with C::None gives true != false, a TextBox with a
        // command gives false != true, and either one fails the check.
        if (isClickable(kControls[row].kind) != (command != C::None)) {
            return false;
        }
        // Starting at row + 1 compares each pair of rows once and never a row with itself, which
        // would count as a duplicate.
        for (std::size_t other = row + 1; other < kControls.size(); ++other) {
            if (command != C::None && kControls[other].command == command) {
                return false;
            }
        }
    }
    return true;
}
static_assert(everyClickStartsItsOwnCommand(),
              "a button or clickable label without a command of its own, or a command elsewhere");

// The string_view parameter makes == compare characters; two const char pointers would compare
// addresses. Case counts, so "CommandOpen1" would not match the row "Commandopen1".
constexpr bool inTheTable(std::string_view name) {
    for (const ControlSpec& spec : kControls) {
        if (name == spec.name) {
            return true;
        }
    }
    return false;
}

// The windows find the job's boxes and the Tab order by these names.
template <std::size_t count>
constexpr bool allInTheTable(const std::array<const char*, count>& names) {
    for (const char* name : names) {
        if (!inTheTable(name)) {
            return false;
        }
    }
    return true;
}
// MainWindow looks these boxes up by name and throws std::logic_error when one is absent; here a
// misspelt or renamed box fails the build instead. Only the name is checked, not the kind, so a
// box whose row becomes a Label still passes here.
static_assert(allInTheTable(kFieldBoxes), "a job field's box that the table does not hold");
// arrangeTabOrder() links each name to the one before it, so a single unknown name would make the
// window's constructor throw.
static_assert(allInTheTable(kTabOrder), "a Tab stop that the table does not hold");

}  // namespace

// The span points at the constant table itself, which lives as long as the program, so callers may
// keep the span or pointers to its rows.
std::span<const ControlSpec> windowControls() {
    return kControls;
}

}  // namespace trelvo
