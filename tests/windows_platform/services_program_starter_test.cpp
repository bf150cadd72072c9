/*
 * Checks the way from a command text and a file name to a running program. The quoting functions
 * are tested first on their own, then the plans that the starter makes against a made-up set of
 * programs, without starting anything. After that real children are started, which write what they
 * received into a record file that the test reads back. Batch files get most of the attention,
 * because cmd.exe reads its command line by other rules than the C runtime. The last tests look up
 * and start programs of the system itself.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/windows/command_line_quoting.h"
#include "platform/windows/wide_text.h"
#include "platform/windows/windows_program_starter.h"
#include "tests/support/temp_folder.h"
#include "tests/windows_e2e/child_process.h"
#include "tests/windows_platform/services_child_mode.h"
#include "tests/windows_platform/services_test_files.h"

namespace trelvo {
namespace {

namespace fs = std::filesystem;

TEST(QuotedArgument, FollowsTheRulesOfTheCRuntime) {
    const std::map<std::wstring, std::wstring> cases = {
        {L"plain", L"plain"},
        {L"", L"\"\""},
        {L"a b", L"\"a b\""},
        {L"a\tb", L"\"a\tb\""},
        {LR"(C:\a b\)", LR"("C:\a b\\")"},
        {LR"(C:\x\)", LR"(C:\x\)"},
        {LR"(a"b)", LR"("a\"b")"},
        {LR"(a\"b)", LR"("a\\\"b")"},
        {LR"(a\\b c)", LR"("a\\b c")"},
    };
    for (const auto& [argument, quoted] : cases) {
        EXPECT_EQ(quotedArgument(argument), quoted) << narrow(argument);
    }
    // With true the quotes are forced, and now the closing backslash has to be doubled as well.
    EXPECT_EQ(quotedArgument(LR"(C:\x\)", true), LR"("C:\x\\")");
}

TEST(CmdArgument, QuotesWhatCmdWouldReadAndKeepsEveryPercent) {
    // Each percent turns into %%cd:~,% where cmd keeps the first percent and reads the rest as an
    // empty piece of the variable cd. So 100% comes out unchanged, and in %PATH% no variable name
    // is left between two percents. The other characters only need quotes around them.
    const std::map<std::wstring, std::wstring> cases = {
        {L"plain", L"plain"},
        {L"", L"\"\""},
        {L"a&b", L"\"a&b\""},
        {L"a|b^c", L"\"a|b^c\""},
        {L"(x)", L"\"(x)\""},
        {L"100%", L"\"100%%cd:~,%\""},
        {L"%PATH%", L"\"%%cd:~,%PATH%%cd:~,%\""},
        {LR"(C:\x\)", LR"(C:\x\)"},
    };
    for (const auto& [argument, expected] : cases) {
        EXPECT_EQ(cmdArgument(argument, false), expected) << narrow(argument);
    }
    EXPECT_EQ(cmdArgument(L"plain", true), L"\"plain\"");
    // There is no way to hand these over: a quote would end the quoted part, and a line end or NUL
    // would end the command line. The result is empty even with forced quotes.
    for (const std::wstring& refused : {std::wstring(L"a\"b"), std::wstring(L"a\r\nb"),
                                        std::wstring(L"a\nb"), std::wstring(L"a\0b", 3)}) {
        EXPECT_FALSE(cmdArgument(refused, true).has_value()) << narrow(refused);
    }
}

TEST(IsBatchFile, KnowsBothEndingsInAnyCase) {
    EXPECT_TRUE(isBatchFile(L"C:\\t\\ed.bat"));
    EXPECT_TRUE(isBatchFile(L"C:\\t\\ed.CMD"));
    // Windows drops dots and blanks at the end of a name, so this one opens ed.Bat and has to
    // count as a batch file. Below, .bat in a folder name and "bat" without a dot do not count.
    EXPECT_TRUE(isBatchFile(L"C:\\t\\ed.Bat. . "));
    EXPECT_FALSE(isBatchFile(L"C:\\t\\ed.exe"));
    EXPECT_FALSE(isBatchFile(L"C:\\t.bat\\ed.exe"));
    EXPECT_FALSE(isBatchFile(L"bat"));
}

// Plans against a made-up set of existing programs.
class StartPlans : public ::testing::Test {
  protected:
    // Takes the place of the search on disk. A name is found only if it is spelled exactly as in
    // the map, and the bare notepad.exe leads to a full path, so a test can tell the name that was
    // given from the program that was found.
    WindowsProgramStarter starter{[](const std::wstring& name) -> std::optional<std::wstring> {
        static const std::map<std::wstring, std::wstring> known = {
            {LR"(C:\Program Files\ed.exe)", LR"(C:\Program Files\ed.exe)"},
            {L"notepad.exe", LR"(C:\windows\system32\notepad.exe)"},
            {LR"(C:\t\ed.cmd)", LR"(C:\t\ed.cmd)"},
            {LR"(C:\100% & co\ed.bat)", LR"(C:\100% & co\ed.bat)"},
        };
        const auto found = known.find(name);
        return found == known.end() ? std::nullopt : std::optional(found->second);
    }};
};

TEST_F(StartPlans, StartTheProgramByItsPathWithTheFileAsOneQuotedArgument) {
    struct Case {
        const char* command;
        const char* file;
        const wchar_t* application;
        const wchar_t* commandLine;
    };
    const Case cases[] = {
        {R"("C:\Program Files\ed.exe" -n)", R"(C:\a b.txt)", LR"(C:\Program Files\ed.exe)",
         LR"("C:\Program Files\ed.exe" -n "C:\a b.txt")"},
        // Tried at each blank: "C:\Program" names nothing, the whole path does.
        {R"(C:\Program Files\ed.exe -n)", R"(C:\a.txt)", LR"(C:\Program Files\ed.exe)",
         LR"("C:\Program Files\ed.exe" -n "C:\a.txt")"},
        {"notepad.exe", R"(C:\Daten\)", LR"(C:\windows\system32\notepad.exe)",
         LR"(notepad.exe "C:\Daten\\")"},
        {"notepad.exe", "", LR"(C:\windows\system32\notepad.exe)", L"notepad.exe"},
    };
    for (const Case& c : cases) {
        const WindowsProgramStarter::Planned planned = starter.plan(c.command, c.file);
        // An ASSERT, because the lines below reach into the plan, which is empty when planning
        // failed.
        ASSERT_TRUE(planned.plan.has_value()) << c.command;
        EXPECT_EQ(planned.plan->application, c.application) << c.command;
        EXPECT_EQ(planned.plan->commandLine, c.commandLine) << c.command;
    }
}

TEST_F(StartPlans, BatchFilesGoThroughTheSystemsCmdWithEveryArgumentMadeSafe) {
    const std::wstring cmd = systemCommandInterpreter();
    const WindowsProgramStarter::Planned planned =
        starter.plan(R"(C:\t\ed.cmd /x "a&b")", R"(C:\Daten\a&b %TEMP%.txt)");
    ASSERT_TRUE(planned.plan.has_value());
    EXPECT_EQ(planned.plan->application, cmd);
    // For cmd, /d skips the AutoRun commands, /v:off keeps an exclamation mark literal, and /s
    // strips just the first and the last quote after /c. That is why the whole line stands in one
    // more pair of quotes, and the inner ones reach the batch file untouched.
    EXPECT_EQ(
        planned.plan->commandLine,
        quotedArgument(cmd) +
            LR"( /d /v:off /s /c ""C:\t\ed.cmd" /x "a&b" "C:\Daten\a&b %%cd:~,%TEMP%%cd:~,%.txt"")");

    // The path of the batch file itself passes through cmd too, so its percent is replaced like
    // one in an argument, and the quotes cover its ampersand.
    const WindowsProgramStarter::Planned oddFolder = starter.plan(R"("C:\100% & co\ed.bat")", "x");
    ASSERT_TRUE(oddFolder.plan.has_value());
    EXPECT_NE(oddFolder.plan->commandLine.find(LR"(/c ""C:\100%%cd:~,% & co\ed.bat" "x"")"),
              std::wstring::npos);
}

TEST_F(StartPlans, RefuseWhatCannotBeStartedSafelyOrFound) {
    // The quote in the name would close the quoted part and let cmd run what follows the
    // ampersand. Such a name is refused as invalid instead of being changed.
    EXPECT_EQ(starter.plan(R"(C:\t\ed.cmd)", R"(C:\a" & calc & ".txt)").error,
              static_cast<unsigned long>(ERROR_INVALID_NAME));
    EXPECT_EQ(starter.plan(R"(C:\t\ed.cmd)", "a\r\nb").error,
              static_cast<unsigned long>(ERROR_INVALID_NAME));
    EXPECT_EQ(starter.plan("gibtsnicht.exe", "a.txt").error,
              static_cast<unsigned long>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(starter.plan("", "a.txt").error, static_cast<unsigned long>(ERROR_FILE_NOT_FOUND));
    // A command of blanks names no program and ends like an empty one.
    EXPECT_EQ(starter.plan("   ", "").error, static_cast<unsigned long>(ERROR_FILE_NOT_FOUND));
}

// Real programs: batch files and a copy of this test program that write down what they got.
class StartedPrograms : public ::testing::Test {
  protected:
    std::wstring path(const std::wstring& name) const { return (folder.path() / name).wstring(); }

    // Waits up to 20 seconds for the child's record and deletes it, so that the next round cannot
    // read an old one. A record that never comes gives "(no record)", which differs from the empty
    // record of a child without arguments.
    std::string takeRecord() {
        const std::optional<std::string> record =
            testing::awaitFile(path(L"record.txt"), std::chrono::seconds(20));
        DeleteFileW(path(L"record.txt").c_str());
        return record.value_or("(no record)");
    }

    testing::TempFolder folder;
    WindowsProgramStarter starter;
};

// Wine's cmd expands the variables in a batch file's line again after it has put %1 in, which
// Windows never does: under Wine a name with a % cannot arrive unchanged in the batch file,
// whatever the caller does. Those names are checked at cmd's own command line instead.
bool underWine() {
    // Wine's ntdll exports this function and the one of Windows does not.
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// File names that cmd.exe would take apart in every way it can; the last ones try to run a
// command that leaves a file behind.
std::vector<std::string> awkwardNames(const std::string& pwned) {
    return {
        R"(C:\Daten\a&b.txt)",
        R"(C:\Daten\a && echo x.txt)",
        R"(C:\Daten\a|b.txt)",
        R"(C:\Daten\100%.txt)",
        R"(C:\Daten\%PATH%.txt)",
        R"(C:\Daten\%CD% %%cd:~,% x)",
        R"(C:\Daten\a^b^^c.txt)",
        R"(C:\Daten\(x) y.txt)",
        R"(C:\Daten\a!PATH!b.txt)",
        R"(C:\Daten\a<b>c.txt)",
        R"(C:\Daten\)",
        R"(C:\Daten mit Blanks\Kaese.txt)",
        "C:\\x & copy nul " + pwned,
        "C:\\x | copy nul " + pwned,
        "C:\\x ^& copy nul " + pwned,
        "C:\\x %COMSPEC% /c copy nul " + pwned,
    };
}

TEST_F(StartedPrograms, ABatchEditorGetsEveryFileNameAsOneArgumentAndRunsNothing) {
    // The batch file writes %1 as it got it, quotes included, into a file next to itself and
    // renames that when it is complete, so the waiting test cannot read half a record.
    ASSERT_TRUE(
        testing::writeWholeFile(path(L"editor.bat"),
                                "@echo off\r\n"
                                "echo %1>\"%~dp0record.part\"\r\n"
                                "move /y \"%~dp0record.part\" \"%~dp0record.txt\" >nul\r\n"));
    const std::string editor = narrow(path(L"editor.bat"));
    for (const std::string& name : awkwardNames(narrow(path(L"pwned.txt")))) {
        if (underWine() && name.find('%') != std::string::npos) {
            continue;
        }
        ASSERT_EQ(starter.start(editor, name).error, 0) << name;
        EXPECT_EQ(takeRecord(), "\"" + name + "\"\r\n") << name;
    }
    // Had one of the last names broken out of its quotes, its copy command would have made this
    // file.
    EXPECT_FALSE(fs::exists(path(L"pwned.txt")));
}

TEST_F(StartedPrograms, CmdReadsEveryEscapedNameBackAsItIs) {
    const std::wstring record = path(L"record.txt");
    for (const std::string& name : awkwardNames(narrow(path(L"pwned.txt")))) {
        const std::optional<std::wstring> argument = cmdArgument(widen(name), true);
        ASSERT_TRUE(argument.has_value()) << name;
        // The line that the starter gives cmd for a batch file, with echo in the batch file's
        // place: what echo writes is what a batch file would find in %1.
        testing::ChildOptions options;
        // The > follows the argument without a blank, because echo would write the blank as well.
        // The two quotes at the end close the record's path and the part after /c. The exit code
        // is known when this returns, so the record can be read without waiting.
        const testing::ChildRun run = testing::runChild(systemCommandInterpreter(),
                                                        quotedArgument(systemCommandInterpreter()) +
                                                            L" /d /v:off /s /c \"echo " +
                                                            *argument + L">\"" + record + L"\"\"",
                                                        options);
        ASSERT_TRUE(run.started) << name << ": error " << run.startError;
        EXPECT_EQ(run.exitCode, 0u) << name;
        EXPECT_EQ(testing::readWholeFile(record).value_or("(no record)"), "\"" + name + "\"\r\n")
            << name;
        // Removed in each round, otherwise a round that writes nothing could pass with the record
        // before it.
        DeleteFileW(record.c_str());
    }
    EXPECT_FALSE(fs::exists(path(L"pwned.txt")));
}

TEST_F(StartedPrograms, ABatchEditorIsRefusedAFileThatCmdCannotBeHandedSafely) {
    ASSERT_TRUE(testing::writeWholeFile(path(L"editor.cmd"), "@echo off\r\ncopy nul %1\r\n"));
    const std::string pwned = narrow(path(L"pwned.txt"));
    EXPECT_EQ(starter.start(narrow(path(L"editor.cmd")), "x\" & copy nul " + pwned + " & \"").error,
              ERROR_INVALID_NAME);
    // Gives a batch file that was started by mistake the time to create the file; without the
    // pause the check below could pass too early.
    Sleep(500);
    EXPECT_FALSE(fs::exists(path(L"pwned.txt")));
}

TEST_F(StartedPrograms, AProgramGetsItsArgumentsAndTheFileAsTheCRuntimeSplitsThem) {
    // A folder with a blank and no quotes around it: tried at each blank in turn.
    fs::create_directories(folder.path() / L"mit blank");
    const std::wstring program = path(L"mit blank\\aufnahme.exe");
    // A copy of this test program serves as the editor. It inherits the variable set below, so it
    // writes down its arguments instead of running tests.
    fs::copy_file(testing::ownExecutable(), program);
    const std::wstring record = path(L"record.txt");
    testing::ScopedEnvironment child({{testing::kChildModeVariable, L"arguments|" + record}});
    const std::string files[] = {R"(C:\a b.txt)", R"(C:\Daten\)", R"(C:\a\"b" c)",
                                 R"(C:\x&y %PATH%.txt)"};
    for (const std::string& file : files) {
        // The command has an argument with a blank of its own. It must arrive as "y z" without
        // quotes, ahead of the file, which comes back character for character.
        ASSERT_EQ(starter.start(narrow(program) + R"( -x "y z")", file).error, 0) << file;
        EXPECT_EQ(takeRecord(), "-x\ny z\n" + file + "\n") << file;
    }
    ASSERT_EQ(starter.start(narrow(program), "").error, 0);
    EXPECT_EQ(takeRecord(), "") << "an empty file adds no argument";
}

TEST_F(StartedPrograms, AFailedStartReturnsTheSystemsErrorNumber) {
    EXPECT_EQ(starter.start(R"(C:\gibt\es\nicht.exe)", "a.txt").error, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(starter.start("gibtsnicht-trelvo", "a.txt").error, ERROR_FILE_NOT_FOUND);
    // This file exists, so the search finds it and only the system's attempt to start it fails.
    // The error therefore comes from the system, not from the search.
    ASSERT_TRUE(testing::writeWholeFile(path(L"kaputt.exe"), "kein Programm"));
    const int broken = starter.start(narrow(path(L"kaputt.exe")), "a.txt").error;
    EXPECT_NE(broken, 0);
    EXPECT_EQ(broken, ERROR_BAD_EXE_FORMAT) << "the system's own reason";
}

TEST(FindProgramFile, SearchesTheSystemButNeverTheCurrentFolder) {
    testing::TempFolder folder;
    fs::copy_file(testing::ownExecutable(), folder.path() / L"nurhier.exe");
    wchar_t previous[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, previous);
    // The folder with the copy becomes the current one, so that a search which looked there would
    // find it. It is put back before the checks, since an ASSERT may leave the test and a current
    // folder cannot be deleted.
    ASSERT_TRUE(SetCurrentDirectoryW(folder.path().wstring().c_str()));
    const std::optional<std::wstring> here = findProgramFile(L"nurhier.exe");
    const std::optional<std::wstring> cmd = findProgramFile(L"cmd");
    const std::optional<std::wstring> relative = findProgramFile(L".\\nurhier.exe");
    SetCurrentDirectoryW(previous);
    EXPECT_FALSE(here.has_value()) << narrow(*here);
    ASSERT_TRUE(cmd.has_value());
    EXPECT_EQ(*cmd, systemCommandInterpreter()) << "a name without extension is looked for as .exe";
    ASSERT_TRUE(relative.has_value()) << "a name with a folder is a path of its own";
    EXPECT_EQ(*relative, (folder.path() / L"nurhier.exe").wstring());
}

}  // namespace
}  // namespace trelvo

namespace trelvo {
namespace {

// Gives the first visible top-level window whose title contains the part, or null. The callback is
// a plain function pointer and can capture nothing, so what is sought and what was found travel
// through the LPARAM. Returning FALSE ends the enumeration at the first hit.
HWND findTopLevelWindowWithTitlePart(const std::wstring& part) {
    struct Search {
        std::wstring part;
        HWND found = nullptr;
    } search{part};
    EnumWindows(
        [](HWND window, LPARAM context) -> BOOL {
            auto* search = reinterpret_cast<Search*>(context);
            wchar_t title[512] = {};
            GetWindowTextW(window, title, 512);
            if (IsWindowVisible(window) &&
                std::wstring(title).find(search->part) != std::wstring::npos) {
                search->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

TEST(SystemPrograms, NotepadOpensTheFileAndExplorerIsTheSystemsOwn) {
    testing::TempFolder folder;
    const std::wstring note = (folder.path() / L"notiz-trelvo.txt").wstring();
    ASSERT_TRUE(testing::writeWholeFile(note, "Haus\r\n"));
    WindowsProgramStarter starter;
    ASSERT_EQ(starter.start("notepad.exe", narrow(note)).error, 0);
    HWND window = nullptr;
    // Looks every 100 milliseconds, at most 300 times, so notepad has about 30 seconds to show its
    // window. The title is searched without .txt, which also works where the extension is not
    // shown.
    for (int look = 0; look < 300 && window == nullptr; ++look) {
        Sleep(100);
        window = findTopLevelWindowWithTitlePart(L"notiz-trelvo");
    }
    ASSERT_NE(window, nullptr) << "notepad shows the file in its title";
    // Asks notepad to close as a user would, and does not wait for it.
    PostMessageW(window, WM_CLOSE, 0, 0);

    // Wine keeps a copy in the system folder too, which is searched first, as on Windows.
    wchar_t windows[MAX_PATH];
    GetWindowsDirectoryW(windows, MAX_PATH);
    const std::optional<std::wstring> explorer = findProgramFile(L"explorer.exe");
    ASSERT_TRUE(explorer.has_value());
    // The path has to begin with the Windows folder, which rules out an explorer.exe found
    // elsewhere.
    EXPECT_EQ(explorer->rfind(windows, 0), 0u) << narrow(*explorer);
    EXPECT_TRUE(explorer->ends_with(L"\\explorer.exe")) << narrow(*explorer);
}

}  // namespace
}  // namespace trelvo
