// The real trelvo.exe, copied alone into a fresh folder and started there as a batch file or
// Explorer would start it: with one raw command line. Its message boxes are answered by a
// watcher thread, as a user would answer them.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>

#include "platform/windows/wide_text.h"
#include "platform/windows/windows_dialogs.h"
#include "platform/windows/windows_program_info.h"
#include "startup/usage_text.h"
#include "tests/support/german_time_stamps.h"
#include "tests/support/temp_folder.h"
#include "tests/windows_e2e/built_executable.h"
#include "tests/windows_e2e/child_process.h"
#include "tests/windows_e2e/file_bytes.h"

namespace trelvo {
namespace {

using testing::builtExecutable;

namespace fs = std::filesystem;
using testing::ChildRun;
using testing::readBytes;
using testing::SeenDialog;
using testing::writeBytes;

// The program files as a first start leaves them, byte for byte: Windows-1252, CR LF.
const std::string kDefaultSettings =
    "suchen=\r\nersetzen=\r\nbest\xE4tigung=1\r\nletzterpfad=c:\r\n";
// kDefaultEditorMap is put together from this string, so it must stay defined above: constants of
// one file that need code to build them are built from top to bottom.
const std::string kRule(61, '#');
const std::string kDefaultEditorMap =
    kRule +
    "\r\n#Um eine Dateierweiterung zu erstellen\r\n"
    "#einfach die Endung angeben, und durch Strichpunkt getrennt\r\n"
    "#den Pfad des Editors\r\n"
    "#z.B.:\r\n"
    "#xls;C:\\Programme\\Microsoft Office\\Office\\excel.exe\r\n" +
    kRule + "\r\ntxt;notepad.exe\r\nlog;notepad.exe\r\n";
const std::string& kStamps = testing::kGermanRunStamps;

class CommandLineMode : public ::testing::Test {
  protected:
    // Members are built before the constructor's body, so the folder exists although it is
    // declared last. The copy gives a test its own settings, editor map and log, since the program
    // keeps them beside itself; a failed copy throws and ends the test.
    CommandLineMode() { fs::copy_file(builtExecutable(), exe()); }

    std::wstring exe() const { return path(L"trelvo.exe"); }
    std::wstring path(const std::wstring& name) const { return (folder.path() / name).wstring(); }
    // The test folder's path inside a command line: "{dir}" stands for it.
    // "{1025 x}" stands for a text one character longer than the limit.
    std::wstring inFolder(std::wstring text) const {
        for (std::size_t at = text.find(L"{dir}"); at != std::wstring::npos;
             at = text.find(L"{dir}")) {
            text.replace(at, 5, folder.path().wstring());
        }
        if (const std::size_t at = text.find(L"{1025 x}"); at != std::wstring::npos) {
            text.replace(at, 8, std::wstring(1025, L'x'));
        }
        return text;
    }
    std::string read(const std::wstring& name) const {
        // A file that is not there reads as "(missing)", so that a comparison can tell it from an
        // empty one.
        return readBytes(path(name)).value_or("(missing)");
    }
    void write(const std::wstring& name, const std::string& bytes) const {
        writeBytes(path(name), bytes);
    }
    std::string listing() const { return testing::folderListing(folder.path()); }

    // Runs the copy with `arguments` after its quoted name, exactly as written.
    ChildRun trelvo(const std::wstring& arguments,
                    testing::DialogAnswer answer = testing::pressOkOrNo) {
        testing::ChildOptions options;
        options.answer = std::move(answer);
        // The application's path goes to the start separately; the quoted name is there as the
        // first word of the command line, which the program has to skip. Placeholders are replaced
        // in the arguments alone. The current folder stays the test program's, so relative names
        // need options of their own.
        return testing::runChild(exe(), L"\"" + exe() + L"\" " + inFolder(arguments), options);
    }

    testing::TempFolder folder;
};

TEST_F(CommandLineMode, ReplacesInPlaceInTheAnsiCodePageAndKeepsItsFilesBesideItself) {
    write(L"alt-neu datei.txt", "K\xE4se\r\nHaus-K\xE4se\r\n");
    const ChildRun run = trelvo(
        LR"(-h 1 -q "{dir}\alt-neu datei.txt" -s K)"
        L"\u00E4se"
        LR"( -e "Br)"
        L"\u00F6tchen  und "
        LR"(""Butter""")");
    ASSERT_TRUE(run.started) << run.startError;
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0u);
    // front() is evaluated just when the check fails, and then there is a box to show.
    EXPECT_TRUE(run.dialogs.empty()) << narrow(run.dialogs.front().text);
    EXPECT_EQ(read(L"alt-neu datei.txt"),
              "Br\xF6tchen  und \"Butter\"\r\nHaus-Br\xF6tchen  und \"Butter\"\r\n");
    EXPECT_EQ(listing(), "alt-neu datei.txt editor.ini trelvo.exe trelvo.ini trelvo.log");
    EXPECT_EQ(read(L"trelvo.ini"), kDefaultSettings) << "command-line mode never writes settings";
    EXPECT_EQ(read(L"editor.ini"), kDefaultEditorMap);
    // The bar separates alternatives in a regular expression, so the log's own bars are escaped.
    // The two hits are the first line and the word after "Haus-".
    EXPECT_TRUE(std::regex_match(
        read(L"trelvo.log"),
        std::regex(
            kStamps +
            "\\|K\xE4se\\| wurde durch \\|Br\xF6tchen  und \"Butter\"\\| 2 mal ersetzt\r\n")))
        << read(L"trelvo.log");
}

TEST_F(CommandLineMode, WritesATargetAndLeavesTheSourceAlone) {
    write(L"quelle.txt", "a\r\nb\r\n");
    // No -s or -e is given, so the texts come from this file. <!wCR!> finds CR LF and <!LiF!>
    // writes LF: "a\r\nb\r\n" becomes "a\nb\n". The file lacks the other two keys, and the last
    // check shows that they are not added.
    write(L"trelvo.ini", "suchen=<!wCR!>\r\nersetzen=<!LiF!>\r\n");
    // Blanks and a tab between the program's name and the first switch are no switch.
    const ChildRun run = trelvo(L"  \t -h 1 -q \"{dir}\\quelle.txt\" -z \"{dir}\\ziel datei.txt\"");
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_TRUE(run.dialogs.empty());
    EXPECT_EQ(read(L"ziel datei.txt"), "a\nb\n") << "the stored texts are used";
    EXPECT_EQ(read(L"quelle.txt"), "a\r\nb\r\n");
    EXPECT_EQ(read(L"trelvo.ini"), "suchen=<!wCR!>\r\nersetzen=<!LiF!>\r\n");
}

// A batch file names its files relative to the folder it works in.
TEST_F(CommandLineMode, NamesRelativeToTheCurrentFolderWorkInPlaceAndToATarget) {
    write(L"a.txt", "Haus und Haus\r\n");
    testing::ChildOptions options;
    options.answer = testing::pressOkOrNo;
    options.currentFolder = folder.path().wstring();
    ChildRun run = testing::runChild(exe(), L"trelvo -h 1 -q a.txt -s Haus -e Hof", options);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_TRUE(run.dialogs.empty()) << narrow(run.dialogs.front().text);
    EXPECT_EQ(read(L"a.txt"), "Hof und Hof\r\n");

    // The source now holds what the first run wrote, so the search text is Hof; a.txt must keep it
    // once a target is named.
    run = testing::runChild(exe(), L"trelvo -h 1 -q a.txt -z .\\b.txt -s Hof -e Hut", options);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_EQ(read(L"b.txt"), "Hut und Hut\r\n");
    EXPECT_EQ(read(L"a.txt"), "Hof und Hof\r\n");
    EXPECT_EQ(listing(), "a.txt b.txt editor.ini trelvo.exe trelvo.ini trelvo.log");
}

TEST_F(CommandLineMode, EveryByteValuePassesThrough) {
    // 300 rounds of 256 values make 76800 bytes, with zero bytes, CR and LF among them; the value
    // FF comes up 300 times, once a round.
    std::string bytes;
    for (int round = 0; round < 300; ++round) {
        for (int value = 0; value < 256; ++value) {
            bytes += static_cast<char>(value);
        }
    }
    write(L"bin\u00E4r.bin", bytes);
    // In a wide literal \xFF is the character U+00FF, which code page 1252 holds as the single
    // byte FF; the program must convert the switch before it searches bytes.
    const ChildRun run =
        trelvo(L"-h 1 -q \"{dir}\\bin\u00E4r.bin\" -z \"{dir}\\kopie.bin\" -s \xFF -e x");
    EXPECT_EQ(run.exitCode, 0u);
    std::string expected = bytes;
    for (char& c : expected) {
        if (c == '\xFF') {
            c = 'x';
        }
    }
    EXPECT_EQ(read(L"kopie.bin"), expected);
    EXPECT_EQ(read(L"bin\u00E4r.bin"), bytes);
}

// Arguments and message part both go through inFolder, so a row can name a file by {dir} in the
// command and find its full path in the box.
struct FailureCase {
    const char* name;
    const wchar_t* arguments;  // {dir} stands for the test folder
    // The statuses the tests here expect: 0 done, 1 a file cannot be opened, 2 a text is refused,
    // 3 source not found, 4 aborted by the user, 5 no window possible, 6 command line with an
    // unknown or unreadable switch.
    DWORD exitStatus;
    const wchar_t* title;
    const wchar_t* messagePart;
    // a.txt is held open for writing by another program (one that lets others do anything).
    bool sourceHeldByAWriter = false;
};

class CommandLineFailures : public CommandLineMode,
                            public ::testing::WithParamInterface<FailureCase> {};

TEST_P(CommandLineFailures, EndWithTheirStatusAfterOneGermanBoxAndLoseNothing) {
    write(L"a.txt", "Haus");
    write(L"schreibgesch\u00FCtzt.txt", "alt");
    // Set after the text is written, because Windows opens no read-only file for writing; that
    // refusal is what the TargetReadOnly row needs.
    SetFileAttributesW(path(L"schreibgesch\u00FCtzt.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    HANDLE writer = INVALID_HANDLE_VALUE;
    if (GetParam().sourceHeldByAWriter) {
        // All three share flags are given, so this handle forbids others nothing. The program's
        // open fails because it does not itself accept a file that someone has open for writing.
        writer = CreateFileW(path(L"a.txt").c_str(), GENERIC_WRITE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    }
    const ChildRun run = trelvo(GetParam().arguments);
    if (writer != INVALID_HANDLE_VALUE) {
        CloseHandle(writer);
    }
    SetFileAttributesW(path(L"schreibgesch\u00FCtzt.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, GetParam().exitStatus);
    // ASSERT, not EXPECT: front() on an empty list is undefined.
    ASSERT_EQ(run.dialogs.size(), 1u);
    const SeenDialog& box = run.dialogs.front();
    EXPECT_EQ(box.title, GetParam().title);
    EXPECT_NE(box.text.find(inFolder(GetParam().messagePart)), std::wstring::npos)
        << narrow(box.text);
    EXPECT_TRUE(box.hasButton(IDOK));
    EXPECT_EQ(read(L"a.txt"), "Haus");
    EXPECT_EQ(read(L"schreibgesch\u00FCtzt.txt"), "alt");
    EXPECT_EQ(listing().find(".tmp"), std::string::npos) << listing();
    EXPECT_EQ(read(L"trelvo.log"), "(missing)") << "no run is logged";
}

// Where H is the search text it is found in "Haus", so those rows fail at the file and not for
// want of a hit. The function at the end makes the row's name part of the test's name, where
// GoogleTest takes letters, digits and underscores and no name twice.
INSTANTIATE_TEST_SUITE_P(
    Ends, CommandLineFailures,
    ::testing::Values(
        FailureCase{"SourceMissing", L"-h 1 -q \"{dir}\\fehlt.txt\"", 3, L"Fehler",
                    L"Datei nicht gefunden!"},
        FailureCase{"SourceIsAFolder", L"-h 1 -q \"{dir}\"", 3, L"Fehler",
                    L"Datei nicht gefunden!"},
        FailureCase{"TargetFolderMissing",
                    L"-h 1 -q \"{dir}\\a.txt\" -z \"{dir}\\fehlt\\b.txt\" -s H", 1, L"Fehler",
                    L"{dir}\\fehlt\\b.txt"},
        FailureCase{"TargetReadOnly",
                    L"-h 1 -q \"{dir}\\a.txt\" -z \"{dir}\\schreibgesch\u00FCtzt.txt\" -s H", 1,
                    L"Fehler", L"{dir}\\schreibgesch\u00FCtzt.txt"},
        // A desktop program has no console to write CON to.
        FailureCase{"TargetIsTheConsole", L"-h 1 -q \"{dir}\\a.txt\" -z CON -s H", 1, L"Fehler",
                    L"Die Datei \"CON\" kann nicht zum Schreiben ge\u00F6ffnet werden: Das "
                    L"Programm hat kein Konsolenfenster"},
        FailureCase{"TargetIsTheConsoleInSmallLetters", L"-h 1 -q \"{dir}\\a.txt\" -z con -s H", 1,
                    L"Fehler",
                    L"\"con\" kann nicht zum Schreiben ge\u00F6ffnet werden: Das "
                    L"Programm hat kein Konsolenfenster"},
        FailureCase{"TargetIsTheConsoleOutput", L"-h 1 -q \"{dir}\\a.txt\" -z CONOUT$ -s H", 1,
                    L"Fehler",
                    L"\"CONOUT$\" kann nicht zum Schreiben ge\u00F6ffnet werden: Das "
                    L"Programm hat kein Konsolenfenster"},
        FailureCase{"SearchTooLong", L"-h 1 -q \"{dir}\\a.txt\" -s {1025 x}", 2, L"Fehler!",
                    L"Suchstring auf 1024 Bytes beschr\u00E4nkt!\r\nSie haben 1025"},
        FailureCase{"SourceWrittenByAnotherProgram", L"-h 1 -q \"{dir}\\a.txt\" -s H", 1, L"Fehler",
                    L"Die Datei \"{dir}\\a.txt\" kann nicht zum Lesen ge\u00F6ffnet werden: "
                    L"Die Datei wird von einem anderen Programm verwendet.",
                    true},
        FailureCase{"TextNotInTheCodePage", L"-h 1 -q \"{dir}\\a.txt\" -s Haus -e \u0142", 2,
                    L"Fehler!", L"\"\u0142\", das die Codepage 1252 nicht darstellen kann."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandLineMode, AnUnknownSwitchIsShownWaitsForOkAndIsLogged) {
    write(L"a.txt", "Haus");
    const ChildRun run = trelvo(L"-h 1 -q \"{dir}\\a.txt\" -x \"w\u00E4rt\" -s H");
    EXPECT_EQ(run.exitCode, 6u) << "nothing ran: the switches after it were never read";
    ASSERT_EQ(run.dialogs.size(), 1u);
    EXPECT_EQ(run.dialogs.front().title, L"trelvo");
    // The value is shown with the quotes it was written in. The box text is compared as wide
    // characters, the log below as code page 1252, where the same letter is the byte E4.
    EXPECT_EQ(run.dialogs.front().text, L"Fehler in Commandlineparameter '\"w\u00E4rt\"'");
    EXPECT_FALSE(run.dialogs.front().hasIcon);
    EXPECT_NE(read(L"trelvo.log").find(" | Fehler in Commandlineparameter '\"w\xE4rt\"'\r\n"),
              std::string::npos)
        << read(L"trelvo.log");
    EXPECT_EQ(read(L"a.txt"), "Haus") << "-s after the unknown switch was not read";
}

// A batch file's command line that holds a switch the program does not know, or one it cannot
// read, runs nothing: the switches after it were never read, and the run would take the stored
// texts (here an empty replace text) or a cut name in their place. The names are relative to
// the folder the batch file works in, as the user wrote them.
struct UnreadLineCase {
    const char* name;
    const wchar_t* arguments;
    std::string box;  // the one box's text, UTF-8
    bool logged;      // an unknown switch is logged; one that cannot be read is not
};

// GoogleTest finds this by the row's namespace. Without it a failing row would be printed as the
// raw bytes of the struct.
void PrintTo(const UnreadLineCase& row, std::ostream* out) {
    *out << row.name;
}

class CommandLineNotReadToItsEnd : public CommandLineMode,
                                   public ::testing::WithParamInterface<UnreadLineCase> {};

TEST_P(CommandLineNotReadToItsEnd, EndsWithSixAfterOneBoxAndOpensNoFileForARun) {
    // The stored texts would change liste.txt from "Milch, Brot" to ", Brot" if a run took place
    // after all, so the unchanged file proves that none did.
    write(L"trelvo.ini", "suchen=Milch\r\nersetzen=\r\n");
    write(L"liste.txt", "Milch, Brot");
    write(L"liste", "alt");
    testing::ChildOptions options;
    options.answer = testing::pressOkOrNo;
    options.currentFolder = folder.path().wstring();
    const ChildRun run =
        testing::runChild(exe(), std::wstring(L"trelvo ") + GetParam().arguments, options);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 6u);
    ASSERT_EQ(run.dialogs.size(), 1u);
    EXPECT_EQ(run.dialogs.front().title, L"trelvo");
    EXPECT_EQ(narrow(run.dialogs.front().text), GetParam().box);
    EXPECT_FALSE(run.dialogs.front().hasIcon);
    EXPECT_EQ(read(L"liste.txt"), "Milch, Brot");
    EXPECT_EQ(read(L"liste"), "alt") << "the target cut at its dash is not written";
    // The program's start writes editor.ini even if nothing runs; trelvo.log appears just for the
    // rows whose switch is unknown.
    EXPECT_EQ(listing(), GetParam().logged
                             ? "editor.ini liste liste.txt trelvo.exe trelvo.ini trelvo.log"
                             : "editor.ini liste liste.txt trelvo.exe trelvo.ini");
    if (GetParam().logged) {
        EXPECT_EQ(read(L"trelvo.log").find("ersetzt"), std::string::npos) << "no run record";
    }
}

// Begins with the quote that closes the part of the line a row puts in front. The literal is
// broken before "ck" because a hex escape takes in every hex digit that follows, and c is one.
const std::string kCannotBeRead =
    "\" kann die Kommandozeile nicht gelesen werden.\r\nEin Schalter ist \"-\", ein Buchstabe, "
    "ein Leerzeichen und sein Wert; ein Anf\xC3\xBChrungszeichen braucht sein "
    "Gegenst\xC3\xBC"
    "ck.\r\nEs wurde nichts ausgef\xC3\xBChrt.";

// An unquoted value ends at a dash: "-z liste-neu.txt" leaves "-neu.txt" as an unknown switch with
// an empty value, hence the '' in its box. In the last two rows the reading stops, and the box
// quotes the line from that switch to its end; the open quote takes "-z liste" along.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineNotReadToItsEnd,
    ::testing::Values(
        UnreadLineCase{"UpperCaseSwitch", L"-h 1 -q liste.txt -s Milch -E Hafermilch",
                       "Fehler in Commandlineparameter 'Hafermilch'", true},
        UnreadLineCase{"DashInAnUnquotedTarget",
                       L"-h 1 -q liste.txt -z liste-neu.txt -s Milch -e Hafermilch",
                       "Fehler in Commandlineparameter ''\r\nUnbekannter Schalter: -neu.txt", true},
        UnreadLineCase{"LetterAgainstItsValue", L"-h 1 -q liste.txt -s Milch -eHafermilch",
                       "Fehler in Commandlineparameter: ab \"-eHafermilch" + kCannotBeRead, false},
        UnreadLineCase{
            "QuoteLeftOpen", L"-h 1 -q liste.txt -s Milch -e \"Hafermilch -z liste",
            "Fehler in Commandlineparameter: ab \"-e \"Hafermilch -z liste" + kCannotBeRead,
            false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandLineMode, AnUnknownSwitchWithAnEmptyValueIsLoggedWithItsSwitch) {
    write(L"a.txt", "Haus");
    // a.txt is named without a folder and no current folder is set, so it need not be found;
    // status 6 instead of 3 shows that the switches are judged before a source is looked for.
    const ChildRun run = trelvo(L"-h 1 -q a.txt -z b-neu.txt -s Haus -e Hof");
    EXPECT_EQ(run.exitCode, 6u);
    EXPECT_TRUE(std::regex_match(
        read(L"trelvo.log"),
        std::regex(testing::kGermanStamp +
                   " \\| Fehler in Commandlineparameter '' \\| Unbekannter Schalter: "
                   "-neu\\.txt\r\n")))
        << read(L"trelvo.log");
}

// "\\?\" (no length limit) and "\\.\" (a device path) begin a name; their "?" is no wildcard.
TEST_F(CommandLineMode, NamesWithAPrefixWorkAsSourceAndTarget) {
    write(L"a.txt", "Haus");
    // The prefix holds a "?" itself, so a wildcard test has to start behind it. Source and target
    // each come with both prefixes in the runs of this test.
    ChildRun run = trelvo(LR"(-h 1 -q "\\?\{dir}\a.txt" -s Haus -e Hof)");
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_TRUE(run.dialogs.empty()) << narrow(run.dialogs.front().text);
    EXPECT_EQ(read(L"a.txt"), "Hof");

    run = trelvo(LR"(-h 1 -q "\\.\{dir}\a.txt" -z "\\?\{dir}\b.txt" -s Hof -e Hut)");
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_EQ(read(L"b.txt"), "Hut");

    run = trelvo(LR"(-h 1 -q "\\?\{dir}\a.txt" -z "\\.\{dir}\c.txt" -s Hof -e Tor)");
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_EQ(read(L"c.txt"), "Tor");
    EXPECT_EQ(read(L"a.txt"), "Hof");

    for (const wchar_t* pattern :
         {LR"(-h 1 -q "\\?\{dir}\a?.txt" -s Hof)", LR"(-h 1 -q "\\?\{dir}\*.txt" -s Hof)"}) {
        run = trelvo(pattern);
        EXPECT_EQ(run.exitCode, 3u) << "a wildcard after the prefix still counts";
        ASSERT_EQ(run.dialogs.size(), 1u);
        EXPECT_EQ(run.dialogs.front().text, L"Datei nicht gefunden!");
    }
    EXPECT_EQ(read(L"a.txt"), "Hof");
}

struct InformationCase {
    const char* name;
    const wchar_t* arguments;
    const wchar_t* title;
    bool usage;  // else the version
};

class InformationSwitches : public CommandLineMode,
                            public ::testing::WithParamInterface<InformationCase> {};

// A desktop program has no console to print to: the answer is an information box, and nothing
// is written.
TEST_P(InformationSwitches, ShowTheirAnswerInOneBoxAndWriteNoFile) {
    const ChildRun run = trelvo(GetParam().arguments);
    ASSERT_TRUE(run.started) << run.startError;
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0u);
    ASSERT_EQ(run.dialogs.size(), 1u);
    const SeenDialog& box = run.dialogs.front();
    EXPECT_EQ(box.title, GetParam().title);
    // The usage goes through messageBoxText for the box; on standard output the test further down
    // expects usageText as it is, with a line feed after it.
    EXPECT_EQ(box.text,
              GetParam().usage ? messageBoxText(usageText(UsageShell::Windows)) : L"trelvo 2.0.3")
        << narrow(box.text);
    EXPECT_TRUE(box.hasIcon);
    EXPECT_TRUE(box.hasButton(IDOK));
    // The executable alone is left, so the request is answered before the program's start writes
    // editor.ini or trelvo.ini.
    EXPECT_EQ(listing(), "trelvo.exe") << "no trelvo.ini, trelvo.log or editor.ini";
}

INSTANTIATE_TEST_SUITE_P(
    Requests, InformationSwitches,
    ::testing::Values(InformationCase{"Help", L"--help", L"Hilfe", true},
                      InformationCase{"DashQuestionMark", L"-?", L"Hilfe", true},
                      InformationCase{"SlashQuestionMark", L"/?", L"Hilfe", true},
                      InformationCase{"BlanksAfterTheName", L"  \t/?", L"Hilfe", true},
                      InformationCase{"Version", L"--version", L"trelvo", false}),
    [](const auto& info) { return std::string(info.param.name); });

// After other switches "--help" is what it always was: a doubled "-" that the reading cannot
// take, so that command-line mode runs nothing and says where the reading stopped.
TEST_F(CommandLineMode, HelpAmongOtherSwitchesIsParsedAsBefore) {
    // The source does not exist, so a run would have ended with 3; the 6 comes from the reading
    // that stopped at "--help".
    const ChildRun run = trelvo(L"-h 1 -q \"{dir}\\fehlt.txt\" --help");
    EXPECT_EQ(run.exitCode, 6u);
    ASSERT_EQ(run.dialogs.size(), 1u);
    EXPECT_EQ(run.dialogs.front().title, L"trelvo");
    EXPECT_NE(run.dialogs.front().text.find(L"ab \"--help\" kann die Kommandozeile nicht"),
              std::wstring::npos)
        << narrow(run.dialogs.front().text);
    EXPECT_EQ(listing(), "editor.ini trelvo.exe trelvo.ini");
}

// True while another process shows a dialog window.
bool anotherProcessShowsADialog() {
    struct Search {
        bool found = false;
    } search;
    // A lambda without captures can serve as the system's callback, so the result travels through
    // the context parameter. Returning FALSE ends the enumeration at the first hit.
    EnumWindows(
        [](HWND window, LPARAM context) -> BOOL {
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            wchar_t className[64] = {};
            GetClassNameW(window, className, 64);
            // "#32770" is the class Windows gives dialog windows, message boxes among them.
            // Windows of this process do not count, since the question comes from the program
            // under test.
            if (process != GetCurrentProcessId() && std::wstring(className) == L"#32770" &&
                IsWindowVisible(window)) {
                reinterpret_cast<Search*>(context)->found = true;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Presses Escape on the keyboard, again after a while if nothing happens, until a dialog
// comes up: as a user would who waits for the question.
class EscapePresser {
  public:
    EscapePresser()
        : thread_([this] {
              INPUT keys[2] = {};
              keys[0].type = INPUT_KEYBOARD;
              keys[0].ki.wVk = VK_ESCAPE;
              keys[1] = keys[0];
              keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
              while (!stop_) {
                  // While a dialog is up no key is sent, so that no press lands in the box the
                  // watcher is to answer.
                  if (anotherProcessShowsADialog()) {
                      Sleep(20);
                      continue;
                  }
                  SendInput(1, &keys[0], sizeof(INPUT));
                  Sleep(30);
                  SendInput(1, &keys[1], sizeof(INPUT));
                  // Every 130 ms: a run of the test's file takes about half a second, and the
                  // first press may come before the program asks for the key.
                  for (int wait = 0; wait < 5 && !stop_ && !anotherProcessShowsADialog(); ++wait) {
                      Sleep(20);
                  }
              }
          }) {}
    ~EscapePresser() { stop(); }
    // The flag must be set before join, or the thread would never end. The test calls this itself
    // and the destructor calls it again; after the first join the thread is no longer joinable and
    // the rest is skipped.
    void stop() {
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
            swallowKeysOnTheirWay();
            // A press that no program asked for any more (one sent while the question was on its
            // way) stays "pressed since the last call" for whoever asks next, another test's
            // program included: asking once takes it back.
            GetAsyncKeyState(VK_ESCAPE);
        }
    }

  private:
    // A key sent while the program was ending goes to whichever window comes to the front next:
    // the next test's message box, which Escape would close unanswered. A window of the test's
    // own takes the front for a moment and drops whatever keys still arrive.
    static void swallowKeysOnTheirWay() {
        const HWND sink = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP | WS_VISIBLE,
                                          0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        if (sink == nullptr) {
            return;
        }
        SetForegroundWindow(sink);
        const ULONGLONG until = GetTickCount64() + 500;
        MSG message;
        while (GetTickCount64() < until) {
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                // Key messages are removed and dropped; the others are passed on. A paint request
                // has to be: it stays in the queue until it is handled, and the inner loop would
                // not end.
                if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST) {
                    DispatchMessageW(&message);
                }
            }
            Sleep(10);
        }
        DestroyWindow(sink);
    }

    // Declared before the thread, and so built first: the thread reads the flag as soon as it
    // starts.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

TEST_F(CommandLineMode, EscapeAsksWhetherToAbortAndYesEndsWithFourLosingNothing) {
    std::string big;
    for (int i = 0; i < 16 * 1024 * 1024; ++i) {  // 240 MiB, so that several presses come
        big += "Haus Maus Laus ";
    }
    write(L"gro\u00DF.txt", big);
    std::atomic<bool> asked{false};
    EscapePresser presser;
    const ChildRun run =
        trelvo(L"-h 1 -q \"{dir}\\gro\u00DF.txt\" -s aus -e ut", [&](const SeenDialog& box) {
            asked = true;
            // Any other box is closed with OK, so an unexpected message ends in a failed check and
            // not in a wait until the timeout.
            return box.hasButton(IDYES) ? IDYES : IDOK;
        });
    // Ends the presses before the checks, so that no Escape goes to other windows while 240 MiB
    // are compared.
    presser.stop();
    EXPECT_FALSE(run.timedOut);
    ASSERT_FALSE(run.dialogs.empty()) << "the run ended before any Escape was seen";
    EXPECT_EQ(run.dialogs.front().text, L"Suchvorgang abbrechen?");
    EXPECT_TRUE(run.dialogs.front().hasButton(IDNO));
    EXPECT_EQ(run.exitCode, 4u);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts of 240 MiB on a
    // failure.
    EXPECT_TRUE(read(L"gro\u00DF.txt") == big) << "the source keeps its bytes";
    EXPECT_EQ(listing(), "editor.ini gro\xC3\x9F.txt trelvo.exe trelvo.ini") << "no partial output";
}

TEST_F(CommandLineMode, TheExecutableCarriesItsVersionIconAndManifest) {
    const std::optional<ModuleVersion> version = moduleFileVersion(exe());
    ASSERT_TRUE(version.has_value());
    EXPECT_EQ(version->major, 2);
    EXPECT_EQ(version->minor, 0);
    EXPECT_EQ(version->revision, 3);

    DWORD ignored = 0;
    std::vector<char> data(GetFileVersionInfoSizeW(exe().c_str(), &ignored));
    ASSERT_TRUE(
        GetFileVersionInfoW(exe().c_str(), 0, static_cast<DWORD>(data.size()), data.data()));
    // The eight hex digits in a key select the string table by language and code page; the two
    // version texts are looked up in that table.
    for (const wchar_t* key : {L"\\StringFileInfo\\040704B0\\ProductVersion",
                               L"\\StringFileInfo\\040704B0\\FileVersion"}) {
        wchar_t* text = nullptr;
        UINT length = 0;
        ASSERT_TRUE(VerQueryValueW(data.data(), key, reinterpret_cast<void**>(&text), &length))
            << narrow(key);
        EXPECT_EQ(std::wstring(text), L"2.0.3");
    }

    const HMODULE module = LoadLibraryExW(exe().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
    EXPECT_NE(FindResourceW(module, MAKEINTRESOURCEW(1), RT_GROUP_ICON), nullptr);
    EXPECT_NE(FindResourceW(module, MAKEINTRESOURCEW(101), RT_GROUP_ICON), nullptr);
    EXPECT_NE(FindResourceW(module, MAKEINTRESOURCEW(102), RT_GROUP_ICON), nullptr);
    const HRSRC manifestResource = FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST);
    ASSERT_NE(manifestResource, nullptr);
    const HGLOBAL loaded = LoadResource(module, manifestResource);
    // The resource lies in the mapped file without a closing zero, so it is copied with its size,
    // and before FreeLibrary takes the mapping away.
    const std::string manifest(static_cast<const char*>(LockResource(loaded)),
                               SizeofResource(module, manifestResource));
    FreeLibrary(module);
    for (const char* part : {"Microsoft.Windows.Common-Controls", "PerMonitorV2", "<longPathAware",
                             "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a"}) {
        EXPECT_NE(manifest.find(part), std::string::npos) << part;
    }
    // Such an entry can make UTF-8 the process's ANSI code page; the bytes of code page 1252
    // expected in the settings and the log would then no longer fit.
    EXPECT_EQ(manifest.find("activeCodePage"), std::string::npos)
        << "the texts are in the system's own ANSI code page";
}

// A window station that nobody sees, such as a service or a task that runs whether or not a user
// is logged on has, with its desktop.
class UnseenStation {
  public:
    UnseenStation() {
        const HWINSTA own = GetProcessWindowStation();
        station_ = CreateWindowStationW(kStation, 0, WINSTA_ALL_ACCESS, nullptr);
        // CreateDesktopW makes the desktop in the window station the process belongs to, so the
        // process moves to the new one for that call and back at once. If a step fails, desktop_
        // stays null and ready() is false.
        if (station_ != nullptr && SetProcessWindowStation(station_)) {
            desktop_ = CreateDesktopW(L"Default", nullptr, nullptr, 0, GENERIC_ALL, nullptr);
            SetProcessWindowStation(own);
        }
    }
    ~UnseenStation() {
        // The desktop goes first, as it lives within the station. The handle that
        // GetProcessWindowStation returned is the process's own and is not closed.
        if (desktop_ != nullptr) {
            CloseDesktop(desktop_);
        }
        if (station_ != nullptr) {
            CloseWindowStation(station_);
        }
    }
    // A copy would close the same two handles a second time.
    UnseenStation(const UnseenStation&) = delete;
    UnseenStation& operator=(const UnseenStation&) = delete;

    bool ready() const { return desktop_ != nullptr; }
    std::wstring desktop() const { return std::wstring(kStation) + L"\\Default"; }

  private:
    static constexpr const wchar_t* kStation = L"trelvo-e2e-unseen";
    HWINSTA station_ = nullptr;
    HDESK desktop_ = nullptr;
};

class WithoutAVisibleDesktop : public CommandLineMode {
  protected:
    struct Result {
        ChildRun run;
        // Holds standard output as well: runChild sends both streams to one file.
        std::string standardError;
    };
    Result trelvoUnseen(const std::wstring& arguments) {
        testing::ChildOptions options;
        options.desktop = station.desktop();
        options.standardErrorFile = path(L"fehlerausgabe.txt");
        // A box there would wait for ever: the bound makes that a failure, not a hang.
        options.timeoutMilliseconds = 60000;
        Result result;
        result.run =
            testing::runChild(exe(), L"\"" + exe() + L"\" " + inFolder(arguments), options);
        result.standardError = read(L"fehlerausgabe.txt");
        // Removed once read, so that listing() shows what the program itself left.
        DeleteFileW(path(L"fehlerausgabe.txt").c_str());
        return result;
    }

    UnseenStation station;
};

TEST_F(WithoutAVisibleDesktop, MessagesGoToStandardErrorAndNothingWaits) {
    ASSERT_TRUE(station.ready());
    write(L"a.txt", "Haus");

    const Result missing = trelvoUnseen(L"-h 1 -q \"{dir}\\fehlt.txt\"");
    EXPECT_FALSE(missing.run.timedOut);
    EXPECT_EQ(missing.run.exitCode, 3u);
    // The stream gets what a box would have shown, title first and then the text, with plain line
    // feeds.
    EXPECT_NE(missing.standardError.find("Fehler\nDatei nicht gefunden!\n"), std::string::npos)
        << missing.standardError;

    const Result unknown = trelvoUnseen(L"-h 1 -q \"{dir}\\a.txt\" -x w\u00E4rt -s Haus -e Hof");
    EXPECT_FALSE(unknown.run.timedOut);
    EXPECT_EQ(unknown.run.exitCode, 6u);
    // Here the letter is UTF-8, C3 A4, not the byte E4 of the log; the value was written without
    // quotes and appears without them.
    EXPECT_NE(unknown.standardError.find("trelvo\nFehler in Commandlineparameter 'w\xC3\xA4rt'\n"),
              std::string::npos)
        << unknown.standardError;

    const Result done = trelvoUnseen(L"-h 1 -q \"{dir}\\a.txt\" -s Haus -e Hof");
    EXPECT_EQ(done.run.exitCode, 0u);
    EXPECT_EQ(done.standardError, "");
    EXPECT_EQ(read(L"a.txt"), "Hof");
}

// Where nobody sees a box, the information switches answer on standard output.
TEST_F(WithoutAVisibleDesktop, InformationSwitchesAnswerOnStandardOutput) {
    ASSERT_TRUE(station.ready());
    const Result help = trelvoUnseen(L"--help");
    EXPECT_FALSE(help.run.timedOut);
    EXPECT_EQ(help.run.exitCode, 0u);
    // Both streams end in this file, so the exact comparison also shows that nothing went to
    // standard error beside the usage.
    EXPECT_EQ(help.standardError, usageText(UsageShell::Windows) + "\n");

    const Result version = trelvoUnseen(L"--version");
    EXPECT_EQ(version.run.exitCode, 0u);
    EXPECT_EQ(version.standardError, "trelvo 2.0.3\n");
    EXPECT_EQ(listing(), "trelvo.exe") << "no trelvo.ini, trelvo.log or editor.ini";
}

TEST_F(WithoutAVisibleDesktop, WindowModeEndsWithFiveAndSaysWhy) {
    ASSERT_TRUE(station.ready());
    write(L"a.txt", "Haus");
    // Without "-h 1" the program goes to window mode, which needs a desktop someone can see.
    const Result window = trelvoUnseen(L"-q \"{dir}\\a.txt\"");
    EXPECT_FALSE(window.run.timedOut);
    EXPECT_EQ(window.run.exitCode, 5u);
    EXPECT_NE(window.standardError.find("Fenstermodus"), std::string::npos) << window.standardError;
    EXPECT_NE(window.standardError.find("-h 1"), std::string::npos) << window.standardError;
    EXPECT_EQ(read(L"a.txt"), "Haus");
}

}  // namespace
}  // namespace trelvo
