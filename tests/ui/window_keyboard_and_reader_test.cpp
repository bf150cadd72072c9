// What a screen reader learns of the window's controls through Qt's accessibility, and the
// clickable captions driven by the keyboard.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <string>
#include <vector>

#include "tests/ui/window_fixture.h"

namespace trelvo {
namespace {

using testing::RecordingStarter;
using testing::WindowTest;

// The interface belongs to Qt's accessibility cache and must not be deleted by the caller. A
// missing one is reported with EXPECT, since ASSERT cannot be used in a function that returns a
// value; callers that go on to use the result have to check it.
QAccessibleInterface* readerView(QWidget* control) {
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(control);
    EXPECT_NE(view, nullptr) << control->objectName().toStdString();
    return view;
}

// One row of the table below: the control's object name, then the role and the name a reader is
// told for it.
struct NamedControl {
    const char* control;
    QAccessible::Role role;
    const char* name;
};

TEST_F(WindowTest, EveryControlTellsAReaderWhatItIs) {
    // The spoken names stand apart from what is drawn. CommandChange shows "<>" but is announced
    // as the exchange of the two texts, the picture buttons have no caption at all, and the text
    // boxes are empty yet carry a name. Clickable captions report themselves as links, not as
    // plain text.
    const std::vector<NamedControl> cases{
        {"TextQuell", QAccessible::EditableText, "Quelldatei"},
        {"TextZiel", QAccessible::EditableText, "Zieldatei"},
        {"TextSuch", QAccessible::EditableText, "Suchtext"},
        {"TextErsetz", QAccessible::EditableText, "Ersetzen durch..."},
        {"TextStatus", QAccessible::EditableText, "Status"},
        {"TextStartzeit", QAccessible::EditableText, "Startzeit"},
        {"TextEndzeit", QAccessible::EditableText, "Endzeit"},
        {"Check1", QAccessible::CheckBox, "Bestätigung bei überschreiben"},
        {"Commandopen1", QAccessible::Button, "Quelldatei öffnen"},
        {"CommandEdit1", QAccessible::Button, "Quelldatei editierern"},
        {"Commandopen2", QAccessible::Button, "Zieldatei öffnen"},
        {"CommandEdit2", QAccessible::Button, "Zieldatei editierern"},
        {"CommandChange", QAccessible::Button, "Suchtext und Ersetzungstext austauschen"},
        {"CommandExecute", QAccessible::Button, "Ausführen und speichern"},
        {"Label12", QAccessible::Link, "Log's"},
        {"Label11", QAccessible::Link, "Editor.ini"},
        {"Label5", QAccessible::Link, "Info"},
        {"Label7", QAccessible::Link, "Hilfe"},
        {"Label6", QAccessible::Link, "trelvo-Team"},
    };
    for (const NamedControl& named : cases) {
        QAccessibleInterface* view = readerView(control(named.control));
        // Stops here on a missing interface, because the next lines dereference it.
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->role(), named.role) << named.control;
        EXPECT_EQ(view->text(QAccessible::Name).toStdString(), named.name) << named.control;
    }
    // The tool-tip stays what it was, the description a reader offers on request.
    EXPECT_EQ(readerView(control("TextSuch"))->text(QAccessible::Description).toStdString(),
              "geben Sie hier den Suchtext ein");
    EXPECT_EQ(readerView(control("Label7"))->text(QAccessible::Description).toStdString(),
              "Hilfe!");
}

// The reader's request returns before the box opens: the box's own event loop would hold the
// answer back until the user closed it.
TEST_F(WindowTest, ACaptionPressedByAReaderStartsItsCommandOnceTheRequestIsAnswered) {
    // Label5 is used because its command opens a box, which makes the moment of the start visible
    // in the list of shown boxes.
    QAccessibleActionInterface* actions = readerView(control("Label5"))->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // Scripted before the request, although the box opens later, inside processEvents().
    services.dialogs.expect({"", "INFO:", Icon::Information, Buttons::Ok, Answer::Ok, true});
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(services.dialogs.shown().empty());
    // Runs the command that doAction() left in the event queue: no box has been shown before this
    // line, exactly one after it.
    QApplication::processEvents();
    EXPECT_EQ(services.dialogs.shown().size(), 1u);
}

// One key press on a caption. The flag starts says whether its command must run; name serves the
// failure message.
struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    bool autoRepeat;
    bool starts;
};

TEST_F(WindowTest, SpaceAndReturnOnACaptionStartItsCommandOnce) {
    // The keypad modifier comes with the keypad's Enter and must not block it, while Ctrl turns
    // Return into a different key. A repeating Space is refused so that holding the key down does
    // not start the program again and again.
    const std::vector<KeyCase> cases{
        {"Space", Qt::Key_Space, Qt::NoModifier, false, true},
        {"Return", Qt::Key_Return, Qt::NoModifier, false, true},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, false, true},
        {"a held Space repeating", Qt::Key_Space, Qt::NoModifier, true, false},
        {"ctrl+Return", Qt::Key_Return, Qt::ControlModifier, false, false},
        {"a letter", Qt::Key_L, Qt::NoModifier, false, false},
    };
    for (const KeyCase& keyCase : cases) {
        services.programs.starts.clear();
        // The event is sent straight to the caption, so the test needs neither a shown window nor
        // the keyboard focus.
        QKeyEvent press(QEvent::KeyPress, keyCase.key, keyCase.modifiers, QString(),
                        keyCase.autoRepeat);
        QApplication::sendEvent(control("Label12"), &press);
        // A row that must not start anything expects an empty list, so a start of any program
        // fails it.
        const std::vector<RecordingStarter::Start> expected =
            keyCase.starts
                ? std::vector<RecordingStarter::Start>{{"notepad.exe", folder.file("trelvo.log")}}
                : std::vector<RecordingStarter::Start>{};
        EXPECT_EQ(services.programs.starts, expected) << keyCase.name;
    }
}

// A caption is reached by Tab, like a link; a click starts its command and leaves the focus in
// the field where the user was typing.
TEST_F(WindowTest, AClickOnACaptionLeavesTheFocusWhereItWas) {
    // Without a shown and active window QApplication::focusWidget() would not report the field
    // that setFocus() chose.
    show();
    control("TextSuch")->setFocus();
    testing::click(control("Label12"));
    // Proves that the click arrived; otherwise an unmoved focus could just mean that the caption
    // was missed.
    EXPECT_EQ(services.programs.starts.size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), control("TextSuch"));
}

}  // namespace
}  // namespace trelvo
