// A settings file that an editor saved in UTF-8, with the byte-order mark or without, is read
// as such and written back in the form it was read in; one the program wrote keeps the code
// page. The same tests on every system: on Linux the code page is UTF-8 itself.
#include <gtest/gtest.h>

#include <sstream>

#include "core/memory_job_fields.h"
#include "startup/start_up.h"
#include "tests/support/native_file_system.h"
#include "tests/support/saved_forms.h"
#include "tests/support/scripted_services.h"
#include "tests/support/temp_folder.h"

namespace trelvo {
namespace {

class SettingsEncoding : public ::testing::TestWithParam<testing::SavedForm> {
  protected:
    SettingsEncoding() { services.program.folder = folder.path().string(); }
    void start() {
        startUp(fields, session, platform, splitCommandLine(platform.program.commandLine),
                warnings);
        EXPECT_EQ(warnings.str(), "");
    }
    std::string saved(const std::string& text) const { return GetParam().bytesOf(text); }

    testing::TempFolder folder;
    testing::NativeFileSystem files;
    testing::ScriptedServices services;
    MemoryJobFields fields;
    SessionValues session;
    std::ostringstream warnings;
    Platform platform = services.with(files);
};

const std::string kStored =
    "suchen=Käse\r\nersetzen=Brötchen\r\nbestätigung=0\r\nletzterpfad=C:\r\n";

TEST_P(SettingsEncoding, EveryKeyIsReadAndTheFileIsWrittenBackInItsForm) {
    folder.write("trelvo.ini", saved(kStored));

    start();
    EXPECT_EQ(fields.text(Field::Search), "Käse") << "the first line's key, behind a mark too";
    EXPECT_EQ(fields.text(Field::Replace), "Brötchen");
    EXPECT_EQ(fields.confirmation(), 0) << "the key with its umlaut";
    EXPECT_EQ(session.lastPath, "C:");

    shutDown(fields, session, platform);
    EXPECT_EQ(folder.read("trelvo.ini"), saved(kStored));

    fields.setText(Field::Search, "Grüße");
    shutDown(fields, session, platform);
    EXPECT_EQ(folder.read("trelvo.ini"),
              saved("suchen=Grüße\r\nersetzen=Brötchen\r\nbestätigung=0\r\nletzterpfad=C:\r\n"));
}

INSTANTIATE_TEST_SUITE_P(Forms, SettingsEncoding, ::testing::ValuesIn(testing::kSavedForms),
                         testing::nameOfForm);

// Pure ASCII shows no encoding: the file is the code page's, as one the program writes.
TEST(SettingsEncodingOfAscii, IsTheCodePage) {
    testing::TempFolder folder;
    testing::NativeFileSystem files;
    testing::ScriptedServices services;
    services.program.folder = folder.path().string();
    Platform platform = services.with(files);
    MemoryJobFields fields;
    SessionValues session;
    std::ostringstream warnings;
    folder.write("trelvo.ini", "suchen=Haus\r\nersetzen=Hof\r\n");

    startUp(fields, session, platform, splitCommandLine(platform.program.commandLine), warnings);
    EXPECT_EQ(fields.text(Field::Search), "Haus");
    fields.setText(Field::Replace, "Höfe");
    shutDown(fields, session, platform);

    EXPECT_EQ(folder.read("trelvo.ini"),
              testing::programFileBytes(
                  "suchen=Haus\r\nersetzen=Höfe\r\nbestätigung=1\r\nletzterpfad=C:\r\n"));
}

}  // namespace
}  // namespace trelvo
