#include "ui/qt/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <iostream>
#include <stdexcept>

#include "core/field_text.h"
#include "core/run_procedure.h"
#include "ui/commands/failure_box.h"
#include "ui/commands/settings_at_close.h"
#include "ui/commands/window_command.h"
#include "ui/commands/window_commands.h"
#include "ui/layout/accessibility.h"
#include "ui/layout/control_table.h"
#include "ui/qt/clickable_label.h"
#include "ui/qt/clickable_label_accessible.h"
#include "ui/qt/controls.h"
#include "ui/qt/fonts.h"
#include "ui/qt/pictures.h"

namespace trelvo {
namespace {

// The filled flag of a file field, shown as that field's "Tag" property.
constexpr const char* kTagProperty = "Tag";

constexpr Qt::WindowFlags kWindowFlags = Qt::Window | Qt::CustomizeWindowHint |
                                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

}  // namespace

template <typename Control>
Control* MainWindow::control(const char* name) const {
    auto* found = findChild<Control*>(QString::fromUtf8(name), Qt::FindDirectChildrenOnly);
    if (found == nullptr) {
        throw std::logic_error(std::string("the window has no control ") + name);
    }
    return found;
}

MainWindow::MainWindow(SessionValues& session, Platform& platform)
    : session_(session), platform_(platform) {
    setObjectName("Form1");
    setWindowFlags(kWindowFlags);
    setFixedSize(kClientSize);
    setWindowIcon(QIcon(windowIconPicture()));
    setFont(windowFont());
    offerClickableLabelsToReaders();
    createControls(*this);

    for (std::size_t i = 0; i < kFieldBoxes.size(); ++i) {
        boxes_[i] = control<QLineEdit>(kFieldBoxes[i]);
    }
    confirmationBox_ = control<QCheckBox>("Check1");
    confirmationBox_->setChecked(true);
    executeButton_ = control<QPushButton>("CommandExecute");
    executeButton_->setEnabled(false);
    showFilledFlags();

    timer_ = new QTimer(this);
    timer_->setObjectName("Timer1");
    timer_->setInterval(ExecuteTimer::kIntervalMilliseconds);
    connect(timer_, &QTimer::timeout, this, &MainWindow::tick);

    connectCommands();
    connectHelpKey();
    arrangeTabOrder();
    box(Field::Source)->setFocus();
}

MainWindow::~MainWindow() {
    // A run never leaves the cursor busy, but a window destroyed in the middle of one must not
    // leave the whole program with an hourglass.
    setBusyCursor(false);
}

// Each button and clickable label starts the command of its row in the control table.
void MainWindow::connectCommands() {
    for (const ControlSpec& spec : windowControls()) {
        if (spec.command == WindowCommand::None) {
            continue;
        }
        const auto start = [this, command = spec.command] { carryOut(command); };
        if (spec.kind == ControlKind::ClickableLabel) {
            connect(control<ClickableLabel>(spec.name), &ClickableLabel::clicked, this, start);
        } else {
            connect(control<QPushButton>(spec.name), &QPushButton::clicked, this, start);
        }
    }
}

// A run reports a lack of memory itself (its box names the file); any other command that meets
// one, or a failure nobody expected, gets a box of its own, and the window goes on.
void MainWindow::carryOut(WindowCommand command) {
    handleShowingFailures(platform_.dialogs, [&] {
        trelvo::carryOut(command, *this, session_, platform_, [this] { execute(); });
    });
}

// A run that a signal ended is followed by the window's close, as at the end of the session:
// the settings are stored, then the program ends by the signal.
void MainWindow::execute() {
    running_ = true;
    runProcedure(*this, session_, platform_);
    running_ = false;
    if (platform_.interruption.requested()) {
        close();
    }
}

// F1 anywhere in the window shows the help, as a click on "Hilfe" does. A box or dialog that is
// open blocks the window, and with it the key.
void MainWindow::connectHelpKey() {
    auto* helpKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
    helpKey->setObjectName("HelpKey");
    connect(helpKey, &QShortcut::activated, this, [this] { carryOut(WindowCommand::ShowHelp); });
}

// The clickable captions come after the window's own stops, so that these keep their order.
void MainWindow::arrangeTabOrder() {
    QWidget* previous = nullptr;
    const auto follow = [&](const char* name) {
        QWidget* next = control<QWidget>(name);
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, next);
        }
        previous = next;
    };
    std::for_each(kTabOrder.begin(), kTabOrder.end(), follow);
    std::for_each(kCaptionTabOrder.begin(), kCaptionTabOrder.end(), follow);
}

void MainWindow::enableTimer() {
    timer_->start();
}

void MainWindow::tick() {
    handleShowingFailures(platform_.dialogs, [this] {
        const bool enabled = executeTimer_.tick(text(Field::Source), text(Field::Target),
                                                executeButton_->isEnabled());
        executeButton_->setEnabled(enabled);
        showFilledFlags();
    });
}

void MainWindow::showFilledFlags() {
    box(Field::Source)
        ->setProperty(kTagProperty, QString::fromStdString(executeTimer_.sourceFlag()));
    box(Field::Target)
        ->setProperty(kTagProperty, QString::fromStdString(executeTimer_.targetFlag()));
}

// The boxes hold Unicode; bytes that are no UTF-8 travel through them escaped (field_text.h),
// so that the run sees the same bytes with a window as without one.
QString MainWindow::shownText(const std::string& bytes) {
    return QString::fromStdString(toFieldText(bytes));
}

std::string MainWindow::heldBytes(const QString& shown) {
    return fromFieldText(shown.toStdString());
}

std::string MainWindow::text(Field field) const {
    return heldBytes(box(field)->text());
}

void MainWindow::setText(Field field, const std::string& text) {
    if (field == Field::Status) {
        setStatus(text);
        return;
    }
    QLineEdit* shown = box(field);
    shown->setText(shownText(text));
    // A text longer than its field shows its beginning, as the window's users expect of a
    // path, not its end.
    shown->setCursorPosition(0);
}

void MainWindow::setStatus(const std::string& text) {
    QLineEdit* status = box(Field::Status);
    // The run sets the same status once per chunk of the source it reads: an unchanged status
    // must cost nothing, not a conversion and a redraw each time.
    const std::string fieldText = toFieldText(text);
    const QUtf8StringView shown(fieldText);
    if (QAnyStringView::equal(status->text(), shown) &&
        QAnyStringView::equal(status->toolTip(), shown)) {
        return;
    }
    const QString newText = QString::fromStdString(fieldText);
    status->setText(newText);
    status->setCursorPosition(0);
    // The tool-tip shows a status that is longer than the field in full.
    status->setToolTip(newText);
}

std::string MainWindow::statusToolTip() const {
    return heldBytes(box(Field::Status)->toolTip());
}

int MainWindow::confirmation() const {
    return confirmationBox_->isChecked() ? 1 : 0;
}

void MainWindow::setConfirmation(int value) {
    confirmationBox_->setChecked(value != 0);
}

void MainWindow::setCaption(const std::string& caption) {
    setWindowTitle(QString::fromStdString(caption));
}

void MainWindow::repaint(Field field) {
    box(field)->repaint();
}

void MainWindow::repaintWindow() {
    QWidget::repaint();
}

// The run sets and resets the hourglass once each; the window keeps it a state rather than a
// stack, so that a reset without a set leaves a cursor that others set alone.
void MainWindow::setBusyCursor(bool busy) {
    if (busy == busy_) {
        return;
    }
    busy_ = busy;
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

void MainWindow::focusWindow() {
    activateWindow();
    raise();
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shownBefore_) {
        return;
    }
    shownBefore_ = true;
    moveToScreenCentre();
    box(Field::Source)->setFocus();
}

void MainWindow::moveToScreenCentre() {
    const QScreen* shownOn = screen();
    if (shownOn == nullptr) {
        return;
    }
    QRect frame = frameGeometry();
    frame.moveCenter(shownOn->availableGeometry().center());
    move(frame.topLeft());
    placedAt_ = geometry().topLeft();
    placedWithin_ = QMargins();
    placementPending_ = false;
}

// A window manager frames the window only once it is on the screen, so the first centring
// could only centre the client area. The frame's margins also pass through states that are
// not the final ones: while the window manager takes the window in, Qt may measure them
// against a frame that has no size yet (negative right and bottom margins), or against one
// that has its size but does not hold the client at its place yet (all of the frame right and
// below). So the whole frame is centred anew each time its margins change to a plausible new
// value, as long as the user has not moved the window; once the user moved it, it stays where
// the user put it.
bool MainWindow::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (shownBefore_ && !placedByUser_) {
        followFrame();
    }
    return handled;
}

void MainWindow::followFrame() {
    QWindow* shown = windowHandle();
    const QScreen* screen = this->screen();
    if (shown == nullptr || screen == nullptr) {
        return;
    }
    const QPoint clientAt = geometry().topLeft();
    if (clientAt == placedAt_) {
        placementPending_ = false;
    }
    const QMargins margins = shown->frameMargins();
    const bool plausible = !margins.isNull() && margins.left() >= 0 && margins.top() >= 0 &&
                           margins.right() >= 0 && margins.bottom() >= 0;
    if (!plausible || margins == placedWithin_) {
        return;
    }
    // A window manager that fits a new frame around the window keeps either the client or the
    // frame's corner where it was.
    const auto corner = [](const QMargins& within) { return QPoint(within.left(), within.top()); };
    const bool standsWherePlaced =
        clientAt == placedAt_ || clientAt - corner(margins) == placedAt_ - corner(placedWithin_);
    // Standing elsewhere is the user's doing only once the window has a frame to drag and the
    // window system has carried out the program's last move: until then the position Qt
    // reports may be an older one, or one the window manager chose while framing the window.
    if (!standsWherePlaced && !placementPending_ && !placedWithin_.isNull()) {
        placedByUser_ = true;
        return;
    }
    QRect frame(QPoint(), size().grownBy(margins));
    frame.moveCenter(screen->availableGeometry().center());
    placedAt_ = frame.topLeft() + QPoint(margins.left(), margins.top());
    placedWithin_ = margins;
    placementPending_ = clientAt != placedAt_;
    shown->setPosition(placedAt_);
}

// A close request (the title bar, alt+F4, the window manager) that comes while a run or one of
// its boxes is open is dropped: the run, its questions and its record complete as if nothing had
// come, and the window stays open, as it does for a click on the title bar of a window that a box
// blocks. Carrying the request out later, after the user has answered the run's questions, would
// close the window by surprise. Closing otherwise always closes: settings that cannot be written
// are lost, and the user is told.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (running_) {
        event->ignore();
        return;
    }
    handleShowingFailures(platform_.dialogs, [this] { storeSettings(); });
    event->accept();
}

// A program that a signal ends shows no box that nobody would answer.
void MainWindow::storeSettings() {
    if (platform_.interruption.requested()) {
        storeSettingsUnattended(*this, session_, platform_, std::cerr);
    } else {
        storeSettingsAtClose(*this, session_, platform_);
    }
}

// Only a double-click on the window itself is answered, not one on any of its controls.
void MainWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && childAt(event->position().toPoint()) == nullptr) {
        handleShowingFailures(platform_.dialogs, [this] { answerDoubleClick(platform_); });
    }
    event->accept();
}

}  // namespace trelvo
