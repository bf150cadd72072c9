/*
 * Checks what is stored when the code page lacks characters that a setting contains. The
 * parameterised test asks storableFolder for a replacement folder, with short names and writable
 * folders given by the test, so Windows paths can be tried on any system. The fixture below it
 * calls shutDown on real files with a Latin-1 code page and compares two results: the bytes of the
 * settings file and the message of SettingsPartlyStored. A shut-down that stores everything throws
 * nothing, and one that cannot write the file throws a FileError instead.
 */
#include "startup/storable_settings.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/memory_job_fields.h"
#include "startup/start_up.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/latin1_code_page.h"
#include "tests/support/native_file_system.h"
#include "tests/support/scripted_services.h"
#include "tests/support/temp_folder.h"

namespace trelvo {
namespace {

// Real files, with the short names and the writable folders the test gives.
class ScriptedFolders : public testing::FaultyFileSystem {
  public:
    explicit ScriptedFolders(FileSystem& real) : FaultyFileSystem(real) {}
    // An empty result stands for "no short name". Paths are looked up as a whole, so an entry for
    // a parent says nothing about the folders below it.
    std::string shortName(const std::string& path) override {
        const auto found = shortNames.find(path);
        return found == shortNames.end() ? std::string() : found->second;
    }
    // Just the listed spelling counts: a folder listed by its short name does not take files under
    // its long one.
    bool takesNewFiles(const std::string& folder) override { return writable.contains(folder); }

    std::map<std::string, std::string> shortNames;
    std::set<std::string> writable;
};

// One call of storableFolder: the folder asked for, what the scripted file system answers, and the
// folder expected. The name becomes part of the test's name, so it must be unique and consist of
// letters, digits or underscores.
struct FolderCase {
    const char* name;
    std::string folder;
    std::map<std::string, std::string> shortNames;
    std::set<std::string> writable;
    std::string expected;
};

class StorableFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(StorableFolder, IsAFolderTheCodePageHolds) {
    // Needed for construction alone as far as short names and writable folders go: ScriptedFolders
    // answers both from its own containers.
    testing::NativeFileSystem real;
    ScriptedFolders files(real);
    files.shortNames = GetParam().shortNames;
    files.writable = GetParam().writable;
    // The separator is passed in and not taken from the system, so the backslash paths are cut
    // alike on Linux.
    EXPECT_EQ(storableFolder(GetParam().folder, '\\', testing::Latin1CodePage(), files),
              GetParam().expected);
}

// The folder's own short name is taken without being listed as writable, while a parent must take
// files. In "AParentByItsShortName" the folder has no short name; its parent C:\Łódź\Texte has
// one, C:\LD~1\Texte, which the code page holds and which is listed as writable, so it is the
// result. The climb ends at the drive or the share: "\\server" is refused even though it is
// listed, and "C:" is the last resort, even for a folder on D:.
INSTANTIATE_TEST_SUITE_P(
    Folders, StorableFolder,
    ::testing::Values(
        FolderCase{"ItsShortName",
                   "C:\\Daten\\Łódź",
                   {{"C:\\Daten\\Łódź", "C:\\Daten\\LD~1"}},
                   {},
                   "C:\\Daten\\LD~1"},
        FolderCase{"ItsParentWithoutAShortName", "C:\\Daten\\Łódź", {}, {"C:\\Daten"}, "C:\\Daten"},
        FolderCase{"ItsParentWhenTheShortNameIsNoBetter",
                   "C:\\Daten\\Łódź",
                   {{"C:\\Daten\\Łódź", "C:\\Daten\\ŁD~1"}},
                   {"C:\\Daten"},
                   "C:\\Daten"},
        FolderCase{"AParentThatTakesNoFileIsPassedOver",
                   "C:\\Daten\\Archiv\\Łódź",
                   {},
                   {"C:\\Daten"},
                   "C:\\Daten"},
        FolderCase{"AParentByItsShortName",
                   "C:\\Łódź\\Texte\\źródło",
                   {{"C:\\Łódź\\Texte", "C:\\LD~1\\Texte"}},
                   {"C:\\LD~1\\Texte"},
                   "C:\\LD~1\\Texte"},
        FolderCase{"TheDriveItself", "D:\\Łódź", {}, {"D:"}, "D:"},
        FolderCase{"CWhenNoParentTakesAFile", "D:\\Łódź\\x", {}, {}, "C:"},
        FolderCase{"TheShareIsTheLastParent",
                   "\\\\server\\freigabe\\Łódź",
                   {},
                   {"\\\\server\\freigabe"},
                   "\\\\server\\freigabe"},
        FolderCase{"AServersNameIsNoFolder", "\\\\server\\Łódź", {}, {"\\\\server"}, "C:"}),
    [](const auto& info) { return info.param.name; });

// Shut-down with a code page that lacks "Ł", "ł" and "ź", on real files.
class ShutDownWithoutCharacters : public ::testing::Test {
  protected:
    ShutDownWithoutCharacters() { services.program.folder = folder.path().string(); }

    // The message of a shut-down that stored only part of the settings; fails when it stored
    // all or nothing.
    std::string shutDownMessage() {
        try {
            shutDown(fields, session, platform);
        } catch (const SettingsPartlyStored& notice) {
            // Thrown when the file has been written with some values replaced, whereas the
            // FileError below means that no settings were stored.
            return notice.what();
        } catch (const FileError& error) {
            // ADD_FAILURE does not leave the function, so an empty message is returned and the
            // caller's comparison fails as well.
            ADD_FAILURE() << "nothing stored: " << error.what();
            return {};
        }
        ADD_FAILURE() << "every value stored";
        return {};
    }
    std::string settingsFile() const { return folder.file("trelvo.ini"); }
    // Builds the half sentence that texts and folders share, naming the first character the code
    // page lacks. It ends in "; " because the caller adds what was stored instead.
    std::string notHeld(const std::string& which, const std::string& value,
                        const std::string& character) const {
        return which + " \"" + value + "\" enthält das Zeichen \"" + character +
               "\", das die Codepage 1252 nicht darstellen kann; ";
    }

    testing::TempFolder folder;
    testing::NativeFileSystem files;
    testing::ScriptedServices services;
    testing::Latin1CodePage codePage;
    MemoryJobFields fields;
    SessionValues session;
    // Takes files and codePage, so it must be declared after them.
    Platform platform = services.with(files, codePage);
};

TEST_F(ShutDownWithoutCharacters, LosesOnlyTheValuesItCannotHoldAndSaysSoOnce) {
    // Each stored value differs from the one set below, so the file shows for each line whether it
    // was kept or replaced.
    folder.write("trelvo.ini",
                 testing::programFileBytes(
                     "suchen=alt\r\nersetzen=Dach\r\nbestätigung=1\r\nletzterpfad=x\r\n"));
    const std::string lodz = folder.path().string() + testing::kNativeSeparator + "Łódź";
    fields.setText(Field::Source, lodz + testing::kNativeSeparator + "brief.txt");
    fields.setText(Field::Search, "łaska");
    // Both "ö" and "ß" lie below U+0100, so this text is stored although the one before it is not.
    fields.setText(Field::Replace, "Größe");
    fields.setConfirmation(0);

    const std::string message = shutDownMessage();

    // The folder does not exist: no short name, and the program folder above it takes files.
    EXPECT_EQ(folder.read("trelvo.ini"),
              testing::programFileBytes("suchen=alt\r\nersetzen=Größe\r\nbestätigung=0\r\n"
                                        "letzterpfad=" +
                                        folder.path().string() + "\r\n"));
    // One message covers both losses, a line for each: the search text keeps its previous value,
    // the folder is replaced by one above it. The values that were stored are not listed.
    EXPECT_EQ(message, "Nicht alle Einstellungen konnten in der Datei \"" + settingsFile() +
                           "\" gespeichert werden:\r\n" + notHeld("Der Suchtext", "łaska", "ł") +
                           "der bisherige Wert \"alt\" bleibt gespeichert.\r\n" +
                           notHeld("Der Ordner", lodz, "Ł") + "gespeichert wurde der Ordner \"" +
                           folder.path().string() +
                           "\".\r\nDie übrigen Einstellungen wurden gespeichert.");
    EXPECT_EQ(session.lastPath, lodz) << "the session keeps the real folder";
}

// An editor saved the settings in UTF-8: they stay UTF-8, which holds every character.
TEST_F(ShutDownWithoutCharacters, AFileWithTheUtf8MarkStoresEveryValueWithoutAMessage) {
    // The three bytes are the UTF-8 byte order mark. The last escape ends at "s" because that is
    // no hexadecimal digit; a text beginning with a to f would be read as part of it.
    folder.write("trelvo.ini", "\xEF\xBB\xBFsuchen=alt\r\nersetzen=Dach\r\n");
    const std::string lodz = folder.path().string() + testing::kNativeSeparator + "Łódź";
    fields.setText(Field::Source, lodz + testing::kNativeSeparator + "brief.txt");
    fields.setText(Field::Search, "łaska");
    fields.setText(Field::Replace, "źle");

    // Called directly and not through shutDownMessage: an exception of either kind fails the test.
    shutDown(fields, session, platform);

    // Compared with plain UTF-8 and not through programFileBytes, as the file must keep its
    // encoding on Windows too. The two keys it lacked are added.
    EXPECT_EQ(folder.read("trelvo.ini"),
              "\xEF\xBB\xBFsuchen=łaska\r\nersetzen=źle\r\n"
              "bestätigung=1\r\nletzterpfad=" +
                  lodz + "\r\n");
}

TEST_F(ShutDownWithoutCharacters, ATextWithoutAStoredValueGetsTheDefault) {
    // No settings file exists yet, so there is no earlier value to keep. The source stays empty,
    // which gives the folder "C:".
    fields.setText(Field::Search, "Haus");
    fields.setText(Field::Replace, "źle");

    const std::string message = shutDownMessage();

    EXPECT_EQ(folder.read("trelvo.ini"),
              testing::programFileBytes(
                  "suchen=Haus\r\nersetzen=\r\nbestätigung=1\r\nletzterpfad=C:\r\n"));
    EXPECT_NE(message.find(notHeld("Der Ersetzungstext", "źle", "ź") +
                           "gespeichert wurde der Vorgabewert \"\"."),
              std::string::npos)
        << message;
}

// The callers add that nothing was stored: a message about single values would contradict it.
TEST_F(ShutDownWithoutCharacters, ASettingsFileThatCannotBeWrittenIsNoPartialStore) {
    services.program.folder = folder.file("fehlt");
    // Sets up both troubles at once, a text the code page lacks and a file that cannot be written:
    // the second must decide which exception is thrown.
    fields.setText(Field::Search, "łaska");
    try {
        shutDown(fields, session, platform);
        ADD_FAILURE() << "a settings file in a missing folder was written";
    } catch (const SettingsPartlyStored& notice) {
        ADD_FAILURE() << notice.what();
    } catch (const FileError& error) {
        EXPECT_NE(std::string(error.what()).find(folder.file("fehlt")), std::string::npos)
            << error.what();
    }
}

TEST_F(ShutDownWithoutCharacters, ValuesItHoldsAreWrittenWithoutAMessage) {
    // The folder is not created: a name the code page holds is stored as it is, without a search
    // for another folder.
    const std::string muell = folder.path().string() + testing::kNativeSeparator + "Müll";
    fields.setText(Field::Search, "Käse");
    fields.setText(Field::Source, muell + testing::kNativeSeparator + "a.txt");
    shutDown(fields, session, platform);
    EXPECT_EQ(folder.read("trelvo.ini"),
              testing::programFileBytes("suchen=Käse\r\nersetzen=\r\nbestätigung=1\r\n"
                                        "letzterpfad=" +
                                        muell + "\r\n"));
}

}  // namespace
}  // namespace trelvo
