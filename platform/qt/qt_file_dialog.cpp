#include "platform/qt/qt_file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QTreeView>
#include <algorithm>

namespace trelvo {
namespace {

// Qt's dialog gives its columns fixed widths that cut a type ("Verzeichnis") or a size
// ("13,2 KiB") short at every scale. Each time a folder has been read, the columns take the
// width of what they show, and the dialog grows as far as the screen allows to show them all;
// the user can still drag a column wider or narrower afterwards.
void fitColumns(QTreeView& list) {
    list.header()->resizeSections(QHeaderView::ResizeToContents);
    const int missing = list.header()->length() - list.viewport()->width();
    QWidget* dialog = list.window();
    if (missing <= 0 || dialog->screen() == nullptr) {
        return;
    }
    const int widest = dialog->screen()->availableGeometry().width();
    dialog->resize(std::min(dialog->width() + missing, widest), dialog->height());
}

void fitColumnsToWhatTheyShow(QFileDialog& dialog) {
    auto* model = dialog.findChild<QFileSystemModel*>();
    auto* list = dialog.findChild<QTreeView*>("treeView");
    if (model == nullptr || list == nullptr) {
        return;
    }
    QObject::connect(model, &QFileSystemModel::directoryLoaded, list, [list] {
        // The rows of the folder arrive just after the signal, in the same round of events.
        QTimer::singleShot(0, list, [list] { fitColumns(*list); });
    });
}

}  // namespace

QtFileDialog::QtFileDialog(QWidget* parent) : parent_(parent) {}

void QtFileDialog::setFilter(const std::string& filter) {
    filter_ = parseFileFilter(filter);
}

void QtFileDialog::setInitialFolder(const std::string& folder) {
    initialFolder_ = folder;
}

void QtFileDialog::showOpen() {
    show(false);
}

void QtFileDialog::showSave() {
    show(true);
}

void QtFileDialog::show(bool save) {
    QFileDialog dialog(parent_);
    prepare(dialog, save);
    fitColumnsToWhatTheyShow(dialog);
    // The dialog opens ready for a typed name, wherever the window system put the focus.
    if (auto* nameBox = dialog.findChild<QLineEdit*>("fileNameEdit")) {
        QTimer::singleShot(0, nameBox, [nameBox] {
            nameBox->setFocus(Qt::OtherFocusReason);
            nameBox->selectAll();
        });
    }
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const QStringList chosen = dialog.selectedFiles();
    if (!chosen.isEmpty()) {
        fileName_ = chosen.front().toStdString();
    }
}

void QtFileDialog::prepare(QFileDialog& dialog, bool save) const {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The caption of an entry is shown as it is, without Qt's patterns behind it.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // The program takes only the name, so neither dialog insists that the file exists.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setWindowTitle("Speichern unter");
        dialog.setLabelText(QFileDialog::Accept, "&Speichern");
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setWindowTitle("Öffnen");
        dialog.setLabelText(QFileDialog::Accept, "&Öffnen");
    }
    dialog.setLabelText(QFileDialog::LookIn, "Suchen in:");
    dialog.setLabelText(QFileDialog::FileName, "&Dateiname:");
    dialog.setLabelText(QFileDialog::FileType, "Dateityp:");
    dialog.setLabelText(QFileDialog::Reject, "Abbrechen");
    if (!filter_.empty()) {
        dialog.setNameFilters(qtNameFilters(filter_));
    }

    const QString folder = QString::fromStdString(initialFolder_);
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
        dialog.setDirectory(folder);
    }
    // A name chosen before opens in its own folder, which thus takes the place of the
    // initial one.
    if (!fileName_.empty()) {
        dialog.selectFile(QString::fromStdString(fileName_));
    }
}

}  // namespace trelvo
