/*
 * Compares the newly built window with two tables: kControls for the kind, caption, tool-tip,
 * place and look of its controls, and kTabOrder for the way the keyboard takes through them. Small
 * helpers turn a live widget into the terms of the tables, so a failure names the control and the
 * property that differ. Most tests read the window without showing it; those about its place on
 * the screen and the moving focus show it first, since both are settled then. A new control needs
 * a row in kControls and, if Tab is to reach it, a place in kTabOrder, or the tests for
 * completeness fail.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <string>
#include <vector>

#include "tests/ui/window_fixture.h"
#include "ui/commands/window_commands.h"
#include "ui/qt/clickable_label.h"

namespace trelvo {
namespace {

using testing::WindowTest;

// What kindOf() tells apart. ClickableLabel and PictureButton are separate from Label and Button
// because they differ in class or in having an icon, not in how their geometry is checked.
enum class Kind { Label, ClickableLabel, TextBox, Button, PictureButton, CheckBox };
// What expectLook() checks: Plain is the window's own font and the usual text colour, Bold a bold
// 8.25 pt face, Credit the same size in bold, underlined and blue.
enum class Look { Plain, Bold, Credit };

// One row of kControls. The caption of a text box is its content, which is empty in a new window.
// The look stands last with a default, so rows for plain controls can leave it out.
struct ExpectedControl {
    const char* name;
    Kind kind;
    std::string caption;
    std::string toolTip;
    QRect pixels;  // left, top, width, height
    Look look = Look::Plain;
};

// The window's controls as its users know them, in pixels of a 96 dpi display.
const std::vector<ExpectedControl> kControls{
    {"Label1", Kind::Label, "Quelldatei", "", {8, 0, 65, 17}, Look::Bold},
    {"Label12", Kind::ClickableLabel, "Log's", "Logdatei ansehen", {176, 0, 25, 17}},
    {"Label11", Kind::ClickableLabel, "Editor.ini", "Editor.ini bearbeiten", {216, 0, 41, 17}},
    {"Label5", Kind::ClickableLabel, "Info", "Info!", {272, 0, 25, 17}},
    {"Label7", Kind::ClickableLabel, "Hilfe", "Hilfe!", {312, 0, 25, 17}},
    {"TextQuell", Kind::TextBox, "", "", {8, 16, 297, 19}},
    {"Commandopen1", Kind::PictureButton, "", "Quelldatei öffnen", {304, 16, 20, 20}},
    {"CommandEdit1", Kind::PictureButton, "", "Quelldatei editierern", {328, 16, 20, 21}},
    {"Label2", Kind::Label, "Zieldatei", "", {8, 40, 57, 17}, Look::Bold},
    {"TextZiel", Kind::TextBox, "", "", {8, 56, 297, 19}},
    {"Commandopen2", Kind::PictureButton, "", "Zieldatei öffnen", {304, 56, 20, 20}},
    {"CommandEdit2", Kind::PictureButton, "", "Zieldatei editierern", {328, 56, 20, 20}},
    {"Label3", Kind::Label, "Suchtext", "", {8, 80, 65, 17}, Look::Bold},
    {"Label4", Kind::Label, "Ersetzen durch...", "", {184, 80, 105, 17}, Look::Bold},
    {"TextSuch", Kind::TextBox, "", "geben Sie hier den Suchtext ein", {8, 96, 153, 19}},
    {"CommandChange", Kind::Button, "<>", "austauschen", {161, 96, 23, 20}},
    {"TextErsetz",
     Kind::TextBox,
     "",
     "geben Sie hier den Text ein, durch den ersetzt werden soll",
     {184, 96, 153, 19}},
    {"Label10", Kind::Label, "Status:", "", {7, 120, 33, 17}},
    {"TextStatus", Kind::TextBox, "", "", {48, 120, 289, 17}},
    {"Label8", Kind::Label, "Startzeit:", "", {8, 144, 41, 17}},
    {"TextStartzeit", Kind::TextBox, "", "", {48, 144, 49, 17}},
    {"Check1",
     Kind::CheckBox,
     "Bestätigung bei überschreiben",
     "Überschreiben der Quelldatei bestätigen?",
     {112, 144, 169, 17}},
    {"CommandExecute",
     Kind::Button,
     "Ausführen und speichern",
     "Suchen und Ersetzenvorgang einleiten und Datei speichern",
     {112, 160, 153, 25},
     Look::Bold},
    {"Label9", Kind::Label, "Endzeit:", "", {8, 168, 41, 17}},
    {"TextEndzeit", Kind::TextBox, "", "", {48, 168, 49, 17}},
    {"Label6", Kind::ClickableLabel, kCreditCaption, kWebAddress, {288, 168, 65, 17}, Look::Credit},
};

// ClickableLabel has to be asked for before QLabel: it is a QLabel too, and the other order would
// report it as a plain label.
Kind kindOf(QWidget* control) {
    if (qobject_cast<ClickableLabel*>(control)) {
        return Kind::ClickableLabel;
    }
    if (qobject_cast<QLabel*>(control)) {
        return Kind::Label;
    }
    if (qobject_cast<QLineEdit*>(control)) {
        return Kind::TextBox;
    }
    if (qobject_cast<QCheckBox*>(control)) {
        return Kind::CheckBox;
    }
    auto* button = qobject_cast<QPushButton*>(control);
    EXPECT_NE(button, nullptr) << "unknown kind of control";
    // A push button with an icon counts as a picture button. An unknown widget has been reported
    // above and comes back as Button, so the null pointer is not used.
    return button != nullptr && !button->icon().isNull() ? Kind::PictureButton : Kind::Button;
}

// Reads the text shown by whichever class the control is. QAbstractButton covers push buttons and
// the check box in one step; "?" is no caption in the table, so a control of another class fails
// the comparison.
std::string captionOf(QWidget* control) {
    if (auto* label = qobject_cast<QLabel*>(control)) {
        return label->text().toStdString();
    }
    if (auto* box = qobject_cast<QLineEdit*>(control)) {
        return box->text().toStdString();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        return button->text().toStdString();
    }
    return "?";
}

// A face the window asks for must be one that is there, or Qt silently draws another.
void expectInstalledFace(const QFont& font, const QStringList& preferred, const char* name) {
    // QFont holds the family asked for, QFontInfo the one really drawn. They differ when Qt has
    // put in a substitute.
    EXPECT_EQ(QFontInfo(font).family(), font.family()) << name << ": a face that is installed";
    const QStringList installed = QFontDatabase::families();
    // The first preferred family that is installed must be the one in use. With Arial but no MS
    // Sans Serif, the first round passes over the missing face and the second demands Arial. If
    // none is installed, the check above is all that applies.
    for (const QString& family : preferred) {
        if (installed.contains(family, Qt::CaseInsensitive)) {
            EXPECT_EQ(font.family(), family) << name;
            return;
        }
    }
}

void expectLook(QWidget* control, Look look, const char* name) {
    const QFont font = control->font();
    const QColor text = control->palette().color(QPalette::WindowText);
    if (look == Look::Plain) {
        // A caption beside its box may set its letters a fraction of a pixel closer, to keep
        // clear of the box's frame (window_at_scale_test.cpp); face and size stay the window's.
        const QFont windowFont = control->window()->font();
        // The copy gets the window's letter spacing, so the comparison covers everything else
        // about the font and leaves the spacing to the check below.
        QFont face = font;
        face.setLetterSpacing(windowFont.letterSpacingType(), windowFont.letterSpacing());
        EXPECT_EQ(face, windowFont) << name << ": the window's font";
        // Absolute spacing is measured in pixels, so the limit of a quarter pixel makes sense for
        // it alone; the default spacing is a percentage.
        if (font.letterSpacingType() == QFont::AbsoluteSpacing) {
            EXPECT_GE(font.letterSpacing(), -0.25) << name << ": letters kept apart";
        }
        EXPECT_EQ(text, QApplication::palette(control).color(QPalette::WindowText)) << name;
        return;
    }
    EXPECT_TRUE(font.bold()) << name;
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 8.25) << name;
    // Tested both ways: a credit caption must be underlined and a bold one must not be.
    EXPECT_EQ(font.underline(), look == Look::Credit) << name;
    if (look == Look::Bold) {
        expectInstalledFace(font, {"MS Sans Serif", "Arial"}, name);
    } else {
        expectInstalledFace(font, {"Arial"}, name);
        EXPECT_EQ(text, QColor(0, 0, 255)) << name << ": pure blue";
    }
}

TEST_F(WindowTest, EveryControlHasItsKindCaptionToolTipPlaceAndLook) {
    for (const ExpectedControl& expected : kControls) {
        QWidget* actual = control(expected.name);
        // Ends the test at the first missing control, since the helpers below would use the null
        // pointer.
        ASSERT_NE(actual, nullptr);
        EXPECT_EQ(kindOf(actual), expected.kind) << expected.name;
        EXPECT_EQ(captionOf(actual), expected.caption) << expected.name;
        EXPECT_EQ(actual->toolTip().toStdString(), expected.toolTip) << expected.name;
        // geometry() is relative to the parent, so the place can be compared without showing or
        // positioning the window.
        EXPECT_EQ(actual->geometry(), expected.pixels) << expected.name;
        expectLook(actual, expected.look, expected.name);
    }
}

TEST_F(WindowTest, WindowFontIsTheRegularFaceTheLayoutWasMadeFor) {
    const QFont font = window.font();
    EXPECT_FALSE(font.bold());
    EXPECT_FALSE(font.underline());
    // The design's 8.25 pt, or a little less for a stand-in face wider than the design's, so
    // that every caption fits its box (window_captions_test.cpp).
    EXPECT_LE(font.pointSizeF(), 8.25);
    // The lower bound keeps the reduction for a wide face within limits: 7.5 pt passes, 6.9 pt
    // does not.
    EXPECT_GE(font.pointSizeF(), 7.0);
    expectInstalledFace(font, {"MS Sans Serif", "Arial"}, "window");
}

TEST_F(WindowTest, TheWindowHoldsNoOtherControls) {
    std::vector<std::string> actual;
    // Direct children suffice and are needed: a control may hold inner widgets of its own, and a
    // recursive search would list those as well.
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        actual.push_back(child->objectName().toStdString());
    }
    std::vector<std::string> expected;
    for (const ExpectedControl& control : kControls) {
        expected.push_back(control.name);
    }
    // The children come in the window's order and the rows in the table's, so both are sorted
    // before comparing. As names are kept and not merged, a doubled or unnamed child also shows up
    // as a difference.
    std::ranges::sort(actual);
    std::ranges::sort(expected);
    EXPECT_EQ(actual, expected);
}

TEST_F(WindowTest, LabelsAreLeftAlignedPlainText) {
    // This search is recursive and by base class, so it takes in the clickable captions too.
    for (QLabel* label : window.findChildren<QLabel*>()) {
        EXPECT_TRUE(label->alignment() & Qt::AlignLeft) << label->objectName().toStdString();
        // With plain text Qt shows a caption as written and does not examine it for markup.
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
    }
}

TEST_F(WindowTest, FixedSizeWithoutMaximizeButton) {
    // Equal minimum and maximum sizes are what keeps the user from resizing. The controls fit
    // inside: the rightmost edge in the table is 288 + 65 = 353 and the lowest 160 + 25 = 185.
    EXPECT_EQ(window.size(), QSize(354, 193));
    EXPECT_EQ(window.minimumSize(), QSize(354, 193));
    EXPECT_EQ(window.maximumSize(), QSize(354, 193));
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
}

TEST_F(WindowTest, FirstShownInTheCentreOfTheScreen) {
    show();
    // frameGeometry() includes the title bar and borders, and availableGeometry() leaves out space
    // such as a task bar, so the whole framed window is centred on the usable area.
    const QPoint offset =
        window.frameGeometry().center() - window.screen()->availableGeometry().center();
    // One pixel is allowed because whole-number centres get rounded. An offset of (1, 0) has
    // length 1 and passes; (1, 1) has length 2 and fails.
    EXPECT_LE(offset.manhattanLength(), 1) << offset.x() << ", " << offset.y();
}

// A picture that is there and has something drawn on it.
void expectPicture(const QIcon& icon, QSize size, const char* name) {
    // ASSERT leaves this helper alone; the calling test goes on with its next picture.
    ASSERT_FALSE(icon.isNull()) << name;
    const QImage image = icon.pixmap(size).toImage();
    // An icon may hand out a smaller pixmap than asked for, which this comparison catches.
    EXPECT_EQ(image.size(), size) << name;
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Counts pixels that are not fully transparent.
            drawn += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        }
    }
    // More than a quarter of the area must be drawn. For 16 x 13 that is more than 208 / 4 = 52
    // pixels, for 18 x 18 more than 81, for 32 x 32 more than 256.
    EXPECT_GT(drawn, size.width() * size.height() / 4) << name << ": pixels drawn";
}

TEST_F(WindowTest, IconAndButtonPicturesInTheirSizes) {
    EXPECT_TRUE(window.windowIcon().availableSizes().contains(QSize(32, 32)));
    expectPicture(window.windowIcon(), {32, 32}, "window icon");
    const std::vector<std::pair<const char*, QSize>> pictures{
        {"Commandopen1", {16, 13}},
        {"Commandopen2", {16, 13}},
        {"CommandEdit1", {18, 18}},
        {"CommandEdit2", {18, 18}},
    };
    for (const auto& [name, size] : pictures) {
        auto* button = control<QPushButton>(name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->iconSize(), size) << name;
        // The icon must hold a picture of this very size, so that it is shown without scaling.
        EXPECT_TRUE(button->icon().availableSizes().contains(size)) << name;
        expectPicture(button->icon(), size, name);
    }
}

TEST_F(WindowTest, GreyDisplayFieldsAreDrawnOnTheButtonFaceAndStayEditable) {
    auto* source = control<QLineEdit>("TextQuell");
    ASSERT_NE(source, nullptr);
    // Compares the colours on an ordinary text box. If the style painted both alike, the check in
    // the loop would pass without any field being grey.
    ASSERT_NE(source->palette().color(QPalette::Base), source->palette().color(QPalette::Button))
        << "the style must tell the two colours apart for this test to mean anything";
    for (const char* name : {"TextStatus", "TextStartzeit", "TextEndzeit"}) {
        auto* box = control<QLineEdit>(name);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->palette().color(QPalette::Base), box->palette().color(QPalette::Button))
            << name;
        // The grey ground suggests a field that cannot be changed, so this pins down that typing
        // is still possible.
        EXPECT_FALSE(box->isReadOnly()) << name;
    }
}

TEST_F(WindowTest, InitialStateOfTheButtonsFlagsAndTimer) {
    EXPECT_TRUE(control<QCheckBox>("Check1")->isChecked());
    EXPECT_EQ(window.confirmation(), 1);
    // No tick has happened yet, and the tests of a run call tick() before they find this button
    // enabled.
    EXPECT_FALSE(control("CommandExecute")->isEnabled());
    // A property that was never set would read as an empty string, so this also proves that the
    // value is there.
    EXPECT_EQ(control("TextQuell")->property("Tag").toString(), "0");
    EXPECT_EQ(control("TextZiel")->property("Tag").toString(), "0");
    auto* timer = window.findChild<QTimer*>("Timer1");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 250);
    EXPECT_FALSE(timer->isActive()) << "start-up enables the timer, not the window";
    window.enableTimer();
    EXPECT_TRUE(timer->isActive());
    // The timer repeats at its 250 ms interval, four times a second, until it is stopped.
    EXPECT_FALSE(timer->isSingleShot());
}

// The window's own stops, then the clickable captions after every one of them.
const std::vector<std::string> kTabOrder{
    "TextQuell",  "Commandopen1",   "TextZiel",    "Commandopen2",  "TextSuch",
    "TextErsetz", "CommandExecute", "TextStatus",  "CommandEdit1",  "CommandEdit2",
    "Check1",     "TextStartzeit",  "TextEndzeit", "CommandChange", "Label12",
    "Label11",    "Label5",         "Label7",      "Label6",
};

TEST_F(WindowTest, TabOrderTakesNoPlainLabelAndTheClickableCaptionsLast) {
    std::vector<std::string> order;
    // The focus chain is a ring through the window's widgets, plain labels included, so the walk
    // starts at the first stop and keeps those whose policy accepts Tab. Being enabled plays no
    // part, which is why the disabled CommandExecute is in the list here.
    QWidget* first = control("TextQuell");
    QWidget* next = first;
    do {
        if (next->focusPolicy() & Qt::TabFocus) {
            order.push_back(next->objectName().toStdString());
        }
        // The limit on the length ends the walk even if the chain never returns to its start. With
        // 19 names in kTabOrder it stops at 20, one too many, so a surplus stop still makes the
        // comparison fail.
        next = next->nextInFocusChain();
    } while (next != first && order.size() <= kTabOrder.size());
    EXPECT_EQ(order, kTabOrder);
}

// Sends one Tab to the focused widget and returns the name of the widget that has the focus
// afterwards, or "(none)" if nothing had it before.
std::string pressTab() {
    QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr) {
        return "(none)";
    }
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(focused, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
    // The focus is asked for anew, because the press has moved it and a real key release goes to
    // the widget that holds it by then.
    QApplication::sendEvent(QApplication::focusWidget(), &release);
    return QApplication::focusWidget()->objectName().toStdString();
}

TEST_F(WindowTest, SourceFieldHasTheFocusFirstAndTabPassesOverTheDisabledExecuteButton) {
    show();
    // The expected list counts from this field, so a different start would make all the names
    // below meaningless.
    ASSERT_EQ(QApplication::focusWidget(), control("TextQuell"));

    std::vector<std::string> visited;
    // 18 presses for 19 names: leaving out the disabled button, 17 presses lead from TextQuell to
    // Label6 and the last one back to TextQuell.
    for (std::size_t i = 0; i < kTabOrder.size() - 1; ++i) {
        visited.push_back(pressTab());
    }
    // Begins after TextQuell, which has the focus before the first press and is not visited by it.
    // Taking out CommandExecute and adding TextQuell at the end gives 18 - 1 + 1 = 18 names, one
    // for each press.
    std::vector<std::string> expected(kTabOrder.begin() + 1, kTabOrder.end());
    std::erase(expected, "CommandExecute");
    expected.push_back("TextQuell");  // round again
    EXPECT_EQ(visited, expected);
}

}  // namespace
}  // namespace trelvo
