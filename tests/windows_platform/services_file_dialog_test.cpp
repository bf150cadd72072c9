/*
 * Checks the filter text and flags of the file dialogs, then drives real Open and Save dialogs.
 * answer() shows a dialog on the test's thread while a second thread finds it through EnumWindows,
 * reads its controls, enters a name and posts OK or Cancel. It then watches for further boxes, and
 * the result comes back in SeenFileDialog. The fixture keeps one WindowsFileDialog for a whole
 * test, so a chosen name can carry over from one showing to the next.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <commdlg.h>
#include <dlgs.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "platform/windows/wide_text.h"
#include "platform/windows/windows_file_dialog.h"
#include "tests/support/temp_folder.h"
#include "tests/windows_platform/services_test_files.h"

namespace trelvo {
namespace {

TEST(DialogFilter, EndsEveryPartWithANulAndTheListWithAnother) {
    EXPECT_EQ(dialogFilter("Alle Dateien (*.*)|*.*"),
              std::wstring(L"Alle Dateien (*.*)\0*.*\0\0", 24));
    EXPECT_EQ(dialogFilter(""), L"");
}

TEST(FileDialogFlags, AskNothingAndLeaveTheCurrentFolder) {
    const DWORD flags = fileDialogFlags();
    EXPECT_EQ(flags & (OFN_EXPLORER | OFN_NOCHANGEDIR), DWORD(OFN_EXPLORER | OFN_NOCHANGEDIR));
    // Any of these flags would make the dialog ask or check something itself, or allow several
    // names, so none may be set.
    EXPECT_EQ(flags & (OFN_OVERWRITEPROMPT | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST |
                       OFN_CREATEPROMPT | OFN_ALLOWMULTISELECT),
              0u);
}

// What the watcher saw of a file dialog.
struct SeenFileDialog {
    std::wstring title;
    std::wstring nameBox;
    std::wstring folder;
    std::wstring filter;
    int boxes = 0;
};

// Callback for EnumWindows: context points to an HWND that receives the first match. Returning
// FALSE ends the enumeration, and TRUE goes on to the next window.
BOOL CALLBACK findOwnDialog(HWND window, LPARAM context) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    // #32770 is the window class of Windows' standard dialogs. Other programs have such windows
    // too, hence the check of the process, and hidden ones do not count.
    if (process == GetCurrentProcessId() && std::wstring(className) == L"#32770" &&
        IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(context) = window;
        return FALSE;
    }
    return TRUE;
}

// Looks about every 30 milliseconds for up to 30 seconds and returns null if no dialog appears. A
// window equal to except is passed over.
HWND awaitDialog(HWND except = nullptr) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        HWND found = nullptr;
        EnumWindows(findOwnDialog, reinterpret_cast<LPARAM>(&found));
        if (found != nullptr && found != except) {
            // The window can be visible before its controls are filled, so the dialog gets a
            // moment before it is read.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            return found;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    return nullptr;
}

std::wstring textOf(HWND window) {
    wchar_t text[4096] = {};
    // The message is handled by the thread that owns the window, so this returns only while that
    // thread processes messages, as a dialog's own loop does.
    SendMessageW(window, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(text));
    return text;
}

// The name box of an Explorer-style dialog: a combo box, or an edit field in older templates.
HWND nameBoxOf(HWND dialog) {
    const HWND combo = GetDlgItem(dialog, cmb13);
    return combo != nullptr ? combo : GetDlgItem(dialog, edt1);
}

// Shows a dialog on this thread while a watcher reads it, types `name` (unless empty) and
// confirms it, or cancels it.
SeenFileDialog answer(const std::function<void()>& show, const std::wstring& name, bool confirm) {
    SeenFileDialog seen;
    // The watcher writes seen while show() blocks this thread. The result is read after join(), so
    // the two threads do not touch it at the same time.
    std::thread watcher([&] {
        const HWND dialog = awaitDialog();
        if (dialog == nullptr) {
            return;
        }
        seen.title = textOf(dialog);
        seen.nameBox = textOf(nameBoxOf(dialog));
        wchar_t folder[MAX_PATH] = {};
        // The dialog itself tells which folder it displays; this message works for Explorer-style
        // dialogs.
        SendMessageW(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(folder));
        seen.folder = folder;
        seen.filter = textOf(GetDlgItem(dialog, cmb1));
        // With an empty name the box keeps what the dialog put there, which the cancel test relies
        // on.
        if (!name.empty()) {
            SendMessageW(dialog, CDM_SETCONTROLTEXT, cmb13, reinterpret_cast<LPARAM>(name.c_str()));
        }
        // Posted rather than sent: sending would hold the watcher until the dialog had handled the
        // command, including any question it then showed.
        PostMessageW(dialog, WM_COMMAND, confirm ? IDOK : IDCANCEL, 0);
        // A question after the confirmation (an overwrite prompt) would be a second box.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (std::chrono::steady_clock::now() < until) {
            HWND other = nullptr;
            EnumWindows(findOwnDialog, reinterpret_cast<LPARAM>(&other));
            // No dialog left means that this one has closed without another box, so the watcher
            // need not use up its three seconds.
            if (other == nullptr) {
                return;
            }
            if (other != dialog) {
                // A box that is still open at the next look is counted again, so the number tells
                // none from some, not how many there were.
                ++seen.boxes;
                // The kind of box is unknown, so both answers are posted: No for a question, OK
                // for a plain notice.
                PostMessageW(other, WM_COMMAND, IDNO, 0);
                PostMessageW(other, WM_COMMAND, IDOK, 0);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    show();
    watcher.join();
    return seen;
}

class RealFileDialogs : public ::testing::Test {
  protected:
    RealFileDialogs() {
        dialog.setFilter("Alle Dateien (*.*)|*.*");
        dialog.setInitialFolder(narrow(folder.path().wstring()));
    }
    // Declared before dialog and thus constructed first and destroyed last; the constructor's body
    // needs both.
    testing::TempFolder folder;
    WindowsFileDialog dialog;
};

TEST_F(RealFileDialogs, OpenStartsInTheInitialFolderAndTakesANameThatNeedNotExist) {
    // The current folder is taken before and after, since a file dialog can change it for the
    // whole process.
    wchar_t before[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, before);
    const std::wstring chosen = (folder.path() / L"neu, noch nicht da.txt").wstring();
    const SeenFileDialog seen = answer([&] { dialog.showOpen(); }, chosen, true);
    EXPECT_EQ(seen.title, L"\u00D6ffnen");
    EXPECT_EQ(seen.nameBox, L"");
    EXPECT_EQ(seen.filter, L"Alle Dateien (*.*)");
    EXPECT_EQ(std::filesystem::path(seen.folder), folder.path());
    EXPECT_EQ(seen.boxes, 0) << "no question that the file must exist";
    EXPECT_EQ(dialog.fileName(), narrow(chosen));
    wchar_t after[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, after);
    EXPECT_EQ(std::wstring(after), std::wstring(before)) << "the current folder stays";
}

TEST_F(RealFileDialogs, TheNamePersistsACancelKeepsItAndSaveAsksNothingBeforeReplacing) {
    const std::wstring existing = (folder.path() / L"da.txt").wstring();
    ASSERT_TRUE(testing::writeWholeFile(existing, "alt"));
    // The first showing only sets the name that the next two steps depend on: the cancelled dialog
    // must offer it and leave it as it is.
    answer([&] { dialog.showSave(); }, existing, true);
    EXPECT_EQ(dialog.fileName(), narrow(existing));

    const SeenFileDialog cancelled = answer([&] { dialog.showOpen(); }, L"", false);
    EXPECT_NE(cancelled.nameBox.find(L"da.txt"), std::wstring::npos)
        << "the dialog opens with the name chosen before";
    EXPECT_EQ(dialog.fileName(), narrow(existing)) << "a cancel leaves the name";

    const SeenFileDialog saved = answer([&] { dialog.showSave(); }, existing, true);
    EXPECT_EQ(saved.title, L"Speichern unter");
    EXPECT_EQ(saved.boxes, 0) << "no question before an existing file would be replaced";
    // The file still holds the text written above, so confirming a save only chooses a name.
    EXPECT_EQ(testing::readWholeFile(existing), "alt") << "the dialog itself writes nothing";
}

}  // namespace
}  // namespace trelvo
