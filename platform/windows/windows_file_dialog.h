#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "platform/interfaces/file_dialog.h"

namespace trelvo {

// The system's open and save dialogs (GetOpenFileNameW, GetSaveFileNameW), titled "Öffnen" and
// "Speichern unter". Neither asks for an existing file, the save dialog asks nothing before
// an existing file would be replaced, and the current folder of the program stays as it was.
class WindowsFileDialog : public FileDialog {
  public:
    // `owner` gives the window that the dialogs belong to.
    explicit WindowsFileDialog(std::function<HWND()> owner = {});

    void setFilter(const std::string& filter) override;
    void setInitialFolder(const std::string& folder) override;
    void showOpen() override;
    void showSave() override;
    std::string fileName() const override { return fileName_; }

  private:
    void show(bool save);

    std::function<HWND()> owner_;
    std::wstring filter_;
    std::wstring initialFolder_;
    std::string fileName_;
};

// "Alle Dateien (*.*)|*.*" as the dialogs take it: every caption and pattern ended by a NUL,
// and one more NUL at the end.
std::wstring dialogFilter(const std::string& filter);
// The flags of both dialogs.
DWORD fileDialogFlags();

}  // namespace trelvo
