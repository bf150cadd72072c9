/*
 * Checks both sides of the editor map: ensureEditorMap writes editor.ini with default lines where
 * it is missing, and lookUpEditor goes through it from the top for the first entry whose ending
 * equals the last three characters of a path. The entry read last stays in the session's editorExt
 * and editorCmd even when nothing fits, so only the return value tells a match. The tests work on
 * a real file in a temporary folder that stands for the program's folder.
 */
#include "editors/editor_map.h"

#include <gtest/gtest.h>

#include "tests/support/native_file_system.h"
#include "tests/support/saved_forms.h"
#include "tests/support/temp_folder.h"

namespace trelvo {
namespace {

class EditorMapTest : public ::testing::Test {
  protected:
    EditorMapTest() {
        program.folder = folder.path().string();
        program.separator = '/';
    }
    void useMap(const std::string& text) {
        folder.write("editor.ini", testing::programFileBytes(text));
    }
    bool lookUp(const std::string& path) { return lookUpEditor(path, files, program, session); }

    testing::TempFolder folder;
    testing::NativeFileSystem files;
    ProgramInfo program;
    SessionValues session;
};

TEST_F(EditorMapTest, MissingMapIsCreatedWithTheNineDefaultLines) {
    ensureEditorMap(files, program);
    // Seven comment lines, the rule being the first and the last of them, and the entries for txt
    // and log make the nine.
    const std::string rule(61, '#');
    EXPECT_EQ(folder.read("editor.ini"),
              rule +
                  "\r\n#Um eine Dateierweiterung zu erstellen\r\n"
                  "#einfach die Endung angeben, und durch Strichpunkt getrennt\r\n"
                  "#den Pfad des Editors\r\n#z.B.:\r\n"
                  "#xls;C:\\Programme\\Microsoft Office\\Office\\excel.exe\r\n" +
                  rule + "\r\ntxt;notepad.exe\r\nlog;notepad.exe\r\n");
}

TEST_F(EditorMapTest, ExistingMapIsNeitherReadNorChangedEvenWhenEmpty) {
    // Being there is what counts, not the content: a map the user has emptied does not get the
    // defaults back.
    useMap("");
    ensureEditorMap(files, program);
    EXPECT_EQ(folder.read("editor.ini"), "");
}

// The fields ext and cmd are what the session holds after the lookup, also where found is false.
struct LookupCase {
    const char* name;
    const char* map;
    const char* path;
    bool found;
    const char* ext;
    const char* cmd;
};

class EditorLookup : public EditorMapTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(EditorLookup, FindsTheFirstEntryForTheLastThreeCharacters) {
    const LookupCase& c = GetParam();
    // A value no map contains, so a case that still ends with it shows that the lookup read no
    // entry at all.
    session.editorExt = "vorher";
    session.editorCmd = "vorher";
    useMap(c.map);
    EXPECT_EQ(lookUp(c.path), c.found);
    EXPECT_EQ(session.editorExt, c.ext);
    EXPECT_EQ(session.editorCmd, c.cmd);
}

// The comment line has a semicolon too, so it would pass for an entry if the leading # were not
// checked.
const char* kDefaultEntries = "#kommentar;x\r\ntxt;notepad.exe\r\nlog;notepad.exe\r\n";

// Where nothing fits, the last entry shows through: B.TXT gives TXT, which equals neither txt nor
// log, and log is left behind. For x.html the ending is tml, not htm. An empty path has an empty
// ending, which equals the nothing before the semicolon in ";leer". In UTF-8 äöü is three
// characters but six bytes, so taking three bytes would cut the ö in half.
INSTANTIATE_TEST_SUITE_P(
    Map, EditorLookup,
    ::testing::Values(
        LookupCase{"Txt", kDefaultEntries, "/a/b.txt", true, "txt", "notepad.exe"},
        LookupCase{"UpperCaseMissesAndLeavesTheLastEntry", kDefaultEntries, "/a/B.TXT", false,
                   "log", "notepad.exe"},
        LookupCase{"HtmlEndsInTml", "htm;firefox\n", "x.html", false, "htm", "firefox"},
        LookupCase{"Htm", "htm;firefox\n", "x.htm", true, "htm", "firefox"},
        LookupCase{"BlankBeforeSemicolonNeverFits", "txt ;ed\n", "a.txt", false, "txt ", "ed"},
        LookupCase{"UpperEntryWins", "txt;first\ntxt;second\n", "a.txt", true, "txt", "first"},
        LookupCase{"CommandKeepsFurtherSemicolons", "txt; vim -c 'set ff=dos;'\n", "a.txt", true,
                   "txt", " vim -c 'set ff=dos;'"},
        LookupCase{"CommentsOnlyFitNothing", "#txt;x\n", "a.txt", false, "vorher", "vorher"},
        LookupCase{"BlankBeforeHashIsAnEntry", " #x;y\n", "a.txt", false, " #x", "y"},
        LookupCase{"EmptyPathFitsAnEmptyEnding", ";leer\n", "", true, "", "leer"},
        LookupCase{"ShortPathIsComparedWhole", "ab;kurz\n", "ab", true, "ab", "kurz"},
        LookupCase{"LinesWithoutSemicolonArePassedOver", "\n\nnur text\ntxt;ed\n", "a.txt", true,
                   "txt", "ed"},
        LookupCase{"LastThreeCharactersNotBytes", "äöü;umlaut\n", "/x/äöü", true, "äöü", "umlaut"}),
    [](const auto& info) { return info.param.name; });

// The user adds an editor in a folder with an umlaut at the top of the map and saves it in
// Notepad, in whichever form it offers.
class EditorMapEncoding : public EditorMapTest,
                          public ::testing::WithParamInterface<testing::SavedForm> {};

TEST_P(EditorMapEncoding, AnEditorUnderAPathWithAnUmlautIsFoundOnTheFirstLine) {
    // The entry is on the first line on purpose: a byte order mark left in front of it would
    // become part of the ending, and txt would no longer fit.
    folder.write("editor.ini", GetParam().bytesOf("txt;C:\\Programme\\Ü-Edit\\edit.exe\r\n"
                                                  "#Kommentar\r\nlog;notepad.exe\r\n"));
    ASSERT_TRUE(lookUp("brief.txt"));
    EXPECT_EQ(session.editorExt, "txt");
    EXPECT_EQ(session.editorCmd, "C:\\Programme\\Ü-Edit\\edit.exe");
    ASSERT_TRUE(lookUp("trelvo.log"));
    EXPECT_EQ(session.editorCmd, "notepad.exe");
}

INSTANTIATE_TEST_SUITE_P(Forms, EditorMapEncoding, ::testing::ValuesIn(testing::kSavedForms),
                         testing::nameOfForm);

TEST_F(EditorMapTest, MapIsReadAfreshAtEveryLookup) {
    useMap("log;a\n");
    EXPECT_FALSE(lookUp("a.txt"));
    // The second lookup finds an entry written after the first one, so nothing may be kept between
    // calls.
    useMap("log;a\ntxt;b\n");
    EXPECT_TRUE(lookUp("a.txt"));
}

// A lookup does not depend on ensureEditorMap having run: no file counts as no entry.
TEST_F(EditorMapTest, MissingMapFitsNothing) {
    EXPECT_FALSE(lookUp("a.txt"));
}

TEST_F(EditorMapTest, VeryLongLinesAreRead) {
    // The first line has 1048576 characters and no semicolon, so it is passed over; a line buffer
    // of fixed size would split it or cut the command of 100000 characters.
    useMap(std::string(1 << 20, 'x') + "\ntxt;" + std::string(100000, 'e') + "\n");
    EXPECT_TRUE(lookUp("a.txt"));
    EXPECT_EQ(session.editorCmd.size(), 100000u);
}

}  // namespace
}  // namespace trelvo
