/*
 * Exercises the run procedure from the filled fields to the files, the log record, the boxes and
 * the fields it leaves behind. A test writes the source, sets the fields, scripts the boxes in the
 * order they should appear, injects a fault or a key press where needed, and then runs. The
 * session and the folder last for the whole test, so a second run in the same test sees the log
 * and the field contents of the first. Tests that need another code page or clock build their own
 * platform and call the procedure directly.
 */
#include "core/run_procedure.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "core/run_messages.h"
#include "tests/core/run_procedure_fixture.h"

namespace trelvo {
namespace {

// No box is scripted, and run() verifies the dialogs afterwards, which is how the silence is
// checked.
TEST_F(RunProcedureTest, CommandLineRunReplacesTheSourceSilently) {
    commandLineMode();
    useSource("Haus und Haus");
    EXPECT_EQ(run(), RunOutcome::Completed);
    EXPECT_EQ(folder.read("a.txt"), "Hof und Hof");
    EXPECT_EQ(folder.listing(), "a.txt trelvo.log");
    EXPECT_EQ(fields.text(Field::Target), source());
    EXPECT_EQ(fields.text(Field::Status), "Fertig");
    EXPECT_EQ(fields.statusToolTip(), "Fertig");
    EXPECT_EQ(logLines(), std::vector<std::string>{kRecordHausHof2});
    EXPECT_EQ(session.lastRun.search, "Haus");
    EXPECT_FALSE(fields.busyCursor());
}

// The ways a window-mode run in place can end after the engine, as one table.
struct InPlaceCase {
    const char* name;
    // 1 has the run ask before it replaces the source, 0 replaces it without the question.
    int confirmation;
    std::vector<ExpectedBox> boxes;
    const char* sourceAfter;
};

class InPlaceEnds : public RunProcedureTest, public ::testing::WithParamInterface<InPlaceCase> {};

TEST_P(InPlaceEnds, LeaveTheSourceAndTheLogAsDecided) {
    const InPlaceCase& c = GetParam();
    useSource("Haus und Haus");
    fields.setConfirmation(c.confirmation);
    // Goes through expect() of the fixture, which puts the path of the source in place of {src}.
    // The table is built before the test's folder exists and cannot hold that path itself.
    for (const auto& box : c.boxes) {
        expect(box);
    }
    EXPECT_EQ(run(), RunOutcome::Completed);
    EXPECT_EQ(folder.read("a.txt"), c.sourceAfter);
    EXPECT_EQ(folder.listing(), "a.txt trelvo.log") << "no temporary file is left";
    EXPECT_EQ(fields.text(Field::Target), source());
    EXPECT_EQ(logLines(), std::vector<std::string>{kRecordHausHof2}) << "a record after every end";
}

// The record counts what the engine replaced and not what was kept: after a No the source still
// reads "Haus und Haus", yet the log says 2 replacements.
INSTANTIATE_TEST_SUITE_P(
    Window, InPlaceEnds,
    ::testing::Values(
        InPlaceCase{"ConfirmedYes", 1, {kResultHausHof, kOverwriteYes}, "Hof und Hof"},
        InPlaceCase{"ConfirmedNo", 1, {kResultHausHof, kOverwriteNo}, "Haus und Haus"},
        InPlaceCase{"NotAsked", 0, {kResultHausHof}, "Hof und Hof"}),
    [](const auto& info) { return info.param.name; });

TEST_F(RunProcedureTest, SeparateTargetGetsTheResultAndTheSourceStays) {
    useSource("Haus und Haus", false);
    // Longer than the result on purpose: were the old file overwritten without being cut, its tail
    // would follow "Hof und Hof".
    folder.write("b.txt", "an older and much longer content of the target");
    expect(kResultHausHof);
    EXPECT_EQ(run(), RunOutcome::Completed);
    EXPECT_EQ(folder.read("a.txt"), "Haus und Haus");
    EXPECT_EQ(folder.read("b.txt"), "Hof und Hof");
    EXPECT_EQ(fields.text(Field::Target), folder.file("b.txt"));
}

TEST_F(RunProcedureTest, TargetNamedLikeATemporaryFileIsAnOrdinaryTarget) {
    useSource("Haus und Haus", false);
    // The name has the form of the run's own temporary name for this source, but here the user
    // chose it, so the file has to remain after the run.
    fields.setText(Field::Target, source() + ".tmp");
    expect(kResultHausHof);
    EXPECT_EQ(run(), RunOutcome::Completed);
    EXPECT_EQ(folder.read("a.txt"), "Haus und Haus");
    EXPECT_EQ(folder.read("a.txt.tmp"), "Hof und Hof");
}

// A search without a hit is a completed run: the target becomes a plain copy of the source, and
// the record says 0 replacements.
TEST_F(RunProcedureTest, NothingFoundStillWritesTheTargetAndARecord) {
    useSource("Garten", false);
    expect({"\"Haus\" wurde nicht gefunden.", "...uuups...", Icon::Information, Buttons::Ok});
    EXPECT_EQ(run(), RunOutcome::Completed);
    EXPECT_EQ(folder.read("b.txt"), "Garten");
    ASSERT_EQ(logLines().size(), 1u);
    EXPECT_NE(logLines()[0].find("|Haus| wurde durch |Hof| 0 mal ersetzt"), std::string::npos);
}

// Equal content would not prove that the file was left alone, since a rewritten copy reads the
// same. The test therefore compares the modification time too, and on POSIX systems the inode
// number.
TEST_F(RunProcedureTest, NothingReplacedInPlaceLeavesTheSourceFileAlone) {
    commandLineMode();
    useSource("Garten");
    const auto modifiedBefore = std::filesystem::last_write_time(source());
#ifndef _WIN32
    // The inode tells the file itself apart from a new one renamed over it, even when the two
    // times happen to be equal.
    struct stat before {};
    ASSERT_EQ(stat(source().c_str(), &before), 0);
#endif
    EXPECT_EQ(run(), RunOutcome::Completed);
    EXPECT_EQ(std::filesystem::last_write_time(source()), modifiedBefore);
#ifndef _WIN32
    struct stat after {};
    ASSERT_EQ(stat(source().c_str(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino);
#endif
    EXPECT_EQ(folder.listing(), "a.txt trelvo.log");
}

// The output of such a run is discarded in any case: it is never flushed, so a disk that would
// fail the flush cannot fail the run.
TEST_F(RunProcedureTest, NothingReplacedInPlaceNeverFlushesItsOutput) {
    commandLineMode();
    useSource("Garten");
    // The same switch makes the run with a separate target fail in the CloseFails case below, so
    // completing here shows that the flush was left out.
    files.failClose = true;
    EXPECT_EQ(run(), RunOutcome::Completed);
    EXPECT_EQ(folder.read("a.txt"), "Garten");
    EXPECT_EQ(folder.listing(), "a.txt trelvo.log");
}

// Both line ends of the source lose their CR, which makes 2 replacements. The session keeps the
// expanded search bytes, the log the sequence as the user typed it.
TEST_F(RunProcedureTest, ControlSequencesReachTheEngineExpandedAndTheLogAsTyped) {
    commandLineMode();
    useSource("eins\r\nzwei\r\n");
    fields.setText(Field::Search, "<!wCR!>");
    fields.setText(Field::Replace, "<!LiF!>");
    EXPECT_EQ(run(), RunOutcome::Completed);
    EXPECT_EQ(folder.read("a.txt"), "eins\nzwei\n");
    EXPECT_EQ(session.lastRun.search, "\r\n");
    EXPECT_NE(logLines().at(0).find("|<!wCR!>| wurde durch |<!LiF!>| 2 mal ersetzt"),
              std::string::npos);
}

TEST_F(RunProcedureTest, TheSameFileUnderAnotherNameGoesThroughTheTemporaryFile) {
    commandLineMode();
    useSource("Haus und Haus");
    // Another spelling of the path of a.txt. A plain comparison of the two strings would take it
    // for a separate target and write to the file that is being read. Afterwards the field shows
    // the source's own spelling.
    fields.setText(Field::Target, folder.file(".") + "/a.txt");
    EXPECT_EQ(run(), RunOutcome::Completed);
    EXPECT_EQ(folder.read("a.txt"), "Hof und Hof");
    EXPECT_EQ(fields.text(Field::Target), source());
}

TEST_F(RunProcedureTest, AnExistingTemporaryNameIsNeverTouched) {
    commandLineMode();
    useSource("Haus und Haus");
    // Takes the name source plus ".tmp" before the run starts, so the run has to put its output
    // under another one.
    folder.write("a.txt.tmp", "someone else's file");
    EXPECT_EQ(run(), RunOutcome::Completed);
    EXPECT_EQ(folder.read("a.txt"), "Hof und Hof");
    EXPECT_EQ(folder.read("a.txt.tmp"), "someone else's file");
    EXPECT_EQ(folder.listing(), "a.txt a.txt.tmp trelvo.log");
}

// The early ends: nothing is written, no record.
TEST_F(RunProcedureTest, SearchTextOfMoreThan1024CharactersIsRejected) {
    useSource("Haus");
    // First the limit itself: 1024 characters pass in both fields. The search finds nothing, and
    // the overwrite question comes all the same.
    fields.setText(Field::Search, std::string(1024, 'x'));
    fields.setText(Field::Replace, std::string(1024, 'y'));
    expect({"\"" + std::string(1024, 'x') + "\" wurde nicht gefunden.", "...uuups...",
            Icon::Information, Buttons::Ok});
    expect(kOverwriteYes);
    EXPECT_EQ(run(), RunOutcome::Completed) << "exactly 1024 characters are allowed";

    // "ä" takes two bytes in UTF-8, so the field holds 1026 bytes, but the message says 1025: the
    // letter counts as one.
    fields.setText(Field::Search, std::string(1024, 'x') + "ä");
    expect({"Suchstring auf 1024 Bytes beschränkt!\r\nSie haben 1025 eingegeben!", "Fehler!",
            Icon::Critical, Buttons::Ok});
    EXPECT_EQ(run(), RunOutcome::SearchTooLong);
    EXPECT_EQ(fields.text(Field::Status), "...suchen und ersetzen...");
    // The completed run above had filled in an end time, so the empty field shows that the
    // rejected run cleared it. The start time is set before the length is checked.
    EXPECT_EQ(fields.text(Field::EndTime), "");
    EXPECT_EQ(fields.text(Field::StartTime), "14:03:05");
    // The one record belongs to the first run.
    EXPECT_EQ(logLines().size(), 1u);
}

TEST_F(RunProcedureTest, ReplaceTextOfMoreThan1024CharactersIsRejected) {
    useSource("Haus");
    fields.setText(Field::Replace, std::string(1100, 'y'));
    expect({"Ersetzstring auf 1024 Bytes beschränkt!\r\nSie haben 1100 eingegeben!", "Fehler!",
            Icon::Critical, Buttons::Ok});
    EXPECT_EQ(run(), RunOutcome::ReplaceTooLong);
    // The session already holds the search text although the run stops at the replace text: the
    // search text is dealt with first.
    EXPECT_EQ(session.lastRun.search, "Haus");
    EXPECT_EQ(folder.read("a.txt"), "Haus");
    EXPECT_EQ(logLines().size(), 0u);
}

// A single-byte code page such as Windows-1252, reduced to Latin-1 for the test.
class Latin1CodePage : public CodePage {
  public:
    std::string name() const override { return "1252"; }
    // Takes well-formed UTF-8 and stops at the first character beyond U+00FF, which it hands back
    // in unencodable along with the bytes encoded so far. An empty text gives empty bytes and no
    // such character.
    EncodedText encode(const std::string& text) const override {
        EncodedText encoded;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto lead = static_cast<unsigned char>(text[i]);
            if (lead < 0x80) {
                encoded.bytes += text[i];
            } else if (lead == 0xC2 || lead == 0xC3) {
                // The lead bytes C2 and C3 cover U+0080 to U+00FF. The low two bits of the lead
                // become the top two of the result: "ä" is C3 A4, and C0 | 24 gives E4. The
                // increment steps over the second byte, which would otherwise be taken for a lead.
                encoded.bytes += static_cast<char>(((lead & 0x03) << 6) | (text[++i] & 0x3F));
            } else {
                // Two bytes hold the whole character for the "ł" used below, which is C5 82.
                encoded.unencodable = text.substr(i, 2);
                return encoded;
            }
        }
        return encoded;
    }
};

TEST_F(RunProcedureTest, TextsReachTheEngineInTheCodePageOfTheFile) {
    commandLineMode();
    // The file holds "ä" as the single byte E4, while the field holds it as two bytes of UTF-8.
    // Without the conversion the search would find nothing. The letter after each escape is no hex
    // digit and so ends it.
    useSource("K\xe4se und K\xe4se");
    fields.setText(Field::Search, "Käse");
    fields.setText(Field::Replace, "Äpfel<!Tab!>");
    Latin1CodePage latin1;
    Platform withLatin1 = services.with(files, latin1);
    // Called directly, because run() works with the platform of the fixture and its code page.
    EXPECT_EQ(runProcedure(fields, session, withLatin1).outcome, RunOutcome::Completed);
    EXPECT_EQ(folder.read("a.txt"), "\xc4pfel\t und \xc4pfel\t");
    EXPECT_EQ(session.lastRun.search, "K\xe4se");
    EXPECT_EQ(logLines().size(), 1u);
}

TEST_F(RunProcedureTest, CharacterTheCodePageLacksStopsTheRunBeforeAnyFileIsTouched) {
    // In the second pass the search text can be encoded, so the run gets as far as the replace
    // text and names that one in the message.
    for (const bool inReplace : {false, true}) {
        useSource("Haus");
        fields.setText(Field::Search, inReplace ? "Haus" : "Hałs");
        fields.setText(Field::Replace, inReplace ? "łódź" : "Hof");
        Latin1CodePage latin1;
        Platform withLatin1 = services.with(files, latin1);
        dialogs.expect({inReplace ? "Der Ersetzungstext \"łódź\" enthält das Zeichen \"ł\", das "
                                    "die Codepage 1252 nicht darstellen kann.\r\n"
                                    "Die Datei wurde nicht bearbeitet."
                                  : "Der Suchtext \"Hałs\" enthält das Zeichen \"ł\", das die "
                                    "Codepage 1252 nicht darstellen kann.\r\n"
                                    "Die Datei wurde nicht bearbeitet.",
                        "Fehler!", Icon::Critical, Buttons::Ok});
        EXPECT_EQ(runProcedure(fields, session, withLatin1).outcome, RunOutcome::TextNotInCodePage);
        // Done by run() elsewhere. Here the procedure is called directly, so the boxes of each
        // pass have to be verified by hand.
        dialogs.verify();
        EXPECT_EQ(folder.read("a.txt"), "Haus");
        EXPECT_EQ(folder.listing(), "a.txt");
        EXPECT_EQ(logLines().size(), 0u);
    }
}

// The box appears in command-line mode as well, unlike the result message. The run empties both
// file fields, so they are filled again for each name.
TEST_F(RunProcedureTest, MissingSourceEmptiesTheFileFieldsInBothModes) {
    for (const char* mode : {"0", "1"}) {
        session.commandLine.modeFlag = mode;
        // An empty name, a file that does not exist, the folder itself and a wildcard all count as
        // not found.
        for (const std::string& name :
             {std::string(""), folder.file("fehlt.txt"), folder.file(""), folder.file("*.txt")}) {
            // Gives "*.txt" a file it would match, so the refusal comes from the wildcard and not
            // from an empty folder.
            folder.write("x.txt", "x");
            fields.setText(Field::Source, name);
            fields.setText(Field::Target, name);
            expect(kNotFoundBox);
            EXPECT_EQ(run(), RunOutcome::SourceNotFound) << name;
            EXPECT_EQ(fields.text(Field::Source), "");
            EXPECT_EQ(fields.text(Field::Target), "");
            EXPECT_EQ(fields.text(Field::StartTime), "");
            EXPECT_EQ(fields.text(Field::Status), "Datei nicht gefunden!");
        }
    }
    EXPECT_EQ(folder.listing(), "x.txt");
}

// "\\?\" (a path without a length limit) and "\\.\" (a device path) begin a Windows name; their
// "?" is no wildcard, one in the rest of the name still is.
TEST_F(RunProcedureTest, WindowsPathPrefixesAreNoWildcardsInBothModes) {
    if (testing::kNativeSeparator != '\\') {
        GTEST_SKIP() << "only Windows names begin so";
    }
    program.separator = '\\';
    for (const char* mode : {"0", "1"}) {
        session.commandLine.modeFlag = mode;
        // Source and target carry different prefixes, and the second pair swaps them, so each
        // prefix is tried on both sides.
        for (const auto& [sourcePrefix, targetPrefix] :
             {std::pair{"\\\\?\\", "\\\\.\\"}, std::pair{"\\\\.\\", "\\\\?\\"}}) {
            SCOPED_TRACE(std::string("mode ") + mode + ", source " + sourcePrefix);
            useSource("Haus");
            fields.setText(Field::Source, sourcePrefix + source());
            fields.setText(Field::Target, targetPrefix + folder.file("b.txt"));
            // Mode "0" is the window mode, where the result is shown in a box. In mode "1" the run
            // stays silent and a scripted box would be left over.
            if (std::string(mode) == "0") {
                dialogs.expect({"", "fertig...", Icon::Information, Buttons::Ok, Answer::Ok, true});
            }
            EXPECT_EQ(run(), RunOutcome::Completed);
            EXPECT_EQ(folder.read("b.txt"), "Hof");

            // The run above wrote to b.txt and left "Haus" in the source, so the run in place
            // still has something to replace.
            fields.setText(Field::Source, sourcePrefix + source());
            fields.setText(Field::Target, sourcePrefix + source());
            if (std::string(mode) == "0") {
                dialogs.expect({"", "fertig...", Icon::Information, Buttons::Ok, Answer::Ok, true});
                dialogs.expect({"", "Warnung", Icon::None, Buttons::YesNo, Answer::Yes, true});
            }
            EXPECT_EQ(run(), RunOutcome::Completed) << "in place";
            EXPECT_EQ(folder.read("a.txt"), "Hof");
        }
        // a1.txt fits both patterns, so a wildcard behind the prefix is refused even though a
        // matching file exists.
        for (const std::string& name : {folder.file("a?.txt"), folder.file("*.txt")}) {
            folder.write("a1.txt", "Haus");
            fields.setText(Field::Source, "\\\\?\\" + name);
            fields.setText(Field::Target, "\\\\?\\" + name);
            expect(kNotFoundBox);
            EXPECT_EQ(run(), RunOutcome::SourceNotFound) << name;
        }
    }
}

TEST_F(RunProcedureTest, LargeSourceIsQuestionedOnlyInWindowModeAndOnlyAbove2MiB) {
    const ExpectedBox question{
        "Die Suche könnte länger dauern, da die Quelldatei länger als 2 Mb ist!\rwollen Sie "
        "trotzem weitermachen?",
        "grosse Datei!", Icon::Information, Buttons::YesNo, Answer::No};
    // 2 * 1024 * 1024 = 2097152 bytes is still within the limit and brings no question. One byte
    // more does.
    useSource(std::string(2097152, 'x'));
    expect({"\"Haus\" wurde nicht gefunden.", "...uuups...", Icon::Information, Buttons::Ok});
    expect(kOverwriteYes);
    EXPECT_EQ(run(), RunOutcome::Completed);

    useSource(std::string(2097153, 'x'));
    expect(question);
    EXPECT_EQ(run(), RunOutcome::LargeSourceDeclined);
    // After a No the field is left showing the temporary name, though the listing below has no
    // such file. The log in that listing comes from the first run.
    EXPECT_EQ(fields.text(Field::Target), source() + ".tmp");
    EXPECT_EQ(fields.text(Field::Status), "...suchen und ersetzen...");
    EXPECT_EQ(folder.listing(), "a.txt trelvo.log");

    // The same size as in the declined run, now without a scripted box: the question is not put in
    // this mode.
    commandLineMode();
    useSource(std::string(2097153, 'x'));
    EXPECT_EQ(run(), RunOutcome::Completed);
}

TEST_F(RunProcedureTest, AbortDiscardsTheTemporaryFileAndWritesNoRecord) {
    useSource("Haus und Haus");
    // Pressed at the first poll and at no other, so the abort question comes up once.
    keys.pressedOnPoll = [](int poll) { return poll == 1; };
    expect({"Suchvorgang abbrechen?", "Abbruch", Icon::Exclamation, Buttons::YesNo, Answer::Yes});
    // Differs from the 14:03:05 that the other tests see, so the end time checked below must have
    // been read from the clock for the aborted run.
    clock.set("22.12.2024", "00:00:01");
    EXPECT_EQ(run(), RunOutcome::Aborted);
    EXPECT_EQ(folder.read("a.txt"), "Haus und Haus");
    EXPECT_EQ(folder.listing(), "a.txt");
    EXPECT_EQ(fields.text(Field::Status), "Vorgang abgebrochen");
    EXPECT_EQ(fields.text(Field::Target), source());
    EXPECT_EQ(fields.text(Field::EndTime), "00:00:01");
    EXPECT_FALSE(fields.busyCursor());
}

// The output made up to the abort is dropped without reaching b.txt, so the old target survives.
TEST_F(RunProcedureTest, AbortKeepsAnExistingTargetAsItWas) {
    useSource("Haus und Haus", false);
    folder.write("b.txt", "alter Inhalt");
    keys.pressedOnPoll = [](int poll) { return poll == 1; };
    expect({"Suchvorgang abbrechen?", "Abbruch", Icon::Exclamation, Buttons::YesNo, Answer::Yes});
    EXPECT_EQ(run(), RunOutcome::Aborted);
    EXPECT_EQ(folder.read("b.txt"), "alter Inhalt");
    EXPECT_EQ(folder.listing(), "a.txt b.txt");
    // The target field keeps the user's target: with the source there, the next press of the
    // button would replace the source instead.
    EXPECT_EQ(fields.text(Field::Target), folder.file("b.txt"));
}

// The abort question is asked in command-line mode too. After a No the engine carries on and still
// replaces both words.
TEST_F(RunProcedureTest, AbortAnsweredNoChangesNothing) {
    commandLineMode();
    useSource("Haus und Haus");
    keys.pressedOnPoll = [](int poll) { return poll == 1; };
    expect({"Suchvorgang abbrechen?", "Abbruch", Icon::Exclamation, Buttons::YesNo, Answer::No});
    EXPECT_EQ(run(), RunOutcome::Completed);
    EXPECT_EQ(folder.read("a.txt"), "Hof und Hof");
}

// Every failing file operation: the user is told which file and why, the source keeps its old
// bytes, nothing half-written stays behind, and no run record claims success.
struct FaultCase {
    const char* name;
    bool inPlace;
    std::function<void(testing::FaultyFileSystem&)> inject;
    // Just the beginning is fixed, because the rest of the text depends on the file and on the
    // cause.
    const char* messageStart;
};

class FileFaults : public RunProcedureTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FileFaults, AreReportedAndLoseNothing) {
    const FaultCase& c = GetParam();
    commandLineMode();
    useSource("Haus und Haus", c.inPlace);
    c.inject(files);
    // The text differs from case to case, so the box is scripted with an empty one, and the text
    // really shown is examined after the run.
    dialogs.expect({"", "Fehler", Icon::Critical, Buttons::Ok, Answer::Ok, true});
    EXPECT_EQ(run(), RunOutcome::Failed);
    // Has to stop the test on failure, since the next line takes the first element.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const ExpectedBox& box = dialogs.shown()[0];
    EXPECT_EQ(box.title, "Fehler");
    EXPECT_EQ(static_cast<int>(box.icon), static_cast<int>(Icon::Critical));
    // Searching backwards from position 0 can match at the very start and nowhere else, so a
    // result of 0 means that the text begins with messageStart.
    EXPECT_EQ(box.text.rfind(c.messageStart, 0), 0u) << box.text;
    EXPECT_NE(box.text.find("Die Quelldatei ist unverändert."), std::string::npos);
    EXPECT_EQ(folder.read("a.txt"), "Haus und Haus");
    EXPECT_EQ(folder.listing(), "a.txt") << "no partial target, no temporary, no record";
    EXPECT_EQ(fields.text(Field::Status), "Vorgang fehlgeschlagen");
    EXPECT_EQ(fields.text(Field::Target), c.inPlace ? source() : folder.file("b.txt"));
    EXPECT_FALSE(fields.busyCursor());
}

// The limits fall inside the data: reading stops after 5 of the 13 source bytes, writing after 3
// of the 11 bytes of "Hof und Hof". The same failed creation is reported as the temporary file in
// place and as the plain file for a separate target.
INSTANTIATE_TEST_SUITE_P(
    Run, FileFaults,
    ::testing::Values(
        FaultCase{"SourceUnreadable", true, [](auto& f) { f.failOpenInput = true; }, "Die Datei"},
        FaultCase{"TargetNotCreatable", false, [](auto& f) { f.failCreateOutput = true; },
                  "Die Datei"},
        FaultCase{"TemporaryNotCreatable", true, [](auto& f) { f.failCreateOutput = true; },
                  "Die temporäre Datei"},
        FaultCase{"ReadFailsPartWay", true, [](auto& f) { f.failReadAfterBytes = 5; },
                  "Fehler beim Lesen"},
        FaultCase{"DiskFullInPlace", true, [](auto& f) { f.failWriteAfterBytes = 3; },
                  "Fehler beim Schreiben"},
        FaultCase{"DiskFullTarget", false, [](auto& f) { f.failWriteAfterBytes = 3; },
                  "Fehler beim Schreiben"},
        FaultCase{"CloseFails", false, [](auto& f) { f.failClose = true; },
                  "Fehler beim Schließen"},
        FaultCase{"RenameFails", true, [](auto& f) { f.failCommit = true; }, "Die Datei"},
        // A memory limit that the run's buffers do not fit into, with the output begun.
        FaultCase{"MemoryRunsOutInPlace", true,
                  [](auto& f) { f.afterRead = [] { throw std::bad_alloc(); }; },
                  "Nicht genug Arbeitsspeicher, um \""},
        FaultCase{"MemoryRunsOutForATarget", false,
                  [](auto& f) { f.afterRead = [] { throw std::bad_alloc(); }; },
                  "Nicht genug Arbeitsspeicher, um \""}),
    [](const auto& info) { return info.param.name; });

// The log is written after the result is in place, so a failure there leaves the run completed.
// The box is an exclamation and not the critical one of a failed run.
TEST_F(RunProcedureTest, UnwritableLogIsReportedAndUndoesNothing) {
    commandLineMode();
    useSource("Haus und Haus");
    files.failAppend = true;
    dialogs.expect({"", "Fehler", Icon::Exclamation, Buttons::Ok, Answer::Ok, true});
    EXPECT_EQ(run(), RunOutcome::Completed);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_NE(dialogs.shown()[0].text.find("Der Lauf wurde nicht protokolliert."),
              std::string::npos);
    EXPECT_EQ(folder.read("a.txt"), "Hof und Hof");
    EXPECT_EQ(fields.text(Field::Status), "Fertig");
}

TEST_F(RunProcedureTest, YieldsRepaintAndPauseOnlyWhileTheWindowIsShown) {
    fields.setText(Field::Search, "a");
    fields.setText(Field::Replace, "b");
    // Every byte is a hit, so the number of replacements equals the length, and the second repaint
    // falls on the very last one.
    useSource(std::string(21202, 'a'), false);
    expect({"", "fertig...", Icon::Information, Buttons::Ok, Answer::Ok, true});
    EXPECT_EQ(run(), RunOutcome::Completed);
    EXPECT_EQ(fields.windowRepaints(), 2) << "at 1202 and 21202 replacements";
    EXPECT_EQ(sleeper.slept, 10);

    commandLineMode();
    useSource(std::string(21202, 'a'), false);
    EXPECT_EQ(run(), RunOutcome::Completed);
    // The counter runs on over both runs, 2 + 2 = 4: the repaints come in command-line mode too,
    // and the pause alone depends on the mode.
    EXPECT_EQ(fields.windowRepaints(), 4);
    EXPECT_EQ(sleeper.slept, 10) << "no window, nothing to wait for";
}

TEST_F(RunProcedureTest, RunThatCrossesMidnightLogsBothDates) {
    commandLineMode();
    useSource("Haus und Haus");
    // Every run asks the clock: start time, start date, then end time, end date.
    class MidnightClock : public Clock {
      public:
        // The counter is compared before it goes up, so the first call gives the old day and every
        // later one the new. Date and time count separately, because a run asks for them in turn.
        // An additional question before the end of the run would shift the values.
        std::string date() override { return dates_++ == 0 ? "21.12.2024" : "22.12.2024"; }
        std::string time() override { return times_++ == 0 ? "23:59:59" : "00:00:02"; }

      private:
        int dates_ = 0;
        int times_ = 0;
    } midnight;
    // Spelled out in full because the clock is replaced here, while the other parts are those of
    // the fixture.
    Platform atMidnight{dialogs,
                        files,
                        midnight,
                        keys,
                        sleeper,
                        program,
                        services.fileDialog,
                        services.programs,
                        services.codePage,
                        services.interruption};
    EXPECT_EQ(runProcedure(fields, session, atMidnight).outcome, RunOutcome::Completed);
    // 41 characters are two stamps of 19, each a date of 10, a space and a time of 8, with the 3
    // of " - " between them.
    EXPECT_EQ(logLines().at(0).substr(0, 41), "21.12.2024 23:59:59 - 22.12.2024 00:00:02");
}

}  // namespace
}  // namespace trelvo
