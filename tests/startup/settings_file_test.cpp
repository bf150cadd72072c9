/*
 * Checks both directions of the settings file: readSettings turns lines into values, and
 * settingsLines turns the job fields and the session into lines. The reading rules are a table of
 * line lists; writing is one test that fixes the order and the form.
 */
#include "startup/settings_file.h"

#include <gtest/gtest.h>

#include "core/memory_job_fields.h"

namespace trelvo {
namespace {

struct ReadCase {
    const char* name;
    std::vector<std::string> lines;
    // Empty braces stand for a value that no line supplied, as opposed to "", which a line gave as
    // empty.
    Settings expected;
};

class SettingsReadRules : public ::testing::TestWithParam<ReadCase> {};

TEST_P(SettingsReadRules, GiveTheseValues) {
    const Settings settings = readSettings(GetParam().lines);
    const Settings& expected = GetParam().expected;
    EXPECT_EQ(settings.search, expected.search);
    EXPECT_EQ(settings.replace, expected.replace);
    EXPECT_EQ(settings.confirmation, expected.confirmation);
    EXPECT_EQ(settings.lastPath, expected.lastPath);
}

// A key is matched at the start of a line and the one character behind it is dropped untested, so
// suchenX=a gives "=a". Later lines replace earlier ones, so the 0 in ConfirmationOtherNumbers
// comes from its second line. The binary line needs its explicit length of 10, because it begins
// with a null byte.
INSTANTIATE_TEST_SUITE_P(
    Lines, SettingsReadRules,
    ::testing::Values(
        ReadCase{"DefaultForm", defaultSettingsLines(), {"", "", 1, "c:"}},
        ReadCase{"AnyOrderAndUnknownLines",
                 {"letzterpfad=/home/anna", "# note", "ersetzen=b", "bestätigung=0", "suchen=a"},
                 {"a", "b", 0, "/home/anna"}},
        ReadCase{"BlanksBehindTheEqualsSignStay", {"suchen=  a "}, {"  a ", {}, {}, {}}},
        ReadCase{"CharacterAfterTheKeyIsNotTested", {"suchenX=a"}, {"=a", {}, {}, {}}},
        ReadCase{"LineOfTheKeyAloneGivesEmpty", {"suchen", "ersetzen="}, {"", "", {}, {}}},
        ReadCase{"LastFittingLineWins", {"suchen=a", "suchen=b"}, {"b", {}, {}, {}}},
        ReadCase{"KeysAreCaseSensitive", {"Suchen=a", "BESTÄTIGUNG=0"}, {}},
        ReadCase{"UnreadableConfirmationKeepsTheBoxTicked", {"bestätigung=ja"}, {{}, {}, 1, {}}},
        ReadCase{"ConfirmationOtherNumbers", {"bestätigung=2", "bestätigung= 00"}, {{}, {}, 0, {}}},
        ReadCase{"BinaryLinesAreIgnored", {std::string("\0\xff\xfe suchen", 10), "\xc3"}, {}}),
    [](const auto& info) { return info.param.name; });

// Values are written as they stand: <!Tab!> is not expanded and the equals sign in b=c is not
// escaped.
TEST(SettingsFile, WrittenFormHasFourLinesInFixedOrder) {
    MemoryJobFields fields;
    fields.setText(Field::Search, "<!Tab!>a");
    fields.setText(Field::Replace, "b=c");
    fields.setConfirmation(0);
    SessionValues session;
    session.lastPath = "/home/anna/Texte";
    EXPECT_EQ(settingsLines(fields, session),
              (std::vector<std::string>{"suchen=<!Tab!>a", "ersetzen=b=c", "bestätigung=0",
                                        "letzterpfad=/home/anna/Texte"}));
}

}  // namespace
}  // namespace trelvo
