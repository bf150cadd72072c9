// The probe against the running trelvo.exe: requests from outside while a run of its window is
// in progress. A close request as taskkill and the task manager make it (WM_CLOSE posted to the
// window), and the end of the session as Windows asks for it (WM_QUERYENDSESSION sent).
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <regex>
#include <string>

#include "core/run_messages.h"
#include "platform/windows/wide_text.h"
#include "tests/support/german_time_stamps.h"
#include "tests/support/temp_folder.h"
#include "tests/windows_window/running_program.h"
#include "tests/windows_window/window_fixture.h"

namespace trelvo {
namespace {

using testing::controlOf;
using testing::kPatience;
using testing::readFile;
using testing::RunningProgram;
using testing::TempFolder;
using testing::waitFor;
using testing::windowText;

const std::string& kStamps = testing::kGermanRunStamps;

// A button of a box pressed, as the mouse does it; the box's loop takes it after whatever was
// posted to the program before.
void press(HWND box, int button) {
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, button)));
}

// The program started on a job for its window (the fields filled from the command line, the
// window shown), its Execute button pressed once the timer has enabled it.
class WindowRun {
  public:
    WindowRun(const TempFolder& folder, const std::string& source)
        : program_(folder, L"-q \"" + widen(source) + L"\" -z \"" + widen(source) +
                               L"\" -s \"Hut\" -e \"Brot\"") {
        window_ = program_.mainWindow();
    }

    bool start() {
        if (window_ == nullptr) {
            return false;
        }
        HWND execute = controlOf(window_, "CommandExecute");
        if (!waitFor([&] { return IsWindowEnabled(execute) != FALSE; })) {
            return false;
        }
        return PostMessageW(window_, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(execute), BN_CLICKED),
                            reinterpret_cast<LPARAM>(execute)) != FALSE;
    }
    HWND window() const { return window_; }
    RunningProgram& program() { return program_; }

    // The end of the session as Windows announces it; true when the program held it.
    bool heldTheSessionEnd() {
        DWORD_PTR result = TRUE;
        const LRESULT delivered = SendMessageTimeoutW(
            window_, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, kPatience, &result);
        return delivered != 0 && result == FALSE;
    }

  private:
    RunningProgram program_;
    HWND window_ = nullptr;
};

enum class Box { Result, Overwrite };

class CloseDuringABox : public ::testing::TestWithParam<Box> {};

TEST_P(CloseDuringABox, TheRunAndItsQuestionsCompleteAndTheWindowStaysOpen) {
    TempFolder folder;
    folder.write("text.txt", "Der alte Hut\r\nHutablage\r\n");
    WindowRun run(folder, folder.file("text.txt"));
    ASSERT_TRUE(run.start());

    HWND done = run.program().box(L"fertig...");
    ASSERT_NE(done, nullptr);
    if (GetParam() == Box::Result) {
        ASSERT_TRUE(PostMessageW(run.window(), WM_CLOSE, 0, 0));
    }
    press(done, IDOK);
    HWND question = run.program().box(L"Warnung");
    ASSERT_NE(question, nullptr) << "the overwrite question is still asked";
    EXPECT_EQ(windowText(GetDlgItem(question, 0xFFFF)),
              L"Soll Die Datei " + widen(folder.file("text.txt")) + L" \u00DCberschrieben werden?");
    if (GetParam() == Box::Overwrite) {
        ASSERT_TRUE(PostMessageW(run.window(), WM_CLOSE, 0, 0));
    }
    press(question, IDYES);

    const auto logWritten = [&] {
        return folder.listing().find("trelvo.log") != std::string::npos;
    };
    ASSERT_TRUE(waitFor(logWritten)) << "the run completes";
    EXPECT_TRUE(IsWindow(run.window())) << "the close request was dropped";
    // Closed again, now that the run is over, the window closes and stores its settings.
    ASSERT_TRUE(PostMessageW(run.window(), WM_CLOSE, 0, 0));
    EXPECT_EQ(run.program().exitStatus(), 0u);
    EXPECT_EQ(readFile(folder.file("text.txt")), "Der alte Brot\r\nBrotablage\r\n");
    EXPECT_TRUE(std::regex_match(readFile(folder.file("trelvo.log")),
                                 std::regex(kStamps + "\\|Hut\\| wurde durch \\|Brot\\| 2 mal "
                                                      "ersetzt\r\n")))
        << readFile(folder.file("trelvo.log"));
    EXPECT_EQ(readFile(folder.file("trelvo.ini")),
              "suchen=Hut\r\nersetzen=Brot\r\nbest\xe4tigung=1\r\nletzterpfad=" +
                  folder.path().string() + "\r\n");
    EXPECT_EQ(folder.listing(), "editor.ini text.txt trelvo.exe trelvo.ini trelvo.log");
}

INSTANTIATE_TEST_SUITE_P(Boxes, CloseDuringABox, ::testing::Values(Box::Result, Box::Overwrite),
                         [](const auto& info) {
                             return info.param == Box::Result ? "WhileTheResultBoxIsOpen"
                                                              : "WhileTheOverwriteQuestionIsOpen";
                         });

// What the end of the session leaves: the source as it was, no temporary file, no run record,
// the settings stored, the program ended.
void expectTheRunUndoneAndTheProgramEnded(WindowRun& run, const TempFolder& folder,
                                          const std::string& source) {
    EXPECT_EQ(run.program().exitStatus(), 0u);
    EXPECT_EQ(readFile(folder.file("text.txt")), source);
    EXPECT_EQ(folder.listing(), "editor.ini text.txt trelvo.exe trelvo.ini");
    EXPECT_EQ(readFile(folder.file("trelvo.ini")).substr(0, 25), "suchen=Hut\r\nersetzen=Brot");
}

struct OpenBox {
    const char* name;
    std::size_t sourceBytes;
    // The boxes answered before, and the one that is open when the session ends.
    std::vector<std::pair<const wchar_t*, int>> answered;
    const wchar_t* open;
};

class SessionEndDuringABox : public ::testing::TestWithParam<OpenBox> {};

TEST_P(SessionEndDuringABox, TheBoxVanishesAndTheRunEndsAsAnAbort) {
    TempFolder folder;
    std::string source;
    while (source.size() < GetParam().sourceBytes) {
        source += "Der alte Hut\r\n";
    }
    folder.write("text.txt", source);
    WindowRun run(folder, folder.file("text.txt"));
    ASSERT_TRUE(run.start());
    for (const auto& [title, button] : GetParam().answered) {
        HWND box = run.program().box(title);
        ASSERT_NE(box, nullptr) << narrow(title);
        press(box, button);
    }
    HWND box = run.program().box(GetParam().open);
    ASSERT_NE(box, nullptr);

    EXPECT_TRUE(run.heldTheSessionEnd());
    EXPECT_TRUE(waitFor([&] { return IsWindow(box) == FALSE; })) << "the box was ended";
    expectTheRunUndoneAndTheProgramEnded(run, folder, source);
}

constexpr std::size_t kLargeSource = 2 * 1024 * 1024 + 100;

INSTANTIATE_TEST_SUITE_P(
    Boxes, SessionEndDuringABox,
    ::testing::Values(OpenBox{"LargeSourceQuestion", kLargeSource, {}, L"grosse Datei!"},
                      OpenBox{"ResultBox", 30, {}, L"fertig..."},
                      OpenBox{"OverwriteQuestion", 30, {{L"fertig...", IDOK}}, L"Warnung"}),
    [](const auto& info) { return std::string(info.param.name); });

// A long run: the window's thread is busy, and only the run's own polls let the messages sent to
// the window through, the status read and the end of the session alike. (Were the run over
// before the request came, the request would end the result box instead, with the same outcome;
// the window's own test sends it at a chosen poll of the engine.)
TEST(SessionEndDuringTheEngine, TheRunLetsTheRequestThroughAndEndsAsAnAbort) {
    TempFolder folder;
    std::string source;
    source.reserve(40 * 1024 * 1024);
    while (source.size() < 40 * 1024 * 1024) {
        source += "Der alte Hut und noch ein Hut\r\n";
    }
    folder.write("text.txt", source);
    WindowRun run(folder, folder.file("text.txt"));
    ASSERT_TRUE(run.start());
    HWND large = run.program().box(L"grosse Datei!");
    ASSERT_NE(large, nullptr);
    press(large, IDYES);
    HWND status = controlOf(run.window(), "TextStatus");
    ASSERT_TRUE(waitFor([&] {
        return windowText(status) == widen(replacingStatus("Hut", "Brot"));
    })) << "the status, read through the run's polls";

    EXPECT_TRUE(run.heldTheSessionEnd());
    expectTheRunUndoneAndTheProgramEnded(run, folder, source);
}

}  // namespace
}  // namespace trelvo
