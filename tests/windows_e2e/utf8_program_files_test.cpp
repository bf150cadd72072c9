// The real trelvo.exe with program files that Notepad saved: in UTF-8 with the byte-order
// mark, in UTF-8 without it (Notepad's default since Windows 10 1903), or in ANSI (1252). The
// program reads each as what it is and appends to the log in the form its first bytes show.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <regex>
#include <string>

#include "platform/windows/wide_text.h"
#include "tests/support/german_time_stamps.h"
#include "tests/support/temp_folder.h"
#include "tests/windows_e2e/built_executable.h"
#include "tests/windows_e2e/child_process.h"
#include "tests/windows_platform/services_test_files.h"

namespace trelvo {
namespace {

namespace fs = std::filesystem;
using testing::builtExecutable;
using testing::ChildRun;

const std::string kMark = "\xEF\xBB\xBF";
const std::string& kStamps = testing::kGermanRunStamps;

// A program file's text with umlauts, as Notepad saves it in each form.
struct NotepadForm {
    const char* name;
    std::string (*bytesOf)(const std::string& utf8Text, const std::string& ansiText);
};

const NotepadForm kForms[] = {
    {"Utf8WithMark", [](const std::string& utf8, const std::string&) { return kMark + utf8; }},
    {"Utf8WithoutMark", [](const std::string& utf8, const std::string&) { return utf8; }},
    {"Ansi", [](const std::string&, const std::string& ansi) { return ansi; }},
};

void PrintTo(const NotepadForm& form, std::ostream* out) {
    *out << form.name;
}

// trelvo.exe copied alone into a fresh folder, with the files a test puts beside it.
class ProgramFolder : public ::testing::Test {
  protected:
    ProgramFolder() { fs::copy_file(builtExecutable(), path(L"trelvo.exe")); }

    std::wstring path(const std::wstring& name) const { return (folder.path() / name).wstring(); }
    void write(const std::wstring& name, const std::string& bytes) const {
        ASSERT_TRUE(testing::writeWholeFile(path(name), bytes)) << narrow(name);
    }
    std::string read(const std::wstring& name) const {
        return testing::readWholeFile(path(name)).value_or("(missing)");
    }
    ChildRun trelvo(const std::wstring& arguments) {
        testing::ChildOptions options;
        options.answer = testing::pressOkOrNo;
        return testing::runChild(path(L"trelvo.exe"),
                                 L"\"" + path(L"trelvo.exe") + L"\" " + arguments, options);
    }

    testing::TempFolder folder;
};

class NotepadSavedFiles : public ProgramFolder,
                          public ::testing::WithParamInterface<NotepadForm> {};
using NotepadSavedLog = ProgramFolder;

// The stored search and replace texts do the job: with the mark, the first key was lost; without
// it, "Käse" was read as "KÃ¤se" and found nothing.
TEST_P(NotepadSavedFiles, StoredTextsWithUmlautsDoTheJob) {
    const std::string settings = GetParam().bytesOf(
        "suchen=K\xC3\xA4se\r\nersetzen=Br\xC3\xB6tchen\r\nbest\xC3\xA4tigung=1\r\n"
        "letzterpfad=c:\r\n",
        "suchen=K\xE4se\r\nersetzen=Br\xF6tchen\r\nbest\xE4tigung=1\r\nletzterpfad=c:\r\n");
    write(L"trelvo.ini", settings);
    write(L"brief.txt", "Ein K\xE4se.\r\n");

    const ChildRun run = trelvo(L"-h 1 -q \"" + path(L"brief.txt") + L"\"");

    ASSERT_TRUE(run.started) << run.startError;
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_TRUE(run.dialogs.empty()) << narrow(run.dialogs.front().text);
    EXPECT_EQ(read(L"brief.txt"), "Ein Br\xF6tchen.\r\n") << "the source stays ANSI";
    EXPECT_EQ(read(L"trelvo.ini"), settings);
}

TEST_P(NotepadSavedFiles, TheLogGetsItsRecordInItsOwnForm) {
    const std::string before = GetParam().bytesOf("Br\xC3\xB6tchen\r\n", "Br\xF6tchen\r\n");
    write(L"trelvo.log", before);
    write(L"brief.txt", "Ein K\xE4se.\r\n");

    const ChildRun run = trelvo(L"-h 1 -q \"" + path(L"brief.txt") + L"\" -s K\u00E4se -e Hof");

    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_TRUE(run.dialogs.empty()) << narrow(run.dialogs.front().text);
    const std::string log = read(L"trelvo.log");
    ASSERT_EQ(log.substr(0, before.size()), before);
    // The mark begins the file only.
    std::string search = GetParam().bytesOf("K\xC3\xA4se", "K\xE4se");
    if (search.starts_with(kMark)) {
        search.erase(0, kMark.size());
    }
    EXPECT_TRUE(std::regex_match(
        log.substr(before.size()),
        std::regex(kStamps + "\\|" + search + "\\| wurde durch \\|Hof\\| 1 mal ersetzt\r\n")))
        << log;
}

INSTANTIATE_TEST_SUITE_P(Forms, NotepadSavedFiles, ::testing::ValuesIn(kForms),
                         [](const auto& info) { return std::string(info.param.name); });

// A UTF-8 log holds what 1252 lacks: the unknown switch is logged as the box showed it.
TEST_F(NotepadSavedLog, InUtf8TakesACharacterTheCodePageLacks) {
    write(L"trelvo.log", kMark);
    write(L"brief.txt", "Haus");

    const ChildRun run =
        trelvo(L"-h 1 -q \"" + path(L"brief.txt") + L"\" -s Haus -e Hof -x \u0142aska");

    EXPECT_EQ(run.exitCode, 6u) << "an unknown switch runs nothing";
    ASSERT_EQ(run.dialogs.size(), 1u) << "no box about the log";
    EXPECT_EQ(run.dialogs.front().text, L"Fehler in Commandlineparameter '\u0142aska'");
    const std::string log = read(L"trelvo.log");
    EXPECT_TRUE(std::regex_match(log, std::regex(kMark + testing::kGermanStamp +
                                                 " \\| Fehler in Commandlineparameter '\xC5\x82"
                                                 "aska'\r\n")))
        << log;
    EXPECT_EQ(read(L"brief.txt"), "Haus");
}

}  // namespace
}  // namespace trelvo
