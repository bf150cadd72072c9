// What a screen reader learns of the running program's window: each control's accessible object
// as Microsoft Active Accessibility hands it to a reader in another process, read by name, role
// and action, and a clickable label's action carried out through it.
#include <gtest/gtest.h>
#include <oleacc.h>
#include <windows.h>

#include <string>

#include "platform/windows/wide_text.h"
#include "tests/support/temp_folder.h"
#include "tests/windows_window/running_program.h"
#include "tests/windows_window/window_fixture.h"
#include "ui/win32/win32_layout.h"

namespace trelvo {
namespace {

using testing::controlOf;
using testing::RunningProgram;
using testing::TempFolder;
using testing::waitFor;
using testing::windowText;

// A reader's thread: COM for as long as the test runs.
class ReaderThread {
  public:
    ReaderThread() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    ~ReaderThread() { CoUninitialize(); }
    ReaderThread(const ReaderThread&) = delete;
    ReaderThread& operator=(const ReaderThread&) = delete;
};

struct ReadBack {
    bool found = false;
    std::wstring name;
    LONG role = 0;
    LONG state = 0;
    std::wstring defaultAction;
};

std::wstring taken(BSTR text) {
    std::wstring copy = text != nullptr ? std::wstring(text, SysStringLen(text)) : L"";
    SysFreeString(text);
    return copy;
}

// The accessible object of a control, as a reader asks for it.
IAccessible* accessibleOf(HWND control) {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT),
                                          __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object)))) {
        return nullptr;
    }
    return object;
}

VARIANT self() {
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = CHILDID_SELF;
    return child;
}

ReadBack readBack(HWND control) {
    ReadBack read;
    IAccessible* object = accessibleOf(control);
    if (object == nullptr) {
        return read;
    }
    read.found = true;
    BSTR text = nullptr;
    if (object->get_accName(self(), &text) == S_OK) {
        read.name = taken(text);
    }
    VARIANT value;
    VariantInit(&value);
    if (object->get_accRole(self(), &value) == S_OK && value.vt == VT_I4) {
        read.role = value.lVal;
    }
    VariantInit(&value);
    if (object->get_accState(self(), &value) == S_OK && value.vt == VT_I4) {
        read.state = value.lVal;
    }
    text = nullptr;
    if (object->get_accDefaultAction(self(), &text) == S_OK) {
        read.defaultAction = taken(text);
    }
    object->Release();
    return read;
}

struct Expected {
    const char* control;
    const wchar_t* name;
    LONG role;  // 0: whatever the system gives a control of its kind
    const wchar_t* defaultAction = L"";
};

// Every text box by its caption, every picture button by its tool-tip, "<>" by what it does,
// the clickable labels as buttons and a link; the controls whose caption is their name keep it.
const Expected kExpected[] = {
    {"TextQuell", L"Quelldatei", ROLE_SYSTEM_TEXT},
    {"TextZiel", L"Zieldatei", ROLE_SYSTEM_TEXT},
    {"TextSuch", L"Suchtext", ROLE_SYSTEM_TEXT},
    {"TextErsetz", L"Ersetzen durch...", ROLE_SYSTEM_TEXT},
    {"TextStatus", L"Status", ROLE_SYSTEM_TEXT},
    {"TextStartzeit", L"Startzeit", ROLE_SYSTEM_TEXT},
    {"TextEndzeit", L"Endzeit", ROLE_SYSTEM_TEXT},
    {"Commandopen1", L"Quelldatei öffnen", ROLE_SYSTEM_PUSHBUTTON},
    {"CommandEdit1", L"Quelldatei editierern", ROLE_SYSTEM_PUSHBUTTON},
    {"Commandopen2", L"Zieldatei öffnen", ROLE_SYSTEM_PUSHBUTTON},
    {"CommandEdit2", L"Zieldatei editierern", ROLE_SYSTEM_PUSHBUTTON},
    {"CommandChange", L"Suchtext und Ersetzungstext austauschen", ROLE_SYSTEM_PUSHBUTTON},
    {"CommandExecute", L"Ausführen und speichern", 0},
    {"Check1", L"Bestätigung bei überschreiben", 0},
    {"Label12", L"Log's", ROLE_SYSTEM_PUSHBUTTON, L"Drücken"},
    {"Label11", L"Editor.ini", ROLE_SYSTEM_PUSHBUTTON, L"Drücken"},
    {"Label5", L"Info", ROLE_SYSTEM_PUSHBUTTON, L"Drücken"},
    {"Label7", L"Hilfe", ROLE_SYSTEM_PUSHBUTTON, L"Drücken"},
    {"Label6", L"trelvo-Team", ROLE_SYSTEM_LINK, L"Springen"},
};

TEST(Win32WindowScreenReader, EveryControlHasTheNameRoleAndActionAReaderSpeaks) {
    const ReaderThread reader;
    TempFolder folder;
    RunningProgram program(folder);
    HWND window = program.mainWindow();
    ASSERT_NE(window, nullptr);

    for (const Expected& expected : kExpected) {
        SCOPED_TRACE(expected.control);
        const ReadBack read = readBack(controlOf(window, expected.control));
        ASSERT_TRUE(read.found) << "no accessible object";
        EXPECT_EQ(narrow(read.name), narrow(expected.name));
        if (expected.role != 0) {
            EXPECT_EQ(read.role, expected.role);
        }
        if (expected.defaultAction[0] != L'\0') {
            EXPECT_EQ(narrow(read.defaultAction), narrow(expected.defaultAction));
            EXPECT_NE(read.state & STATE_SYSTEM_FOCUSABLE, 0) << "the keyboard reaches it";
        }
    }
    EXPECT_NE(readBack(controlOf(window, "Label6")).state & STATE_SYSTEM_LINKED, 0);

    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.exitStatus(), 0u);
}

TEST(Win32WindowScreenReader, ALabelsDefaultActionCarriesOutItsCommand) {
    const ReaderThread reader;
    TempFolder folder;
    RunningProgram program(folder);
    HWND window = program.mainWindow();
    ASSERT_NE(window, nullptr);

    IAccessible* info = accessibleOf(controlOf(window, "Label5"));
    ASSERT_NE(info, nullptr);
    // The reader gets its answer at once, before the box is answered.
    EXPECT_EQ(info->accDoDefaultAction(self()), S_OK);
    info->Release();
    HWND box = program.box(L"INFO:");
    ASSERT_NE(box, nullptr) << "the information box";
    EXPECT_EQ(windowText(GetDlgItem(box, 0xFFFF)).rfind(L"Trelvo V 2.0.3", 0), 0u);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(waitFor([&] { return !IsWindow(box); }));

    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.exitStatus(), 0u);
}

}  // namespace
}  // namespace trelvo
