// The real executable, copied alone into a fresh folder and run there without a display.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/posix/run_program.h"
#include "tests/support/temp_folder.h"

namespace trelvo {
namespace {

using testing::ProgramRun;

// GoogleTest builds a new fixture for each test, so the settings and the log that one test leaves
// behind cannot reach the next. The program keeps those files beside its executable, which puts
// them in the folder that the tests read and list.
class CommandLineMode : public ::testing::Test {
  protected:
    // The folder member is already built when this body runs. copy_file carries the permissions
    // over, so the copy can be executed, and it throws if the copy fails, which fails the test.
    CommandLineMode() { std::filesystem::copy_file(TRELVO_EXECUTABLE, folder.file("trelvo")); }
    ProgramRun trelvo(const std::vector<std::string>& arguments) {
        return testing::runProgram(folder.file("trelvo"), arguments);
    }
    // Puts "-h 1" before the given arguments, which selects the mode without a window. The list is
    // taken by value, so the caller's own stays as it was.
    std::vector<std::string> cli(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"-h", "1"});
        return arguments;
    }

    testing::TempFolder folder;
};

// The search text is "Haus-Tür", so the "Haus" alone on the first line must stay and the log must
// count 1. Without -z the result goes back into the source file.
TEST_F(CommandLineMode, ReplacesInPlaceAndKeepsItsFilesBesideItself) {
    folder.write("alt-neu datei.txt", "Haus\r\nHaus-Tür\r\n");
    const ProgramRun run =
        trelvo(cli({"-q", folder.file("alt-neu datei.txt"), "-s", "Haus-Tür", "-e", "a \"b\""}));
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_EQ(run.standardError, "");
    EXPECT_EQ(folder.read("alt-neu datei.txt"), "Haus\r\na \"b\"\r\n");
    // The whole listing is compared, so a leftover temporary file would fail here as well.
    EXPECT_EQ(folder.listing(), "alt-neu datei.txt editor.ini trelvo trelvo.ini trelvo.log");
    EXPECT_EQ(folder.read("trelvo.ini"),
              "suchen=\r\nersetzen=\r\nbestätigung=1\r\nletzterpfad=c:\r\n")
        << "command-line mode never writes the settings";
    EXPECT_NE(folder.read("trelvo.log").find("|Haus-Tür| wurde durch |a \"b\"| 1 mal ersetzt\r\n"),
              std::string::npos);
}

TEST_F(CommandLineMode, EveryByteValuePassesThrough) {
    // 3000 rounds of the values 0 to 255 make 768000 bytes. NUL and the bytes above 127 are among
    // them, so neither string ends nor character encoding may matter to the program.
    std::string bytes;
    for (int round = 0; round < 3000; ++round) {
        for (int value = 0; value < 256; ++value) {
            bytes += static_cast<char>(value);
        }
    }
    folder.write("binär.bin", bytes);
    const ProgramRun run =
        trelvo(cli({"-q", folder.file("binär.bin"), "-z", folder.file("kopie.bin"), "-s",
                    "<!uCR!><!LiF!>", "-e", "<!wCR!>"}));
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    std::string expected;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        if (bytes.compare(at, 2, "\r\n") == 0) {
            expected += "\r\n";
            ++at;
        } else {
            expected += bytes[at];
        }
    }
    EXPECT_EQ(folder.read("kopie.bin"), expected);
    // With -z the result goes to another file, and the source must keep its bytes.
    EXPECT_EQ(folder.read("binär.bin"), bytes);
}

// The settings file is there before the program first starts. Neither -s nor -e is given, so both
// texts can only come from it.
TEST_F(CommandLineMode, StoredTextsAreUsedWhenTheCommandLineGivesNone) {
    folder.write("trelvo.ini", "suchen=Milch\r\nersetzen=Hafermilch\r\n");
    folder.write("liste.txt", "Milch, Brot");
    EXPECT_EQ(trelvo(cli({"-q", folder.file("liste.txt")})).exitStatus, 0);
    EXPECT_EQ(folder.read("liste.txt"), "Hafermilch, Brot");
}

TEST_F(CommandLineMode, UnreadableSettingsFileIsAWarningOnStandardErrorAndTheRunGoesOn) {
    // A folder under the settings file's name cannot be read as a file by any user. Taking away
    // the read permission would not stop a test run as root.
    std::filesystem::create_directory(folder.file("trelvo.ini"));
    folder.write("liste.txt", "Milch, Brot");
    const ProgramRun run =
        trelvo(cli({"-q", folder.file("liste.txt"), "-s", "Milch", "-e", "Tee"}));
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    // Compared in full, so the warning must be the only output there. The run can go on because -s
    // and -e supply both texts.
    EXPECT_EQ(run.standardError,
              "Warnung: Die Datei \"" + folder.file("trelvo.ini") +
                  "\" kann nicht zum Lesen geöffnet werden: Ist ein Verzeichnis.\n");
    EXPECT_EQ(folder.read("liste.txt"), "Tee, Brot");
}

struct FailureCase {
    const char* name;
    std::vector<std::string> arguments;  // {dir} stands for the test folder
    int exitStatus;
    // Looked for anywhere in standard error, after {dir} in it has been replaced too.
    const char* messagePart;
};

// These rows give their arguments in full and do not go through cli(), because the WindowMode row
// has to leave out "-h 1".
class CommandLineFailures : public CommandLineMode,
                            public ::testing::WithParamInterface<FailureCase> {};

TEST_P(CommandLineFailures, EndNonZeroWithAGermanMessageAndLoseNothing) {
    folder.write("a.txt", "Haus");
    const auto inFolder = [this](std::string text) {
        // Replaces the first "{dir}" only, 5 being its length; no text in the table holds more
        // than one.
        if (const auto at = text.find("{dir}"); at != std::string::npos) {
            text.replace(at, 5, folder.path().string());
        }
        return text;
    };
    std::vector<std::string> arguments;
    for (const auto& argument : GetParam().arguments) {
        arguments.push_back(inFolder(argument));
    }
    const ProgramRun run = trelvo(arguments);
    EXPECT_EQ(run.exitStatus, GetParam().exitStatus) << run.standardError;
    EXPECT_NE(run.standardError.find(inFolder(GetParam().messagePart)), std::string::npos)
        << run.standardError;
    // Checked after every row, whether a.txt was the source or the row named another path.
    EXPECT_EQ(folder.read("a.txt"), "Haus");
    const std::string listing = folder.listing();
    EXPECT_EQ(listing.find(".tmp"), std::string::npos) << listing;
}

// The two target rows fail at different stages: a missing folder leaves nowhere to create the
// file, while /dev/full can be opened and then refuses the bytes for lack of space. SearchTooLong
// is one byte over the limit of 1024, the smallest length that must be refused.
INSTANTIATE_TEST_SUITE_P(
    Ends, CommandLineFailures,
    ::testing::Values(
        FailureCase{"SourceMissing",
                    {"-h", "1", "-q", "{dir}/fehlt.txt"},
                    3,
                    "Fehler\nDatei nicht gefunden!\n"},
        FailureCase{"SourceIsAFolder", {"-h", "1", "-q", "{dir}"}, 3, "Datei nicht gefunden!"},
        FailureCase{"TargetFolderMissing",
                    {"-h", "1", "-q", "{dir}/a.txt", "-z", "{dir}/fehlt/b.txt", "-s", "H"},
                    1,
                    "{dir}/fehlt/b.txt"},
        FailureCase{"DiskFull",
                    {"-h", "1", "-q", "{dir}/a.txt", "-z", "/dev/full", "-s", "H"},
                    1,
                    "/dev/full"},
        FailureCase{"SearchTooLong",
                    {"-h", "1", "-q", "{dir}/a.txt", "-s", std::string(1025, 'x')},
                    2,
                    "Suchstring auf 1024 Bytes beschränkt!\nSie haben 1025 eingegeben!"},
        FailureCase{"WindowMode", {"-q", "{dir}/a.txt"}, 5, "Fenster"}),
    [](const auto& info) { return info.param.name; });

// A command line that holds a switch the program does not know, or one it cannot read, runs
// nothing: what came after that switch was never read, and a run would take the stored texts
// in its place (here an empty replace text, which deletes every "Haus").
struct UnreadLineCase {
    const char* name;
    std::vector<std::string> arguments;  // after "-h 1"; {dir} stands for the test folder
    const char* message;                 // on standard error, after the title line
    const char* logged;                  // the log's record behind the time stamp; none if empty
};

void PrintTo(const UnreadLineCase& row, std::ostream* out) {
    *out << row.name;
}

class CommandLineNotReadToItsEnd : public CommandLineMode,
                                   public ::testing::WithParamInterface<UnreadLineCase> {};

TEST_P(CommandLineNotReadToItsEnd, EndsWithSixAfterItsMessageAndRunsNothing) {
    // Were these stored texts used, "Haus und Haus" would become " und ", so the unchanged file
    // read below shows that no replacement took place.
    folder.write("trelvo.ini", "suchen=Haus\r\nersetzen=\r\n");
    folder.write("brief.txt", "Haus und Haus");
    std::vector<std::string> arguments;
    for (std::string argument : GetParam().arguments) {
        if (const auto at = argument.find("{dir}"); at != std::string::npos) {
            argument.replace(at, 5, folder.path().string());
        }
        arguments.push_back(argument);
    }
    const ProgramRun run = trelvo(cli(arguments));
    EXPECT_EQ(run.exitStatus, 6) << run.standardError;
    EXPECT_EQ(run.standardError, std::string("trelvo\n") + GetParam().message + "\n");
    EXPECT_EQ(folder.read("brief.txt"), "Haus und Haus");
    const std::string logged = GetParam().logged;
    // A row with no log text also demands that trelvo.log does not exist, not merely that it is
    // empty.
    EXPECT_EQ(folder.listing(), logged.empty()
                                    ? "brief.txt editor.ini trelvo trelvo.ini"
                                    : "brief.txt editor.ini trelvo trelvo.ini trelvo.log");
    if (!logged.empty()) {
        const std::string log = folder.read("trelvo.log");
        // The separator has 3 bytes and the line end 2, hence the 5: the record must be the last
        // thing in the log. For "Fehler in Commandlineparameter 'Hof'", 36 bytes long, the match
        // has to start 41 bytes before the end.
        EXPECT_EQ(log.find(" | " + logged + "\r\n"), log.size() - logged.size() - 5) << log;
        // The first line end is also the last, so the log holds a single line.
        EXPECT_EQ(log.find("\r\n"), log.size() - 2) << "one record, and no run record";
    }
}

// The message names the value behind the unknown switch, not the switch. Where no value follows,
// the quotes stay empty and a second line names the switch; the log joins the two lines with " | "
// to keep one record on one line. The last row is not logged.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineNotReadToItsEnd,
    ::testing::Values(
        UnreadLineCase{"UpperCaseSwitch",
                       {"-q", "{dir}/brief.txt", "-s", "Haus", "-E", "Hof"},
                       "Fehler in Commandlineparameter 'Hof'",
                       "Fehler in Commandlineparameter 'Hof'"},
        UnreadLineCase{"UnknownSwitchBeforeTheSearchText",
                       {"-q", "{dir}/brief.txt", "-x", "wert", "-s", "H"},
                       "Fehler in Commandlineparameter 'wert'",
                       "Fehler in Commandlineparameter 'wert'"},
        UnreadLineCase{"UnknownSwitchWithoutAValue",
                       {"-q", "{dir}/brief.txt", "-s", "Haus", "-x", "-e", "Hof"},
                       "Fehler in Commandlineparameter ''\nUnbekannter Schalter: -x",
                       "Fehler in Commandlineparameter '' | Unbekannter Schalter: -x"},
        // Not "Datei nicht gefunden!" (3): the source is never looked for.
        UnreadLineCase{"UnknownSwitchAndAMissingSource",
                       {"-q", "{dir}/fehlt.txt", "-E", "Hof"},
                       "Fehler in Commandlineparameter 'Hof'",
                       "Fehler in Commandlineparameter 'Hof'"},
        UnreadLineCase{"ReplaceSwitchWithoutAValueAtTheEnd",
                       {"-q", "{dir}/brief.txt", "-s", "Haus", "-e"},
                       "Fehler in Commandlineparameter: ab \"-e\" kann die Kommandozeile nicht "
                       "gelesen werden.\nEin Schalter ist \"-\", ein Buchstabe, ein Leerzeichen "
                       "und sein Wert; ein Anführungszeichen braucht sein Gegenstück.\nEs wurde "
                       "nichts ausgeführt.",
                       ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandLineMode, ReplacedSourceKeepsItsModeAndItsLink) {
    folder.write("echt.txt", "Haus");
    // A newly created file does not normally get execute bits, so finding 0750 afterwards means
    // the mode was carried over.
    ASSERT_EQ(chmod(folder.file("echt.txt").c_str(), 0750), 0);
    std::filesystem::create_symlink(folder.file("echt.txt"), folder.file("link.txt"));
    EXPECT_EQ(trelvo(cli({"-q", folder.file("link.txt"), "-s", "Haus", "-e", "Hof"})).exitStatus,
              0);
    // A new file renamed over the path given would turn the link into a plain file and leave
    // "Haus" in echt.txt. The result has to reach the file behind the link.
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("link.txt")));
    EXPECT_EQ(folder.read("echt.txt"), "Hof");
    struct stat info {};
    ASSERT_EQ(stat(folder.file("echt.txt").c_str(), &info), 0);
    // st_mode also holds the file type; the mask leaves the permission bits and the three special
    // bits.
    EXPECT_EQ(info.st_mode & 07777, 0750u);
}

// Several read buffers of text, "Haus" only where a case puts it.
std::string streetText(std::size_t size) {
    std::string text;
    while (text.size() < size) {
        // "Häuser" does not contain "Haus": the ä is two other bytes in UTF-8.
        text += "Die Straße hat viele Bäume und keine Häuser.\r\n";
    }
    // Cuts to an exact number of bytes, which may fall inside a line or a two-byte letter.
    text.resize(size);
    return text;
}

// The names in the folder that something wrote bytes to while the watch was on, joined by
// blanks. The kernel reports every write, whoever made it, so nothing can slip past.
class WriteWatch {
  public:
    // Non-blocking, so that written() can stop when no events are left. A constructor cannot use
    // the ASSERT macros, since they return from the function, hence EXPECT.
    explicit WriteWatch(const std::string& folder)
        : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        EXPECT_GE(fd_, 0);
        // IN_MODIFY reports changes to file contents directly in this folder. Creating or renaming
        // a file without writing to it gives no such event.
        EXPECT_GE(::inotify_add_watch(fd_, folder.c_str(), IN_MODIFY), 0);
    }
    ~WriteWatch() { ::close(fd_); }

    // Reading takes the events out of the queue, so a second call would tell only what was written
    // since the first.
    std::string written() const {
        std::string names;
        // The bytes are read as inotify_event below and need its alignment. The kernel hands over
        // whole events only, so none is split between two reads.
        alignas(inotify_event) char buffer[16384];
        ssize_t got = 0;
        // With the queue empty, read returns -1 instead of waiting, and the loop ends.
        while ((got = ::read(fd_, buffer, sizeof buffer)) > 0) {
            for (char* at = buffer; at < buffer + got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                const std::string name = event->len > 0 ? event->name : "";
                // One file written many times gives many events but one name in the result. An
                // empty name is found in any string and so adds nothing.
                if (names.find(name) == std::string::npos) {
                    names += (names.empty() ? "" : " ") + name;
                }
                // Events differ in length: len counts the name with its padding of NUL bytes, and
                // the next event starts right after it.
                at += sizeof(inotify_event) + event->len;
            }
        }
        return names;
    }

  private:
    int fd_;
};

TEST_F(CommandLineMode, InPlaceRunWithoutAnOccurrenceWritesNoByteOfTheFile) {
    folder.write("brief.txt", streetText(3 * 1024 * 1024 + 11));
    // This first run also creates the settings and log files. The watch and the first stat come
    // after it, so that they see the second run alone.
    EXPECT_EQ(trelvo(cli({"-q", folder.file("brief.txt"), "-s", "Haus", "-e", "Hof"})).exitStatus,
              0)
        << "the program files are made by a first run";
    struct stat before {};
    ASSERT_EQ(::stat(folder.file("brief.txt").c_str(), &before), 0);
    const WriteWatch watch(folder.path().string());

    const ProgramRun run = trelvo(cli({"-q", folder.file("brief.txt"), "-s", "Haus", "-e", "Hof"}));

    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_EQ(watch.written(), "trelvo.log") << "only the log gets bytes";
    struct stat after {};
    ASSERT_EQ(::stat(folder.file("brief.txt").c_str(), &after), 0);
    // The same inode rules out a new file renamed into place, and the same modification time rules
    // out a rewrite with equal bytes. Nanoseconds count because both runs may fall within one
    // second.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(folder.listing(), "brief.txt editor.ini trelvo trelvo.ini trelvo.log");
    EXPECT_NE(folder.read("trelvo.log").find("|Haus| wurde durch |Hof| 0 mal ersetzt\r\n"),
              std::string::npos);
}

// The unchanged beginning is copied from the source, not written: the result must still be
// the source's bytes exactly, with the change where it belongs.
TEST_F(CommandLineMode, FirstOccurrenceLateInALargeFileGivesTheExactResult) {
    const std::string text = streetText(5 * 1024 * 1024 + 333);
    // "Haus" overwrites the 4 bytes from size - 100 to size - 97, so this text keeps its length.
    const std::string late =
        text.substr(0, text.size() - 100) + "Haus" + text.substr(text.size() - 96);
    // "Hof" is a byte shorter, so the last 96 bytes move forward by one; a tail copied to its old
    // offset would show up.
    const std::string changed =
        text.substr(0, text.size() - 100) + "Hof" + text.substr(text.size() - 96);
    struct Case {
        const char* name;
        std::string source;
        bool inPlace;
        std::string expected;
    };
    const Case cases[] = {
        {"in place", late, true, changed},
        {"to a target", late, false, changed},
        {"to a target, no occurrence", text, false, text},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files are written afresh for each row, as the row before may have changed them. The
        // old target text must be gone from the result completely.
        folder.write("gross.txt", c.source);
        folder.write("ziel.txt", "ein altes Ziel");
        std::vector<std::string> arguments = {"-q", folder.file("gross.txt"), "-s", "Haus", "-e",
                                              "Hof"};
        if (!c.inPlace) {
            arguments.insert(arguments.end(), {"-z", folder.file("ziel.txt")});
        }
        const ProgramRun run = trelvo(cli(arguments));
        EXPECT_EQ(run.exitStatus, 0) << run.standardError;
        // A plain comparison inside EXPECT_TRUE keeps a failure from printing megabytes of text,
        // as EXPECT_EQ would.
        EXPECT_TRUE(folder.read(c.inPlace ? "gross.txt" : "ziel.txt") == c.expected);
        // With a separate target the source must be untouched; the in-place row passes here
        // without a comparison.
        EXPECT_TRUE(c.inPlace || folder.read("gross.txt") == c.source);
    }
}

}  // namespace
}  // namespace trelvo
