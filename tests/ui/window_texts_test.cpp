// Texts through the window's boxes exactly as they are: no length limit, and bytes that are no
// UTF-8 back unchanged, from the settings file into the boxes, into the run and back into the
// settings file.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <sstream>

#include "startup/start_up.h"
#include "tests/ui/window_fixture.h"

namespace trelvo {
namespace {

using testing::WindowTest;

class WindowTextsTest : public WindowTest {
  protected:
    void startWith(const std::string& settings) {
        folder.write("trelvo.ini", settings);
        std::ostringstream warnings;
        startUp(window, session, platform, splitCommandLine(platform.program.commandLine),
                warnings);
        ASSERT_EQ(warnings.str(), "");
    }
};

struct StoredText {
    const char* name;
    std::string search;
};

TEST_F(WindowTextsTest, StoredSearchTextsComeBackFromTheWindowUnchanged) {
    const StoredText cases[] = {
        {"40 000 characters", std::string(40000, 's')},
        {"40 000 two-byte characters",
         [] {
             std::string text;
             for (int i = 0; i < 40000; ++i) {
                 text += "ä";
             }
             return text;
         }()},
        {"Latin-1 bytes", "H\xe4us \xfc\xdf"},
        {"a cut UTF-8 sequence at the end", "Haus\xc3"},
        {"the private-use code point the escapes use", "\xEF\x9F\xA4"},
    };
    for (const StoredText& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string settings =
            "suchen=" + c.search + "\r\nersetzen=Hof\r\nbestätigung=1\r\nletzterpfad=/daten\r\n";
        startWith(settings);
        EXPECT_EQ(window.text(Field::Search), c.search);
        window.setText(Field::Source, "/daten/a.txt");
        shutDown(window, session, platform);
        EXPECT_EQ(folder.read("trelvo.ini"), settings) << "the settings lost characters";
    }
}

// The run counts the text as it was stored, not as a box cut it.
TEST_F(WindowTextsTest, TheLengthCheckCountsTheWholeStoredText) {
    startWith("suchen=" + std::string(40000, 's') + "\r\n");
    EXPECT_EQ(control<QLineEdit>("TextSuch")->text().size(), 40000);
    services.dialogs.expect({"Suchstring auf 1024 Bytes beschränkt!\r\nSie haben 40000 eingegeben!",
                             "Fehler!", Icon::Critical, Buttons::Ok});
    window.setText(Field::Source, folder.file("a.txt"));
    window.setText(Field::Target, folder.file("a.txt"));
    runProcedure(window, session, platform);
}

}  // namespace
}  // namespace trelvo
