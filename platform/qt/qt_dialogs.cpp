#include "platform/qt/qt_dialogs.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QString>

#include <vector>

#include "platform/console/message_lines.h"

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

}  // namespace

std::string messageBoxText(const std::string& text) {
    const std::vector<std::string> lines = splitMessageLines(text);
    std::string joined = lines.front();
    for (std::size_t i = 1; i < lines.size(); ++i) {
        joined += '\n' + lines[i];
    }
    return joined;
}

QtDialogs::QtDialogs(QWidget* parent) : parent_(parent) {}

Answer QtDialogs::message(const std::string& text, const std::string& title, Icon icon,
                          Buttons buttons) {
    QMessageBox box(parent_);
    box.setWindowTitle(QString::fromStdString(title));
    box.setIcon(qtIcon(icon));
    // Plain, so that a text such as "<!Tab!>" is shown as written and never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(messageBoxText(text)));
    addButtons(box, buttons);
    box.exec();
    if (buttons == Buttons::Ok) {
        return Answer::Ok;
    }
    return box.clickedButton() == box.button(QMessageBox::Yes) ? Answer::Yes : Answer::No;
}

}  // namespace trelvo
