#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/posix/file_system/posix_file_error_messages.h"
#include "platform/posix/posix_error_reason.h"
#include "tests/support/english_words.h"

namespace trelvo {
namespace {

bool namedByTheCLibrary(int errorNumber) {
    return std::string(std::strerror(errorNumber)).rfind("Unknown error", 0) != 0;
}

TEST(GermanErrorReason, CommonErrorsHaveAGermanText) {
    EXPECT_EQ(germanErrorReason(ENOENT), "Datei oder Verzeichnis nicht gefunden");
    EXPECT_EQ(germanErrorReason(ENOSPC), "Kein Speicherplatz auf dem Gerät");
    EXPECT_EQ(germanErrorReason(EACCES), "Keine Berechtigung");
    EXPECT_EQ(germanErrorReason(EISDIR), "Ist ein Verzeichnis");
}

TEST(GermanErrorReason, OtherErrorsKeepTheirNumber) {
    EXPECT_EQ(germanErrorReason(4000), "Unbekannter Systemfehler 4000");
}

// Every number up to well past the last one the C library names (EHWPOISON, 133, on Linux):
// each named one has a German text of its own, each gap (41, 58) one that gives the number, and
// none has an English word or the C library's English description in it.
TEST(GermanErrorReason, EveryErrorNumberHasAGermanTextWithoutEnglishWords) {
    constexpr int kBeyondTheLast = 200;
    // The check would see the C library's own text, which the reason once ended with.
    ASSERT_EQ(testing::englishWordsIn(std::strerror(ENXIO)),
              (std::vector<std::string>{"No", "such", "device", "or", "address"}));
    std::set<std::string> ownTexts;
    int named = 0;
    for (int number = 1; number <= kBeyondTheLast; ++number) {
        const std::string reason = germanErrorReason(number);
        const std::string english = std::strerror(number);
        EXPECT_EQ(reason.find(english), std::string::npos) << number << ": " << reason;
        EXPECT_EQ(testing::englishWordsIn(reason), std::vector<std::string>{})
            << number << ": " << reason;
        if (namedByTheCLibrary(number)) {
            ++named;
            EXPECT_EQ(reason.find("Unbekannt"), std::string::npos) << number << ": " << english;
            EXPECT_TRUE(ownTexts.insert(reason).second)
                << number << " (" << english << ") shares its text: " << reason;
        } else {
            EXPECT_EQ(reason, "Unbekannter Systemfehler " + std::to_string(number));
        }
    }
#ifdef EHWPOISON
    EXPECT_TRUE(namedByTheCLibrary(EHWPOISON));
    EXPECT_LT(EHWPOISON, kBeyondTheLast);
#endif
    // The C library of Linux names 131 of the numbers from 1 to 133.
    EXPECT_GE(named, 131);
}

TEST(FileErrorMessage, NamesOperationFileAndReason) {
    EXPECT_STREQ(fileError(FileOperation::OpenForReading, "/x/a.txt", ENOENT).what(),
                 "Die Datei \"/x/a.txt\" kann nicht zum Lesen geöffnet werden: "
                 "Datei oder Verzeichnis nicht gefunden.");
    EXPECT_STREQ(fileError(FileOperation::Replace, "/x/a.txt", EXDEV).what(),
                 "Die Datei \"/x/a.txt\" kann nicht ersetzt werden: "
                 "Die Dateien liegen auf verschiedenen Dateisystemen.");
}

}  // namespace
}  // namespace trelvo
