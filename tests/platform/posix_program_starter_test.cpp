/*
 * Runs shell scripts through PosixProgramStarter and checks which program was chosen, which
 * arguments it got, and which error or reason start returned. A typical test puts scripts into a
 * temporary folder, passes that folder as the search path, calls start with a command line and a
 * file, and reads the record the script wrote. Since start does not wait for an ordinary program
 * to end, the fixture polls for that record. Loops that read a record per case delete the previous
 * one first, or they would see a stale answer. Environment variables and process state are changed
 * through guard objects that restore them at the end of their scope.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/posix/program_search.h"
#include "platform/xdg/posix_program_starter.h"
#include "tests/support/temp_folder.h"

namespace trelvo {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using testing::TempFolder;

// A file name that a shell would take apart in every way it can.
const std::string kAwkwardFile = R"(-x "my file" it's; $(touch pwned) `id` *.txt \ end)";

// Real programs in a temporary folder: small shell scripts that write what they were given to
// a file, which the test then reads.
class ProgramStarterTest : public ::testing::Test {
  protected:
    // Creates missing parents too and accepts a folder that already exists, so tests can call it
    // with nested names such as "data/applications".
    std::string folder(const std::string& name) const {
        fs::create_directories(temp_.path() / name);
        return temp_.file(name);
    }

    // The permissions replace the bits the file was created with, so the default means 0700
    // whatever the umask. Tests pass fewer to get a file that is found but cannot be executed.
    std::string script(const std::string& path, const std::string& body,
                       fs::perms permissions = fs::perms::owner_all) const {
        fs::create_directories(fs::path(path).parent_path());
        testing::writeFile(path, "#!/bin/sh\n" + body);
        fs::permissions(path, permissions);
        return path;
    }

    // A script that writes the lines of `command`'s output to the record file, in one step, so
    // that the test never reads half a record.
    std::string recordingScript(const std::string& path, const std::string& command) const {
        // The path is put between single quotes in the script, so it may hold blanks but no single
        // quote.
        const std::string record = temp_.file("record");
        // The output goes to "record.part", and mv then renames it within the same folder;
        // "record" therefore appears only when it is complete.
        return script(path, "{ " + command + "; } > '" + record + ".part'\nmv '" + record +
                                ".part' '" + record + "'\n");
    }

    // Writes one line per argument. An empty argument becomes an empty line, and no arguments give
    // an empty record; an argument with a line break would look like two.
    std::string argumentRecorder(const std::string& path) const {
        return recordingScript(path, R"(for a in "$@"; do printf '%s\n' "$a"; done)");
    }

    // Waits for the started program's record. The bound only keeps a broken start from hanging
    // the test run; it is no measure of speed.
    Lines record() const {
        const std::string path = temp_.file("record");
        // 3000 rounds of 10 ms make about 30 seconds at most.
        for (int i = 0; i < 3000 && !fs::exists(path); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!fs::exists(path)) {
            ADD_FAILURE() << "the started program wrote no record";
            return {};
        }
        Lines lines;
        std::istringstream text(temp_.read("record"));
        // Empty lines are kept, so an empty argument comes back as "", while the final line break
        // adds no extra entry.
        for (std::string line; std::getline(text, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    TempFolder temp_;
};

TEST_F(ProgramStarterTest, UnquotedPathWithBlanksTakesTheFirstPrefixThatIsAnExecutable) {
    folder("my");  // found first, but a folder: the next prefix is tried
    const std::string editor = argumentRecorder(temp_.file("my editor/bin/ed"));
    PosixProgramStarter starter;

    // The line is cut at its blanks: ".../my" is a folder, ".../my editor/bin/ed" is executable
    // and wins, and "it" and "-x" remain as arguments. The file follows as one argument, whatever
    // characters it contains.
    ASSERT_EQ(starter.start(temp_.file("my editor/bin/ed it -x"), kAwkwardFile).error, 0);

    EXPECT_EQ(record(), (Lines{"it", "-x", kAwkwardFile}));
    // A shell that ran the $(touch pwned) in the name would create the file in its current folder,
    // so both likely places are checked.
    EXPECT_FALSE(fs::exists(temp_.file("pwned")));
    EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
}

TEST_F(ProgramStarterTest, AnEarlierPrefixWinsOverALongerOne) {
    argumentRecorder(temp_.file("run"));
    // This script writes no record, so choosing it by mistake shows up as a missing one.
    script(temp_.file("run me"), "exit 0\n");
    PosixProgramStarter starter;

    // The two blanks before "now" must not produce an empty argument.
    ASSERT_EQ(starter.start(temp_.file("run me  now"), "").error, 0);

    EXPECT_EQ(record(), (Lines{"me", "now"}));
}

TEST_F(ProgramStarterTest, QuotedProgramAndArgumentsFollowTheWindowsRulesAndNoFileAddsNothing) {
    const std::string editor = argumentRecorder(temp_.file("my editor/ed"));
    PosixProgramStarter starter;

    // Outside quotes, \" stands for a plain quote, while backslashes not followed by a quote stay
    // as they are, so e\\f keeps both. The "" is a real empty argument; the empty file name adds
    // none.
    ASSERT_EQ(starter.start("\"" + editor + R"(" "a b" c\"d e\\f "")", "").error, 0);

    EXPECT_EQ(record(), (Lines{"a b", R"(c"d)", R"(e\\f)", ""}));
}

TEST_F(ProgramStarterTest, BareNameIsSearchedOnTheSearchPathAndTheFirstExecutableWins) {
    const std::string empty = folder("empty");
    const std::string notExecutable = folder("not executable");
    script(notExecutable + "/ed", "exit 0\n", fs::perms::owner_read | fs::perms::owner_write);
    const std::string bin = folder("bin");
    argumentRecorder(bin + "/ed");
    // The search has to get past two empty entries, an empty folder and an "ed" without execute
    // permission before it reaches the right one, whose folder ends in a slash.
    PosixProgramStarter starter("::" + empty + ":" + notExecutable + ":" + bin + "/");

    ASSERT_EQ(starter.start("ed -n", "a b.txt").error, 0);

    EXPECT_EQ(record(), (Lines{"-n", "a b.txt"}));
}

TEST_F(ProgramStarterTest, WindowsProgramNameIsAlsoTriedWithoutExe) {
    const std::string bin = folder("my bin");
    argumentRecorder(bin + "/gedit");
    const char* const commands[] = {"gedit.exe", "gedit.EXE", "\"gedit.exe\" -s",
                                    "my bin/gedit.exe"};
    for (const char* command : commands) {
        SCOPED_TRACE(command);
        fs::remove(temp_.file("record"));
        PosixProgramStarter starter(bin);
        // The one command starting with 'm' is the one with a folder and gets the full path, blank
        // included; the others stay bare names. A new bare name starting with 'm' would be taken
        // for a path as well.
        const std::string line =
            command[0] == 'm' ? temp_.path().string() + "/" + command : std::string(command);

        ASSERT_EQ(starter.start(line, "f.txt").error, 0);

        const Lines arguments = record();
        // Stops here on an empty record, because back() on an empty vector is undefined.
        ASSERT_FALSE(arguments.empty());
        EXPECT_EQ(arguments.back(), "f.txt");
    }
}

TEST_F(ProgramStarterTest, FailureReportsTheSystemsErrorNumber) {
    const std::string bin = folder("bin");
    script(bin + "/plain", "exit 0\n", fs::perms::owner_read | fs::perms::owner_write);
    // Commands without a "#!" line: a shell would run them, exec() does not.
    testing::writeFile(bin + "/no-interpreter", "touch pwned\n");
    fs::permissions(bin + "/no-interpreter", fs::perms::owner_all);
    // A neighbour whose name merely begins with "notepad.exe" must not count as that program.
    testing::writeFile(bin + "/notepad.exe.txt", "");
    struct Case {
        const char* name;
        std::string command;
        int error;
    };
    // ENOENT means nothing was found, EACCES that something was found but cannot be executed. A
    // bare name gives EACCES only when no later folder offers an executable; the search test above
    // covers the other outcome.
    const Case cases[] = {
        {"empty command", "", ENOENT},
        {"blanks alone", "  ", ENOENT},
        {"empty quoted name", "\"\" -x", ENOENT},
        {"missing path", bin + "/missing -x", ENOENT},
        {"missing bare name", "missing", ENOENT},
        {"desktop stand-in with a folder is a path", bin + "/notepad.exe", ENOENT},
        // exec() refuses a file without execute permission even to root.
        {"file without execute permission", bin + "/plain", EACCES},
        {"bare name without execute permission", "plain", EACCES},
        {"folder", bin, EACCES},
        {"script without interpreter line goes to no shell", bin + "/no-interpreter", ENOEXEC},
    };
    for (const Case& c : cases) {
        PosixProgramStarter starter(bin);
        EXPECT_EQ(starter.start(c.command, "f.txt").error, c.error) << c.name;
    }
}

TEST_F(ProgramStarterTest, NotepadAndExplorerOpenWithTheDesktopWhenMissing) {
    const std::string bin = folder("bin");
    // No notepad or explorer exists in the folder, so these names can only succeed through this
    // opener.
    argumentRecorder(bin + "/xdg-open");
    struct Case {
        const char* command;
        std::string file;
        Lines arguments;
    };
    // The names match in any letter case, with or without quotes. In the last case there is no
    // file, and the command's own argument is opened instead.
    const Case cases[] = {
        {"notepad.exe", "/x/a b.txt", {"/x/a b.txt"}},
        {"NotePad.EXE", kAwkwardFile, {kAwkwardFile}},
        {"\"explorer.exe\"", "https://example.org/a?b=c&d=e", {"https://example.org/a?b=c&d=e"}},
        {"notepad.exe \"a b\"", "", {"a b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        fs::remove(temp_.file("record"));
        PosixProgramStarter starter(bin);

        ASSERT_EQ(starter.start(c.command, c.file).error, 0);

        EXPECT_EQ(record(), c.arguments);
    }
}

TEST_F(ProgramStarterTest, DesktopFallbackTriesGioWhenXdgOpenIsMissing) {
    const std::string bin = folder("bin");
    argumentRecorder(bin + "/gio");
    PosixProgramStarter starter(bin);

    ASSERT_EQ(starter.start("notepad.exe", "/x/a b.txt").error, 0);

    // Unlike xdg-open, gio needs the subcommand "open" before the file.
    EXPECT_EQ(record(), (Lines{"open", "/x/a b.txt"}));
}

TEST_F(ProgramStarterTest, ARealNotepadIsPreferredToTheDesktop) {
    const std::string bin = folder("bin");
    // Leaves no record, so handing the file to the desktop here would make the test fail.
    script(bin + "/xdg-open", "exit 0\n");
    argumentRecorder(bin + "/notepad");
    PosixProgramStarter starter(bin);

    ASSERT_EQ(starter.start("notepad.exe", "/x/a b.txt").error, 0);

    EXPECT_EQ(record(), (Lines{"/x/a b.txt"}));
}

TEST_F(ProgramStarterTest, DesktopFallbackWithoutAnOpenerIsAMissingFile) {
    PosixProgramStarter starter("");
    EXPECT_EQ(starter.start("notepad.exe", "/x/a b.txt").error, ENOENT);
    EXPECT_EQ(starter.start("explorer.exe", "https://example.org").error, ENOENT);
}

// Sets an environment variable for one test, or removes it, and puts back what was there.
class ScopedVariable {
  public:
    // The old value is copied because the pointer from getenv may become invalid once the variable
    // changes. The name is kept as a pointer and has to outlive the object; string literals do.
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedVariable() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, possibly after someone else had set it.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    const char* name_;
    // Without a value the variable did not exist, which is different from existing with an empty
    // value.
    std::optional<std::string> old_;
};

// The desktop's answers as xdg-mime gives them: the file's type, and its default application.
std::string fakeXdgMime(const std::string& defaultEntry) {
    // Answers "xdg-mime query filetype FILE" and "xdg-mime query default TYPE": $2 is the kind of
    // question and $3 its subject. For a type other than text/plain the second prints nothing.
    return "case \"$2\" in\n  filetype) echo text/plain ;;\n  default) [ \"$3\" = text/plain ] "
           "&& echo " +
           defaultEntry + " ;;\nesac\n";
}

// A recorder that writes its own name first, so that the record tells which program ran.
constexpr const char* kNamedRecord =
    R"sh(printf '%s\n' "$(basename "$0")"; for a in "$@"; do printf '%s\n' "$a"; done)sh";

TEST_F(ProgramStarterTest, WhereTheDesktopWouldOpenThisProgramNotepadIsAnEditorInstead) {
    struct Case {
        const char* name;
        const char* visual;
        const char* editor;
        std::vector<std::string> installed;  // recorders in the searched folder
        Lines record;                        // "@bin/" stands for the folder
    };
    // With $EDITOR set to vi, the editor runs inside the terminal, named by its full path after
    // "-e". With neither variable set, the installed vi is passed over for gedit. An xdg-open that
    // ran by mistake would show its own name on the first line.
    const Case cases[] = {
        {"the user's editor in a terminal",
         nullptr,
         "vi",
         {"x-terminal-emulator", "vi", "gedit"},
         // A name beginning with '-' is handed over as "./-…", the same file.
         {"x-terminal-emulator", "-e", "@bin/vi", "./" + kAwkwardFile}},
        {"a graphical editor without $VISUAL and $EDITOR",
         nullptr,
         nullptr,
         {"x-terminal-emulator", "vi", "gedit"},
         {"gedit", "./" + kAwkwardFile}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Recorders from the previous case would otherwise still be found and could change the
        // choice.
        fs::remove_all(temp_.file("bin"));
        fs::remove(temp_.file("record"));
        const std::string bin = folder("bin");
        script(bin + "/xdg-mime", fakeXdgMime("trelvo.desktop"));
        recordingScript(bin + "/xdg-open", kNamedRecord);
        for (const std::string& name : c.installed) {
            recordingScript(bin + "/" + name, kNamedRecord);
        }
        // Both guards come before the starter, so the variables are in place whether it reads them
        // when constructed or in start.
        const ScopedVariable visual("VISUAL", c.visual);
        const ScopedVariable editor("EDITOR", c.editor);
        PosixProgramStarter starter(bin);

        ASSERT_EQ(starter.start("notepad.exe", kAwkwardFile).error, 0);

        Lines expected;
        for (const std::string& word : c.record) {
            // The rfind with position 0 tests for a prefix, and substr(5) cuts off the five
            // characters of "@bin/": "@bin/vi" becomes the folder's path plus "/vi".
            expected.push_back(word.rfind("@bin/", 0) == 0 ? bin + "/" + word.substr(5) : word);
        }
        EXPECT_EQ(record(), expected);
    }
}

TEST_F(ProgramStarterTest, AnotherDefaultApplicationOpensTheFileThroughTheDesktop) {
    const std::string bin = folder("bin");
    script(bin + "/xdg-mime", fakeXdgMime("org.gnome.TextEditor.desktop"));
    recordingScript(bin + "/xdg-open", kNamedRecord);
    // An installed editor must not be preferred when the desktop would open the file with some
    // other application.
    recordingScript(bin + "/gedit", kNamedRecord);
    PosixProgramStarter starter(bin);

    ASSERT_EQ(starter.start("notepad.exe", "/x/a b.txt").error, 0);

    EXPECT_EQ(record(), (Lines{"xdg-open", "/x/a b.txt"}));
}

TEST_F(ProgramStarterTest, WithoutAnyOtherEditorNotepadIsAMissingFile) {
    const std::string bin = folder("bin");
    script(bin + "/xdg-mime", fakeXdgMime("trelvo.desktop"));
    recordingScript(bin + "/xdg-open", kNamedRecord);
    const ScopedVariable visual("VISUAL", "vi");  // neither vi nor a terminal is installed
    PosixProgramStarter starter(bin);

    // Opening through the desktop would only lead back to trelvo.desktop, so an error is expected
    // although xdg-open is installed.
    EXPECT_EQ(starter.start("notepad.exe", "/x/a b.txt").error, ENOENT);
    EXPECT_FALSE(fs::exists(temp_.file("record"))) << "the desktop was asked all the same";
}

// The real xdg-mime, on a desktop whose mimeapps.list makes this program the default for text.
// xdg-mime names only an entry whose program exists: "trelvo" here records its start.
TEST_F(ProgramStarterTest, TheDesktopsRealAnswerIsHeard) {
    // Looks in the system folders by a fixed path, so the result does not depend on the caller's
    // PATH.
    const std::optional<FoundProgram> xdgMime = findProgram("xdg-mime", "/usr/bin:/bin");
    if (!xdgMime || !xdgMime->executable) {
        GTEST_SKIP() << "xdg-mime (xdg-utils) is not installed";
    }
    const std::string bin = folder("bin");
    // The search path will be this folder alone. Links make the real tools reachable without
    // exposing editors installed on the machine, which could be chosen instead of the recorder.
    fs::create_symlink(xdgMime->path, bin + "/xdg-mime");
    // The desktop's opener, which would start the entry's program.
    fs::create_symlink(fs::path(xdgMime->path).parent_path() / "xdg-open", bin + "/xdg-open");
    recordingScript(bin + "/mousepad", kNamedRecord);
    // If the file went to the default application after all, the record would begin with "trelvo"
    // instead of "mousepad".
    const std::string self = recordingScript(bin + "/trelvo", kNamedRecord);
    testing::writeFile(folder("data/applications") + "/trelvo.desktop",
                       "[Desktop Entry]\nType=Application\nName=trelvo\nExec=" + self +
                           " -q %f\nMimeType=text/plain;\n");
    testing::writeFile(folder("config") + "/mimeapps.list",
                       "[Default Applications]\ntext/plain=trelvo.desktop\n");
    temp_.write("editor.ini", "txt;notepad.exe\r\n");
    // The temporary string lives until the end of this declaration, which is enough because setenv
    // copies the value.
    const ScopedVariable config("XDG_CONFIG_HOME", temp_.file("config").c_str());
    const ScopedVariable data("XDG_DATA_HOME", temp_.file("data").c_str());
    // Without these variables the xdg scripts use their generic lookup instead of a tool of the
    // desktop the tests happen to run on.
    const ScopedVariable desktop("XDG_CURRENT_DESKTOP", nullptr);
    const ScopedVariable session("DESKTOP_SESSION", nullptr);
    const ScopedVariable kde("KDE_FULL_SESSION", nullptr);
    const ScopedVariable gnome("GNOME_DESKTOP_SESSION_ID", nullptr);
    const ScopedVariable visual("VISUAL", nullptr);
    const ScopedVariable editor("EDITOR", nullptr);
    PosixProgramStarter starter(bin);

    ASSERT_EQ(starter.start("notepad.exe", temp_.file("editor.ini")).error, 0);

    EXPECT_EQ(record(), (Lines{"mousepad", temp_.file("editor.ini")}));
}

// No child of the caller is left, neither running nor a zombie.
void expectNoChildLeft() {
    int status = 0;
    // With WNOHANG a running child gives 0 and a zombie its process id; -1 with ECHILD means there
    // is none. The test process must therefore have no children of its own.
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1) << "a child of the caller is left";
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(ProgramStarterTest, ReturnsOnceTheProgramRunsAndLeavesNoChildBehind) {
    const std::string done = temp_.file("done");
    const std::string program = script(temp_.file("slow"), "sleep 1\n: > '" + done + "'\n");
    PosixProgramStarter starter;

    ASSERT_EQ(starter.start(program, "").error, 0);

    // The script sleeps for a second before it creates this file, so its absence shows that start
    // returned early.
    EXPECT_FALSE(fs::exists(done)) << "start waited for the program to end";
    // The program is still running at this point, so it must have a parent other than this
    // process.
    expectNoChildLeft();
    for (int i = 0; i < 3000 && !fs::exists(done); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(fs::exists(done));
}

TEST_F(ProgramStarterTest, AnOpenerThatCannotOpenTheFileIsAFailureWithItsReason) {
    struct Case {
        const char* opener;
        int status;
        std::string reason;
    };
    // Statuses 1 to 4 have a meaning only for xdg-open. Its 9 is reported as a bare number, and so
    // is gio's 2, which must not be read as a missing file.
    const Case cases[] = {
        {"xdg-open", 1, "xdg-open: Fehler in seinem Aufruf"},
        {"xdg-open", 2, "xdg-open: Die Datei wurde nicht gefunden"},
        {"xdg-open", 3, "xdg-open: Kein Programm zum Öffnen gefunden"},
        {"xdg-open", 4, "xdg-open: Das Programm zum Öffnen ist fehlgeschlagen"},
        {"xdg-open", 9, "xdg-open: Das Öffnen ist fehlgeschlagen (Status 9)"},
        {"gio", 2, "gio: Das Öffnen ist fehlgeschlagen (Status 2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.opener) + " " + std::to_string(c.status));
        fs::remove_all(temp_.file("bin"));
        const std::string bin = folder("bin");
        script(bin + "/" + c.opener, "echo \"no method available for opening '$1'\" >&2\nexit " +
                                         std::to_string(c.status) + "\n");
        PosixProgramStarter starter(bin);

        // The error field holds the opener's exit status here, not an errno value. The reason
        // follows from opener and status, not from the text the script prints to standard error.
        EXPECT_EQ(starter.start("notepad.exe", "/x/a b.txt"), (StartResult{c.status, c.reason}));
        expectNoChildLeft();
    }
}

TEST_F(ProgramStarterTest, AnOpenerStillRunningAfterTheWaitHasOpenedTheFile) {
    const std::string done = temp_.file("done");
    const std::string bin = folder("bin");
    // xdg-open on a desktop it does not know runs the application in its own foreground.
    script(bin + "/xdg-open", "sleep 2\n: > '" + done + "'\nexit 4\n");
    // The opener needs two seconds and the starter waits 100 ms, so its later status 4 comes too
    // late to count and the result is a success.
    PosixProgramStarter starter(bin, std::chrono::milliseconds(100));

    EXPECT_EQ(starter.start("notepad.exe", "/x/a b.txt"), StartResult{});

    EXPECT_FALSE(fs::exists(done)) << "start waited for the opener to end";
    expectNoChildLeft();
    for (int i = 0; i < 3000 && !fs::exists(done); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(fs::exists(done));
}

// The real xdg-open on a desktop it does not know, with no application for any type: no
// desktop entries, no mimeapps.list, and a browser (the last thing it tries) that fails.
TEST_F(ProgramStarterTest, TheRealXdgOpenWithoutAnApplicationIsReported) {
    const std::optional<FoundProgram> xdgOpen = findProgram("xdg-open", "/usr/bin:/bin");
    if (!xdgOpen || !xdgOpen->executable) {
        GTEST_SKIP() << "xdg-open (xdg-utils) is not installed";
    }
    // xdg-open can fall back on these two, and then the expected status 3 would not come about.
    for (const char* viewer : {"run-mailcap", "mimeopen"}) {
        const std::optional<FoundProgram> found = findProgram(viewer, "/usr/bin:/bin");
        if (found && found->executable) {
            GTEST_SKIP() << viewer << " would open the file without a desktop entry";
        }
    }
    const std::string empty = folder("empty");
    const std::string file = temp_.file("brief.txt");
    temp_.write("brief.txt", "Hallo\n");
    // A display makes xdg-open look for the type's application before it tries the browser.
    const ScopedVariable display("DISPLAY", ":99");
    const ScopedVariable wayland("WAYLAND_DISPLAY", nullptr);
    const ScopedVariable home("HOME", empty.c_str());
    const ScopedVariable dataDirs("XDG_DATA_DIRS", empty.c_str());
    const ScopedVariable dataHome("XDG_DATA_HOME", empty.c_str());
    const ScopedVariable configDirs("XDG_CONFIG_DIRS", empty.c_str());
    const ScopedVariable configHome("XDG_CONFIG_HOME", empty.c_str());
    // The command "false" ends with an error at once, so the last attempt fails without opening a
    // window.
    const ScopedVariable browser("BROWSER", "false");
    const ScopedVariable desktop("XDG_CURRENT_DESKTOP", nullptr);
    const ScopedVariable session("DESKTOP_SESSION", nullptr);
    const ScopedVariable kde("KDE_FULL_SESSION", nullptr);
    const ScopedVariable gnome("GNOME_DESKTOP_SESSION_ID", nullptr);
    // The bound only keeps a broken opener from hanging the test; xdg-open ends long before.
    PosixProgramStarter starter("/usr/bin:/bin", std::chrono::seconds(60));

    EXPECT_EQ(starter.start("notepad.exe", file),
              (StartResult{3, "xdg-open: Kein Programm zum Öffnen gefunden"}));
    // The file was not created, so the same setup must now report the missing file rather than the
    // missing application.
    EXPECT_EQ(starter.start("notepad.exe", temp_.file("fehlt.txt")),
              (StartResult{2, "xdg-open: Die Datei wurde nicht gefunden"}));
    expectNoChildLeft();
}

// Sets up what a caller may have that a started program must not get: standard input that
// is not /dev/null, a descriptor open without close-on-exec, and SIGPIPE ignored (as this
// program does). Undone afterwards.
class CallersState {
  public:
    CallersState() {
        // The saved copy gets a number of at least 3, clear of the standard streams, and
        // close-on-exec, so that it is not itself passed on to the started program.
        savedInput_ = ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 3);
        // /dev/zero can be told apart from the /dev/null the program should get. The dup2 below
        // clears close-on-exec on descriptor 0, so this input would survive exec if nobody
        // replaced it.
        const int zero = ::open("/dev/zero", O_RDONLY | O_CLOEXEC);
        ::dup2(zero, STDIN_FILENO);
        ::close(zero);
        // Takes the first free number from 200 up, far from those a shell uses itself. If the
        // limit on open files is too low this gives -1, which the test checks for.
        descriptor_ = ::fcntl(STDERR_FILENO, F_DUPFD, 200);
        // An ignored signal stays ignored across exec, whereas a handler function would be reset
        // to the default.
        previousPipeHandler_ = ::signal(SIGPIPE, SIG_IGN);
    }
    ~CallersState() {
        ::dup2(savedInput_, STDIN_FILENO);
        ::close(savedInput_);
        ::close(descriptor_);
        ::signal(SIGPIPE, previousPipeHandler_);
    }
    CallersState(const CallersState&) = delete;
    CallersState& operator=(const CallersState&) = delete;

    int descriptor() const { return descriptor_; }

  private:
    int savedInput_ = -1;
    int descriptor_ = -1;
    sighandler_t previousPipeHandler_ = SIG_DFL;
};

TEST_F(ProgramStarterTest, ProgramStartsWithNullInputAndNoneOfTheCallersDescriptors) {
    const CallersState caller;
    ASSERT_EQ(fs::read_symlink("/proc/self/fd/0"), "/dev/zero");
    ASSERT_GE(caller.descriptor(), 200);
    const std::string fd = "/proc/$$/fd/";
    const std::string leaked = fd + std::to_string(caller.descriptor());
    // Here $$ is the process id of the script's shell. Descriptor 1 is left out because the
    // recorder redirects it to the record. The probe prints two link targets and the SigIgn line;
    // an inherited descriptor would add "leaked" as a fourth.
    const std::string program =
        recordingScript(temp_.file("probe"), "readlink " + fd + "0 " + fd + "2; [ -e " + leaked +
                                                 " ] && echo leaked; grep SigIgn /proc/$$/status");
    PosixProgramStarter starter;

    ASSERT_EQ(starter.start(program, "").error, 0);

    const Lines lines = record();
    ASSERT_EQ(lines.size(), 3u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0], "/dev/null");
    EXPECT_EQ(lines[1], fs::read_symlink("/proc/self/fd/2").string());
    // The line holds a hexadecimal mask after the colon, in which signal n has bit n - 1. On Linux
    // SIGPIPE is 13, so an ignored one would show as 0x1000.
    const unsigned long ignored = std::stoul(lines[2].substr(lines[2].find(':') + 1), nullptr, 16);
    EXPECT_EQ(ignored & (1UL << (SIGPIPE - 1)), 0u) << "SIGPIPE is still ignored";
}

}  // namespace
}  // namespace trelvo
