#pragma once

#include <string>
#include <vector>

#include "platform/interfaces/file_dialog.h"
#include "platform/qt/file_filter.h"

class QFileDialog;
class QWidget;

namespace trelvo {

// The file dialog of the window, shown with Qt's own dialog rather than the desktop's, so that
// it behaves alike on every desktop: it takes a typed name of a file that does not exist, lists
// names without a dot under "*.*" and asks nothing before a file would be overwritten.
class QtFileDialog : public FileDialog {
  public:
    explicit QtFileDialog(QWidget* parent = nullptr);

    void setFilter(const std::string& filter) override;
    // Used when it names an existing folder; otherwise the dialog opens where Qt chooses.
    void setInitialFolder(const std::string& folder) override;
    void showOpen() override;
    void showSave() override;
    std::string fileName() const override { return fileName_; }

  private:
    void show(bool save);
    void prepare(QFileDialog& dialog, bool save) const;

    QWidget* parent_;
    std::vector<FilterEntry> filter_;  // none: every file
    std::string initialFolder_;
    std::string fileName_;
};

}  // namespace trelvo
