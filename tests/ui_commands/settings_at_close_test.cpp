#include "ui/commands/settings_at_close.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "core/memory_job_fields.h"
#include "tests/support/latin1_code_page.h"
#include "tests/support/native_file_system.h"
#include "tests/support/scripted_services.h"
#include "tests/support/temp_folder.h"

namespace trelvo {
namespace {

// Both windows close through these two; the texts are the ones the user sees.
class SettingsAtClose : public ::testing::Test {
  protected:
    SettingsAtClose() { services.program.folder = folder.path().string(); }

    // A program folder that is gone: the settings file cannot be written.
    void loseTheFolder() { services.program.folder = folder.file("fehlt"); }
    std::string settingsFile() const {
        return services.program.folder + testing::kNativeSeparator + "trelvo.ini";
    }

    testing::TempFolder folder;
    testing::ScriptedServices services;
    testing::NativeFileSystem files;
    testing::Latin1CodePage latin1;
    MemoryJobFields fields;
    SessionValues session;
};

TEST_F(SettingsAtClose, StoresTheSettingsWithoutAWord) {
    Platform platform = services.with(files);
    fields.setText(Field::Search, "Haus");
    storeSettingsAtClose(fields, session, platform);
    std::ostringstream errors;
    storeSettingsUnattended(fields, session, platform, errors);
    EXPECT_EQ(errors.str(), "");
    EXPECT_NE(folder.read("trelvo.ini").find("suchen=Haus\r\n"), std::string::npos);
}

TEST_F(SettingsAtClose, AFileThatCannotBeWrittenIsAnErrorThatSaysNothingWasStored) {
    Platform platform = services.with(files);
    loseTheFolder();
    services.dialogs.expect({"", "Fehler", Icon::Critical, Buttons::Ok, Answer::Ok, true});
    storeSettingsAtClose(fields, session, platform);
    const std::string shown = services.dialogs.shown().at(0).text;
    const std::string lastLine = "\r\nDie Einstellungen wurden nicht gespeichert.";
    ASSERT_TRUE(shown.ends_with(lastLine)) << shown;
    const std::string reason = shown.substr(0, shown.size() - lastLine.size());
    EXPECT_NE(reason.find(settingsFile()), std::string::npos) << shown;

    std::ostringstream errors;
    storeSettingsUnattended(fields, session, platform, errors);
    EXPECT_EQ(errors.str(),
              "trelvo: " + reason + "\nDie Einstellungen wurden nicht gespeichert.\n");
}

// The rest was stored: a warning that names the value, and no word of nothing being stored.
TEST_F(SettingsAtClose, AValueTheCodePageCannotHoldIsAWarning) {
    Platform platform = services.with(files, latin1);
    fields.setText(Field::Search, "łaska");
    services.dialogs.expect({"", "Warnung", Icon::Exclamation, Buttons::Ok, Answer::Ok, true});
    storeSettingsAtClose(fields, session, platform);
    const std::string shown = services.dialogs.shown().at(0).text;
    EXPECT_NE(shown.find("łaska"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("nicht gespeichert"), std::string::npos) << shown;

    // Without the file just written, so that the same value is missed for the same reason.
    std::filesystem::remove(settingsFile());
    std::ostringstream errors;
    storeSettingsUnattended(fields, session, platform, errors);
    EXPECT_EQ(errors.str(), "trelvo: " + shown + "\n");
}

}  // namespace
}  // namespace trelvo
