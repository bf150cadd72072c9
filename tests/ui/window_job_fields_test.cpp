/*
 * Drives a real window through its job-field interface and checks that the Qt widgets underneath
 * agree with it. Values go in through the window's setters and are read back from its getters and
 * from controls looked up by object name, so a field wired to the wrong box shows. Tests about
 * avoided work or immediate drawing count events with a filter. The override cursor belongs to the
 * application, not to a window, so a test that changes it must leave none behind.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QMetaObject>
#include <string>
#include <vector>

#include "tests/ui/window_fixture.h"

namespace trelvo {
namespace {

using testing::WindowTest;

// Counts the events of one type that reach a widget.
class EventCounter : public QObject {
  public:
    // The counter has no parent and lives on the test's stack, so it goes before the fixture's
    // window does; Qt drops a destroyed filter by itself.
    EventCounter(QWidget* watched, QEvent::Type type) : type_(type) {
        watched->installEventFilter(this);
    }
    int count = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == type_ ? 1 : 0;
        // The filter sees the event before the widget does; false passes it on, so counting does
        // not change how the widget behaves.
        return false;
    }

  private:
    QEvent::Type type_;
};

TEST_F(WindowTest, EveryFieldIsItsOwnTextBox) {
    const std::vector<std::pair<Field, const char*>> fields{
        {Field::Source, "TextQuell"},    {Field::Target, "TextZiel"},
        {Field::Search, "TextSuch"},     {Field::Replace, "TextErsetz"},
        {Field::Status, "TextStatus"},   {Field::StartTime, "TextStartzeit"},
        {Field::EndTime, "TextEndzeit"},
    };
    // The control's name makes each text different, so a box still holding the previous field's
    // text cannot pass.
    for (const auto& [field, name] : fields) {
        // Umlauts, blanks at both ends and a control sequence all stay as they are.
        const std::string text = std::string(" Größe <!Tab!> ") + name + " ";
        window.setText(field, text);
        EXPECT_EQ(window.text(field), text) << name;
        EXPECT_EQ(control<QLineEdit>(name)->text().toStdString(), text) << name;
        // QLineEdit::setText leaves the cursor at the end, which would show the tail of a long
        // path, so the window has to move it back.
        EXPECT_EQ(control<QLineEdit>(name)->cursorPosition(), 0) << name << ": shows its start";
    }
}

TEST_F(WindowTest, StatusToolTipAlwaysEqualsItsText) {
    auto* status = control<QLineEdit>("TextStatus");
    EXPECT_EQ(status->toolTip(), "");
    for (const std::string text :
         {"Status: Quelldatei geöffnet", "", "...suchen und ersetzen..."}) {
        window.setText(Field::Status, text);
        EXPECT_EQ(status->text().toStdString(), text);
        EXPECT_EQ(status->toolTip().toStdString(), text);
        EXPECT_EQ(window.statusToolTip(), text);
    }
}

TEST_F(WindowTest, UnchangedStatusIsNotShownAgain) {
    auto* status = control<QLineEdit>("TextStatus");
    // setToolTip sends this event even for an equal text, so the count tells how often the tool
    // tip was really set.
    EventCounter toolTipChanges(status, QEvent::ToolTipChange);
    window.setText(Field::Status, "|a| wird durch |b| ersetzt");
    ASSERT_EQ(toolTipChanges.count, 1);
    // A second witness: setting the text again would move the cursor away from 3.
    status->setCursorPosition(3);
    for (int chunk = 0; chunk < 100; ++chunk) {
        window.setText(Field::Status, "|a| wird durch |b| ersetzt");
    }
    EXPECT_EQ(toolTipChanges.count, 1);
    EXPECT_EQ(status->cursorPosition(), 3) << "the field was not set again";

    window.setText(Field::Status, "Fertig");
    EXPECT_EQ(toolTipChanges.count, 2);
}

TEST_F(WindowTest, StatusTypedOverByTheUserIsShownAgain) {
    auto* status = control<QLineEdit>("TextStatus");
    window.setText(Field::Status, "Fertig");
    status->setText("vom Benutzer");  // the field is editable
    // Comparing with the last text set through the window would skip this call; what the box holds
    // now has to count.
    window.setText(Field::Status, "Fertig");
    EXPECT_EQ(status->text(), "Fertig");
    EXPECT_EQ(status->toolTip(), "Fertig");
}

TEST_F(WindowTest, ConfirmationIsTheCheckBox) {
    auto* check = control<QCheckBox>("Check1");
    window.setConfirmation(0);
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(window.confirmation(), 0);
    check->setChecked(true);
    EXPECT_EQ(window.confirmation(), 1);
    check->setChecked(false);
    window.setConfirmation(1);
    EXPECT_TRUE(check->isChecked());
}

TEST_F(WindowTest, CaptionIsTheWindowTitle) {
    window.setCaption("trelvo 2.0.3");
    EXPECT_EQ(window.windowTitle(), "trelvo 2.0.3");
}

// No override reads as the arrow here, so tests that need to prove there is none compare the
// pointer with null instead.
Qt::CursorShape overrideShape() {
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor == nullptr ? Qt::ArrowCursor : cursor->shape();
}

TEST_F(WindowTest, BusyCursorIsAStateThatLeavesOtherCursorsAlone) {
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    window.setBusyCursor(true);
    EXPECT_EQ(overrideShape(), Qt::WaitCursor);
    window.setBusyCursor(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // A cursor that someone else set survives a reset without a set, and a set twice.
    QApplication::setOverrideCursor(Qt::CrossCursor);
    window.setBusyCursor(false);
    EXPECT_EQ(overrideShape(), Qt::CrossCursor);
    window.setBusyCursor(true);
    // Qt stacks override cursors. The stack is now cross, wait; a second push would make it cross,
    // wait, wait, and the single reset below would still leave the hourglass.
    window.setBusyCursor(true);
    EXPECT_EQ(overrideShape(), Qt::WaitCursor);
    window.setBusyCursor(false);
    EXPECT_EQ(overrideShape(), Qt::CrossCursor);
    QApplication::restoreOverrideCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(WindowTest, WindowDestroyedWhileBusyLeavesNoHourglass) {
    {
        MainWindow busy(session, platform);
        busy.setBusyCursor(true);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(WindowTest, RepaintDrawsAtOnceAndDispatchesNothingElse) {
    show();
    QWidget* status = control("TextStatus");
    EventCounter statusPaints(status, QEvent::Paint);
    EventCounter windowPaints(&window, QEvent::Paint);
    bool queuedRan = false;
    // A queued call waits for the event loop, so it betrays a repaint that processes events.
    QMetaObject::invokeMethod(
        &window, [&queuedRan] { queuedRan = true; }, Qt::QueuedConnection);

    window.repaint(Field::Status);
    EXPECT_EQ(statusPaints.count, 1);
    const int windowPaintsBefore = windowPaints.count;  // the field's background is the window's
    window.repaintWindow();
    EXPECT_GT(windowPaints.count, windowPaintsBefore);
    EXPECT_EQ(statusPaints.count, 2) << "the whole window, its controls included";
    EXPECT_FALSE(queuedRan) << "a repaint must not run the event loop";

    QApplication::processEvents();
    EXPECT_TRUE(queuedRan);
}

TEST_F(WindowTest, FocusWindowActivatesIt) {
    show();
    QWidget other;
    other.show();
    other.activateWindow();
    QApplication::processEvents();
    // Without this, the last check could pass although focusWindow did nothing.
    ASSERT_EQ(QApplication::activeWindow(), &other);
    window.focusWindow();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &window);
}

}  // namespace
}  // namespace trelvo
