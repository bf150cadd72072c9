#pragma once

#include <string>

#include "platform/interfaces/file_dialog.h"

namespace trelvo {

// The file dialog of a run without a display: only the window shows file dialogs, so nothing
// is shown and the file name stays as it is.
class NoFileDialog : public FileDialog {
  public:
    void setFilter(const std::string&) override {}
    void setInitialFolder(const std::string&) override {}
    void showOpen() override {}
    void showSave() override {}
    std::string fileName() const override { return fileName_; }

  private:
    std::string fileName_;
};

}  // namespace trelvo
