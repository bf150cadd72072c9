// The real trelvo.exe replacing a file in place: two runs on one file at the same time, and a
// name as long as a folder entry can be.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/windows/wide_text.h"
#include "tests/support/reference_engine.h"
#include "tests/support/temp_folder.h"
#include "tests/windows_e2e/built_executable.h"
#include "tests/windows_e2e/child_process.h"
#include "tests/windows_e2e/file_bytes.h"

namespace trelvo {
namespace {

using testing::builtExecutable;

namespace fs = std::filesystem;
using testing::DialogWatcher;
using testing::readBytes;
using testing::SeenDialog;
using testing::writeBytes;

// One run of the program, started suspended so that two of them set off together; its boxes
// are answered with OK.
class StartedRun {
  public:
    StartedRun(const std::wstring& exe, const std::wstring& arguments) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        // Wine now and then fails to start a process while its server is busy with the other
        // test programs (as runChild knows); a few more tries keep that from deciding a test.
        for (int attempt = 0; attempt < 5 && !started_; ++attempt) {
            if (attempt > 0) {
                Sleep(200);
            }
            std::wstring line = L"\"" + exe + L"\" " + arguments;
            started_ = CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE,
                                      CREATE_SUSPENDED, nullptr, nullptr, &startup, &process_) != 0;
        }
        if (started_) {
            watcher_ = std::make_unique<DialogWatcher>(process_.dwProcessId, testing::pressOkOrNo);
        }
    }
    ~StartedRun() {
        if (started_) {
            CloseHandle(process_.hThread);
            CloseHandle(process_.hProcess);
        }
    }
    StartedRun(const StartedRun&) = delete;
    StartedRun& operator=(const StartedRun&) = delete;

    bool started() const { return started_; }
    DWORD startError() const { return startError_; }
    void resume() const { ResumeThread(process_.hThread); }
    // The exit status, or 99 when the run did not end within two minutes.
    DWORD wait() {
        if (WaitForSingleObject(process_.hProcess, 120000) != WAIT_OBJECT_0) {
            TerminateProcess(process_.hProcess, 99);
            WaitForSingleObject(process_.hProcess, 10000);
        }
        DWORD status = 0;
        GetExitCodeProcess(process_.hProcess, &status);
        dialogs_ = watcher_->seen();
        watcher_.reset();
        return status;
    }
    const std::vector<SeenDialog>& dialogs() const { return dialogs_; }

  private:
    bool started_ = false;
    DWORD startError_ = 0;
    PROCESS_INFORMATION process_{};
    std::unique_ptr<DialogWatcher> watcher_;
    std::vector<SeenDialog> dialogs_;
};

class InPlaceRuns : public ::testing::Test {
  protected:
    InPlaceRuns() { fs::copy_file(builtExecutable(), exe()); }

    std::wstring exe() const { return path(L"trelvo.exe"); }
    std::wstring path(const std::wstring& name) const { return (folder.path() / name).wstring(); }
    std::string read(const std::wstring& name) const {
        return readBytes(path(name)).value_or("(missing)");
    }
    std::string listing() const { return testing::folderListing(folder.path()); }
    std::wstring replaceInPlace(const std::wstring& name, const std::wstring& replace) const {
        return L"-h 1 -q \"" + path(name) + L"\" -s Haus -e " + replace;
    }

    testing::TempFolder folder;
};

// What one run of a pair did, as far as anybody can see: its status, its boxes, the count its
// record in the log gives.
struct Outcome {
    DWORD status = 0;
    std::vector<std::wstring> boxes;
    std::optional<long> loggedCount;
};

std::optional<long> loggedCount(const std::string& newRecords, const std::string& replace) {
    const std::regex record("\\|Haus\\| wurde durch \\|" + replace + "\\| (\\d+) mal ersetzt");
    std::smatch found;
    if (!std::regex_search(newRecords, found, record)) {
        return std::nullopt;
    }
    return std::stol(found[1]);
}

// Two runs on one file, Haus to Hof and Haus to Heim, started together. No result may be lost
// silently: the file ends as exactly one run's result; a run that ended with status 0 logged
// either the full count (and the file is its result) or 0 (it ran after the other and found
// nothing left to replace); a run that did not succeed ended with a status other than 0 after
// one box naming the file, and logged nothing. Never both succeed with a full count.
TEST_F(InPlaceRuns, TwoRunsOnOneFileNeverLoseAResultSilently) {
    std::string original;
    long occurrences = 0;
    for (int line = 0; original.size() < 1024 * 1024; ++line, ++occurrences) {
        original +=
            "Zeile " + std::to_string(line) + ": Das Haus am See, ein Haus\xE4hnliches.\r\n";
    }
    occurrences *= 2;
    const std::string resultOf[2] = {testing::replaceEverywhere(original, "Haus", "Hof"),
                                     testing::replaceEverywhere(original, "Haus", "Heim")};
    const std::wstring replaceOf[2] = {L"Hof", L"Heim"};
    // A first run makes the program files, so that the pairs share a finished folder.
    writeBytes(path(L"vorlauf.txt"), "Haus");
    StartedRun first(exe(), replaceInPlace(L"vorlauf.txt", L"Hof"));
    ASSERT_TRUE(first.started()) << first.startError();
    first.resume();
    ASSERT_EQ(first.wait(), 0u);

    const std::string expectedListing =
        "a.txt editor.ini trelvo.exe trelvo.ini trelvo.log vorlauf.txt";
    int refused = 0;
    int oneAfterTheOther = 0;
    int otherwiseStopped = 0;
    for (int pair = 0; pair < 20; ++pair) {
        SCOPED_TRACE("pair " + std::to_string(pair));
        writeBytes(path(L"a.txt"), original);
        const std::size_t logBefore = read(L"trelvo.log").size();
        StartedRun hof(exe(), replaceInPlace(L"a.txt", replaceOf[0]));
        StartedRun heim(exe(), replaceInPlace(L"a.txt", replaceOf[1]));
        ASSERT_TRUE(hof.started() && heim.started()) << hof.startError() << heim.startError();
        hof.resume();
        heim.resume();
        Outcome outcomes[2];
        outcomes[0].status = hof.wait();
        outcomes[1].status = heim.wait();
        const std::string newRecords = read(L"trelvo.log").substr(logBefore);
        for (int run = 0; run < 2; ++run) {
            for (const SeenDialog& box : (run == 0 ? hof : heim).dialogs()) {
                outcomes[run].boxes.push_back(box.text);
            }
            outcomes[run].loggedCount = loggedCount(newRecords, narrow(replaceOf[run]));
        }

        const std::string file = read(L"a.txt");
        const int winner = file == resultOf[0] ? 0 : file == resultOf[1] ? 1 : -1;
        ASSERT_NE(winner, -1) << "the file is neither run's result";
        EXPECT_EQ(listing(), expectedListing) << "nothing left behind";
        const Outcome& won = outcomes[winner];
        const Outcome& other = outcomes[1 - winner];
        EXPECT_EQ(won.status, 0u);
        EXPECT_TRUE(won.boxes.empty());
        EXPECT_EQ(won.loggedCount, occurrences);
        if (other.status == 0) {
            EXPECT_EQ(other.loggedCount, 0) << "a run that succeeded lost its result";
            EXPECT_TRUE(other.boxes.empty());
            ++oneAfterTheOther;
            continue;
        }
        EXPECT_EQ(other.loggedCount, std::nullopt) << "a failed run is not logged";
        ASSERT_EQ(other.boxes.size(), 1u);
        const std::wstring& box = other.boxes.front();
        // A run that looks for its source just while the other puts its result in place can
        // find no file under the name for that moment (Wine's ReplaceFileW moves the old file
        // away before the new one takes its name): it says so in the status box, which names
        // no file, and leaves the other's result alone.
        if (box == L"Datei nicht gefunden!") {
            EXPECT_EQ(other.status, 3u);
            ++otherwiseStopped;
            continue;
        }
        EXPECT_NE(box.find(path(L"a.txt")), std::wstring::npos) << narrow(box);
        if (box.find(L"Ein anderer Lauf von trelvo arbeitet gerade an ihr") != std::wstring::npos) {
            EXPECT_EQ(other.status, 1u);
            ++refused;
        } else {
            ++otherwiseStopped;
            std::cout << "pair " << pair << ": status " << other.status << ", " << narrow(box)
                      << "\n";
        }
    }
    std::cout << "20 pairs: " << refused << " refused by the claim, " << oneAfterTheOther
              << " one after the other, " << otherwiseStopped << " stopped otherwise\n";
}

TEST_F(InPlaceRuns, ASourceNamedAsLongAsAFolderEntryCanBeIsReplacedInPlace) {
    const std::wstring name = std::wstring(251, L'n') + L".txt";
    writeBytes(path(name), "Haus und Haus\r\n");
    StartedRun run(exe(), replaceInPlace(name, L"Hof"));
    ASSERT_TRUE(run.started()) << run.startError();
    run.resume();
    EXPECT_EQ(run.wait(), 0u);
    EXPECT_TRUE(run.dialogs().empty()) << narrow(run.dialogs().front().text);
    EXPECT_EQ(read(name), "Hof und Hof\r\n");
    EXPECT_EQ(listing(), "editor.ini " + narrow(name) + " trelvo.exe trelvo.ini trelvo.log");
}

}  // namespace
}  // namespace trelvo
