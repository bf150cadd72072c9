// The program files in each form Notepad saves them in: UTF-8 with the byte-order mark, UTF-8
// without it (its default since Windows 10 1903), ANSI (1252) and pure ASCII. Each is read as
// what it is and keeps its form; the log gets its records in the form its first bytes show.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "core/memory_job_fields.h"
#include "platform/shared/program_file_text.h"
#include "platform/windows/file_system/windows_file_system.h"
#include "startup/start_up.h"
#include "tests/support/scripted_services.h"
#include "tests/windows_platform/files_test_support.h"

namespace trelvo {
namespace {

using Lines = std::vector<std::string>;
using testing::messageOf;
using testing::WritableTempFolder;

const std::string kMark = "\xEF\xBB\xBF";

class FileEncodingsTest : public ::testing::Test {
  protected:
    // Has to stay above files, which is constructed from it: members are initialised in the order
    // of their declaration. The fixed 1252 keeps the expected bytes independent of the machine's
    // code page.
    AnsiCodePage codePage{1252};
    WindowsFileSystem files{codePage};
    WritableTempFolder folder;
};

// The bytes on disk beside what reading them must give. The lines are UTF-8 in every form, without
// the mark and without line ends.
struct NotepadFile {
    const char* name;
    std::string bytes;
    Lines lines;
    TextEncoding encoding;
};

TEST_F(FileEncodingsTest, EachFormIsReadAsWhatItIsAndWrittenBackAsItWas) {
    using enum TextEncoding;
    // Pure ASCII counts as CodePage, since none of its bytes shows UTF-8. A mark alone is a form
    // without any lines, and writing the empty list back has to keep those three bytes.
    const NotepadFile cases[] = {
        {"UTF-8 with mark",
         kMark + "suchen=K\xC3\xA4se\r\nbest\xC3\xA4tigung=0\r\n",
         {"suchen=K\xC3\xA4se", "best\xC3\xA4tigung=0"},
         Utf8WithMark},
        {"UTF-8 without mark",
         "suchen=K\xC3\xA4se\r\nbest\xC3\xA4tigung=0\r\n",
         {"suchen=K\xC3\xA4se", "best\xC3\xA4tigung=0"},
         Utf8},
        {"ANSI",
         "suchen=K\xE4se\r\nbest\xE4tigung=0\r\n",
         {"suchen=K\xC3\xA4se", "best\xC3\xA4tigung=0"},
         CodePage},
        {"pure ASCII",
         "suchen=Haus\r\nersetzen=Hof\r\n",
         {"suchen=Haus", "ersetzen=Hof"},
         CodePage},
        {"mark alone", kMark, {}, Utf8WithMark},
    };
    for (const NotepadFile& c : cases) {
        SCOPED_TRACE(c.name);
        folder.write("trelvo.ini", c.bytes);
        EXPECT_EQ(files.textEncodingOf(folder.file("trelvo.ini")), c.encoding);
        const Lines lines = files.readLines(folder.file("trelvo.ini"));
        EXPECT_EQ(lines, c.lines);
        // Lines carry no trace of their form, so the file still in place is what can tell
        // writeLines which one to use. Removing it before this call would turn the UTF-8 cases
        // into 1252.
        files.writeLines(folder.file("trelvo.ini"), lines);
        EXPECT_EQ(folder.read("trelvo.ini"), c.bytes);
    }
}

TEST_F(FileEncodingsTest, ANewFileIsWrittenInTheCodePage) {
    // Asking for the form of a file that does not exist is allowed and gives the code page.
    EXPECT_EQ(files.textEncodingOf(folder.file("trelvo.ini")), TextEncoding::CodePage);
    files.writeLines(folder.file("trelvo.ini"), {"suchen=K\xC3\xA4se"});
    EXPECT_EQ(folder.read("trelvo.ini"), "suchen=K\xE4se\r\n");
}

TEST_F(FileEncodingsTest, AUtf8FileHoldsWhatTheCodePageLacks) {
    folder.write("mit-bom.ini", kMark + "suchen=\r\n");
    folder.write("ohne-bom.ini",
                 "ersetzen=Gr\xC3\xBC\xC3\x9F"
                 "e\r\n");
    // FC cannot occur in UTF-8, so this file is recognised as ANSI, while the same word with C3 BC
    // and C3 9F above makes its file UTF-8.
    folder.write("ansi.ini",
                 "ersetzen=Gr\xFC\xDF"
                 "e\r\n");
    // The literal is split because a hex escape takes in every hex digit that follows: the "a" of
    // "aska" would otherwise become part of \x82.
    const Lines lines{
        "suchen=\xC5\x82"
        "aska"};

    files.writeLines(folder.file("mit-bom.ini"), lines);
    files.writeLines(folder.file("ohne-bom.ini"), lines);
    EXPECT_EQ(messageOf([&] { files.writeLines(folder.file("ansi.ini"), lines); }),
              "Fehler beim Schreiben der Datei \"" + folder.file("ansi.ini") +
                  "\": Das Zeichen \"\xC5\x82\" ist in der Codepage 1252 nicht darstellbar.");

    EXPECT_EQ(folder.read("mit-bom.ini"), kMark +
                                              "suchen=\xC5\x82"
                                              "aska\r\n");
    EXPECT_EQ(folder.read("ohne-bom.ini"),
              "suchen=\xC5\x82"
              "aska\r\n");
    // The refused write leaves the old content whole, so every line has to be encoded before the
    // file is touched.
    EXPECT_EQ(folder.read("ansi.ini"),
              "ersetzen=Gr\xFC\xDF"
              "e\r\n");
}

struct LogCase {
    const char* name;
    std::string before;  // empty: no log yet
    std::string record;  // "Käse ł" as the log holds it, empty when it is refused
};

TEST_F(FileEncodingsTest, ALogIsAppendedInTheFormItsFirstBytesShow) {
    const std::string line = "K\xC3\xA4se \xC5\x82";
    const std::string utf8Record = line + "\r\n";
    // Fills exactly the part of a log that is inspected, so that the UTF-8 umlaut in the last case
    // starts just behind it. That log is therefore appended to in 1252, although a look at the
    // whole file would show UTF-8.
    const std::string bigAscii(kLogBeginningBytes, 'a');
    const LogCase cases[] = {
        {"UTF-8 with mark", kMark + "Br\xC3\xB6tchen\r\n", utf8Record},
        {"mark alone", kMark, utf8Record},
        {"UTF-8 without mark", "Br\xC3\xB6tchen\r\n", utf8Record},
        {"ANSI", "Br\xF6tchen\r\n", ""},
        {"pure ASCII", "Haus\r\n", ""},
        {"no log yet", "", ""},
        {"UTF-8 only behind its first bytes", bigAscii + "Br\xC3\xB6tchen\r\n", ""},
    };
    for (const LogCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases use the same path, so the log of the previous case goes first. In the first
        // case there is nothing to delete, and the result of the call is not checked.
        const std::string log = folder.file("trelvo.log");
        ::DeleteFileW(widen(log).c_str());
        if (!c.before.empty()) {
            folder.write("trelvo.log", c.before);
        }
        if (c.record.empty()) {
            EXPECT_EQ(messageOf([&] { files.appendLine(log, line); }),
                      "Fehler beim Schreiben der Datei \"" + log +
                          "\": Das Zeichen \"\xC5\x82\" ist in der Codepage 1252 nicht "
                          "darstellbar.");
            // Compares two conditions: the log is absent exactly when the case began without one.
            // An existing log must survive the refusal.
            EXPECT_EQ(testing::attributesOf(log) == INVALID_FILE_ATTRIBUTES, c.before.empty())
                << "a refused record makes no log";
            // A record that 1252 can hold still goes through afterwards. As the whole content is
            // compared, this also shows that the refused record left no part of itself behind: the
            // ANSI log ends as its old line plus K E4 s e and the line end.
            files.appendLine(log, "K\xC3\xA4se");
            EXPECT_EQ(folder.read("trelvo.log"), c.before + "K\xE4se\r\n");
        } else {
            files.appendLine(log, line);
            EXPECT_EQ(folder.read("trelvo.log"), c.before + c.record);
        }
    }
}

// Shut-down on a settings file that Notepad saved without a mark: the values the code page
// lacks are stored as they are, with no message.
TEST_F(FileEncodingsTest, ShutDownStoresEveryValueInAUtf8FileWithoutTheMark) {
    // The services are scripted, but the file system and code page are the real ones of the
    // fixture, so shutDown writes an actual trelvo.ini into the temporary folder.
    testing::ScriptedServices services;
    services.program.folder = folder.path().string();
    Platform platform = services.with(files, codePage);
    MemoryJobFields fields;
    SessionValues session;
    // The umlaut is what marks this file as UTF-8. With ASCII alone it would count as code page
    // text, and the values set below could not be stored.
    folder.write("trelvo.ini", "suchen=K\xC3\xA4se\r\n");
    // A folder name whose first and last letters 1252 lacks. It is only part of a path here; the
    // test does not create the folder.
    const std::string lodz = folder.file(
        "\xC5\x81\xC3\xB3"
        "d\xC5\xBA");
    // Only the folder of the source is stored: "\brief.txt" is cut off, and letzterpfad gets the
    // value of lodz.
    fields.setText(Field::Source, lodz + "\\brief.txt");
    fields.setText(Field::Search,
                   "\xC5\x82"
                   "aska");

    shutDown(fields, session, platform);

    // The file held one key before and has four afterwards. The replace text was never set and is
    // stored as an empty value, not left out.
    EXPECT_EQ(folder.read("trelvo.ini"),
              "suchen=\xC5\x82"
              "aska\r\nersetzen=\r\nbest\xC3\xA4tigung=1\r\n"
              "letzterpfad=" +
                  lodz + "\r\n");
}

}  // namespace
}  // namespace trelvo
