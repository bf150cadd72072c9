#pragma once

#include <string>

namespace trelvo {

// The one file dialog of the window, shared by the open and the save command. Its file name
// lasts for as long as the program runs: every confirmed choice replaces it, a cancel leaves it,
// and each dialog opens with it in its file-name box. Neither dialog requires the file to exist,
// and the save dialog asks nothing before an existing file would be overwritten.
class FileDialog {
  public:
    virtual ~FileDialog() = default;
    // A filter in the form "Alle Dateien (*.*)|*.*": caption and pattern, separated by "|".
    // The pattern "*.*" lists every file, names without a dot included.
    virtual void setFilter(const std::string& filter) = 0;
    virtual void setInitialFolder(const std::string& folder) = 0;
    // Modal; return when the user confirms or cancels. A cancel is no error.
    virtual void showOpen() = 0;
    virtual void showSave() = 0;
    virtual std::string fileName() const = 0;
};

}  // namespace trelvo
