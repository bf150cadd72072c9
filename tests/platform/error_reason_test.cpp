/*
 * Checks the German wording of system errors, first the reason alone and then the whole sentence
 * built around it for a failed file operation.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "platform/posix/error_reason.h"
#include "platform/posix/file_error_messages.h"

namespace trelvo {
namespace {

TEST(GermanErrorReason, CommonErrorsHaveAGermanText) {
    EXPECT_EQ(germanErrorReason(ENOENT), "Datei oder Verzeichnis nicht gefunden");
    EXPECT_EQ(germanErrorReason(ENOSPC), "Kein Speicherplatz auf dem Gerät");
    EXPECT_EQ(germanErrorReason(EACCES), "Keine Berechtigung");
    EXPECT_EQ(germanErrorReason(EISDIR), "Ist ein Verzeichnis");
}

TEST(GermanErrorReason, OtherErrorsKeepTheirNumber) {
    const std::string reason = germanErrorReason(ECHILD);
    // Only the beginning is compared, since the text in the brackets is not fixed here.
    EXPECT_EQ(reason.rfind("Systemfehler " + std::to_string(ECHILD) + " (", 0), 0u) << reason;
}

TEST(FileErrorMessage, NamesOperationFileAndReason) {
    // The whole sentence is compared: the path stands in quotes as given, and the reason follows
    // the colon and is closed by a full stop.
    EXPECT_STREQ(fileError(FileOperation::OpenForReading, "/x/a.txt", ENOENT).what(),
                 "Die Datei \"/x/a.txt\" kann nicht zum Lesen geöffnet werden: "
                 "Datei oder Verzeichnis nicht gefunden.");
    EXPECT_STREQ(fileError(FileOperation::Replace, "/x/a.txt", EXDEV).what(),
                 "Die Datei \"/x/a.txt\" kann nicht ersetzt werden: "
                 "Die Dateien liegen auf verschiedenen Dateisystemen.");
}

}  // namespace
}  // namespace trelvo
