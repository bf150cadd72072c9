#include "platform/windows/windows_file_dialog.h"

#include <commdlg.h>

#include <utility>
#include <vector>

#include "platform/windows/wide_text.h"

namespace trelvo {
namespace {

// Room for the longest path that Windows knows (32 767 units), so that a long name chosen in
// the dialog is never cut.
constexpr std::size_t kNameCapacity = 32768;

}  // namespace

std::wstring dialogFilter(const std::string& filter) {
    if (filter.empty()) {
        return {};
    }
    std::wstring wide = widen(filter);
    for (wchar_t& c : wide) {
        if (c == L'|') {
            c = L'\0';
        }
    }
    wide.push_back(L'\0');
    wide.push_back(L'\0');
    return wide;
}

DWORD fileDialogFlags() {
    // No OFN_FILEMUSTEXIST, no OFN_PATHMUSTEXIST, no OFN_OVERWRITEPROMPT: the program takes the
    // name and judges the file itself.
    return OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_ENABLESIZING;
}

WindowsFileDialog::WindowsFileDialog(std::function<HWND()> owner) : owner_(std::move(owner)) {}

void WindowsFileDialog::setFilter(const std::string& filter) {
    filter_ = dialogFilter(filter);
}

void WindowsFileDialog::setInitialFolder(const std::string& folder) {
    initialFolder_ = widen(folder);
}

void WindowsFileDialog::showOpen() {
    show(false);
}

void WindowsFileDialog::showSave() {
    show(true);
}

void WindowsFileDialog::show(bool save) {
    // The name chosen before opens in the name box, and in its own folder.
    std::vector<wchar_t> name(kNameCapacity, L'\0');
    const std::wstring previous = widen(fileName_);
    if (previous.size() < kNameCapacity) {
        std::copy(previous.begin(), previous.end(), name.begin());
    }
    const std::wstring title = save ? L"Speichern unter" : L"\u00D6ffnen";
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner_ ? owner_() : nullptr;
    dialog.lpstrFilter = filter_.empty() ? nullptr : filter_.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = name.data();
    dialog.nMaxFile = static_cast<DWORD>(name.size());
    dialog.lpstrInitialDir = initialFolder_.empty() ? nullptr : initialFolder_.c_str();
    dialog.lpstrTitle = title.c_str();
    dialog.Flags = fileDialogFlags();
    const BOOL confirmed = save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
    // A cancel is no error and leaves the name; a dialog that could not open leaves it too.
    if (confirmed) {
        fileName_ = narrow(name.data());
    }
}

}  // namespace trelvo
