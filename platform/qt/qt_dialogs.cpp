#include "platform/qt/qt_dialogs.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QString>
#include <QTimer>

#include <algorithm>
#include <vector>

#include "platform/console/message_lines.h"
#include "platform/qt/own_title_bar.h"

namespace trelvo {
namespace {

QMessageBox::Icon qtIcon(Icon icon) {
    switch (icon) {
        case Icon::Critical:
            return QMessageBox::Critical;
        case Icon::Exclamation:
            return QMessageBox::Warning;
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// Qt labels its buttons in English unless a translation is installed; the program speaks
// German whatever the system has.
void addButtons(QMessageBox& box, Buttons buttons) {
    if (buttons == Buttons::Ok) {
        box.setStandardButtons(QMessageBox::Ok);
        box.button(QMessageBox::Ok)->setText("OK");
        return;
    }
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.button(QMessageBox::Yes)->setText("&Ja");
    box.button(QMessageBox::No)->setText("&Nein");
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
}

// Qt's X11 and Wayland windows name a window whose title is empty after the application, so
// an empty title would read "trelvo"; a single blank shows the empty title bar that was asked
// for.
QString shownTitle(const std::string& title) {
    return title.empty() ? QStringLiteral(" ") : QString::fromStdString(title);
}

// Qt wraps a message wider than half the screen (or 500 pixels) at that width. A text whose
// lines fit the screen is shown as it was written, one line per line (the help lists twelve
// of them): its label is given the width of its widest line. Only a line wider than that, such
// as a very long path, is still wrapped.
void keepLinesWhole(QMessageBox& box, const QString& text) {
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const QScreen* screen = box.screen();
    if (label == nullptr || screen == nullptr) {
        return;
    }
    const QFontMetrics metrics(label->font());
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    const QMargins margins = label->contentsMargins();
    const int needed = widest + margins.left() + margins.right() + 2 * label->margin() + 1;
    if (needed <= screen->availableGeometry().width() * 3 / 4) {
        label->setMinimumWidth(needed);
    }
}

}  // namespace

std::string messageBoxText(const std::string& text) {
    const std::vector<std::string> lines = splitMessageLines(text);
    std::string joined = lines.front();
    for (std::size_t i = 1; i < lines.size(); ++i) {
        joined += '\n' + lines[i];
    }
    return joined;
}

QtDialogs::QtDialogs(QWidget* parent, Interruption* interruption, TitleBars titleBars)
    : parent_(parent), interruption_(interruption), titleBars_(titleBars) {}

Answer QtDialogs::message(const std::string& text, const std::string& title, Icon icon,
                          Buttons buttons) {
    QMessageBox box(parent_);
    box.setWindowTitle(shownTitle(title));
    box.setIcon(qtIcon(icon));
    // Plain, so that a text such as "<!Tab!>" is shown as written and never read as markup.
    box.setTextFormat(Qt::PlainText);
    const QString shownText = QString::fromStdString(messageBoxText(text));
    box.setText(shownText);
    addButtons(box, buttons);
    keepLinesWhole(box, shownText);
    if (titleBars_ == TitleBars::Program) {
        OwnTitleBar::attachTo(box);
    }
    // The box's own event loop runs while it is open; a look at the request every 50 ms ends it
    // well within the second that a signalled program may take.
    QTimer lookAtInterruption;
    if (interruption_ != nullptr) {
        QObject::connect(&lookAtInterruption, &QTimer::timeout, &box, [this, &box] {
            if (interruption_->requested()) {
                box.done(QMessageBox::No);
            }
        });
        lookAtInterruption.start(50);
        if (interruption_->requested()) {
            return buttons == Buttons::Ok ? Answer::Ok : Answer::No;
        }
    }
    box.exec();
    if (buttons == Buttons::Ok) {
        return Answer::Ok;
    }
    return box.clickedButton() == box.button(QMessageBox::Yes) ? Answer::Yes : Answer::No;
}

}  // namespace trelvo
