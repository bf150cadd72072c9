// A run interrupted from outside (a signal, the end of the session) at each moment that matters,
// and a source that another program writes during the run.
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#endif

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/run_messages.h"
#include "core/run_procedure.h"
#include "tests/core/run_procedure_fixture.h"

namespace trelvo {
namespace {

// Where the request arrives, given as what the test sets up before the run.
struct Moment {
    const char* name;
    std::function<void(RunProcedureTest&)> arrange;
};

struct InterruptionCase {
    Moment moment;
    bool inPlace;
};

void PrintTo(const InterruptionCase& c, std::ostream* out) {
    *out << c.moment.name << (c.inPlace ? " in place" : " to a separate target");
}

ExpectedBox interruptedWhileOpen(ExpectedBox box, testing::FakeInterruption& interruption) {
    box.whileOpen = [&interruption] { interruption.request(); };
    return box;
}

const ExpectedBox kAbortQuestionNo{"Suchvorgang abbrechen?", "Abbruch", Icon::Exclamation,
                                   Buttons::YesNo, Answer::No};
const ExpectedBox kLargeSourceYes{
    "", "grosse Datei!", Icon::Information, Buttons::YesNo, Answer::Yes, true};

const Moment kWhileReading{"WhileReading", [](RunProcedureTest& t) {
                               t.files.afterRead = [&t] { t.services.interruption.request(); };
                           }};
const Moment kBeforeTheRunStarts{"BeforeTheRunStarts",
                                 [](RunProcedureTest& t) { t.services.interruption.request(); }};
const Moment kLargeSourceQuestionOpen{
    "LargeSourceQuestionOpen", [](RunProcedureTest& t) {
        t.folder.write("a.txt", std::string(kLargeSourceBytes + 1, 'x') + "Haus");
        t.expect(interruptedWhileOpen(kLargeSourceYes, t.services.interruption));
    }};
const Moment kAbortQuestionOpen{
    "AbortQuestionOpen", [](RunProcedureTest& t) {
        t.keys.pressedOnPoll = [](int poll) { return poll == 1; };
        t.expect(interruptedWhileOpen(kAbortQuestionNo, t.services.interruption));
    }};
const Moment kResultMessageOpen{
    "ResultMessageOpen", [](RunProcedureTest& t) {
        t.expect(interruptedWhileOpen(kResultHausHof, t.services.interruption));
    }};
const Moment kOverwriteQuestionOpen{
    "OverwriteQuestionOpen", [](RunProcedureTest& t) {
        t.fields.setConfirmation(1);
        t.expect(kResultHausHof);
        t.expect(interruptedWhileOpen(kOverwriteYes, t.services.interruption));
    }};

class InterruptedRun : public RunProcedureTest,
                       public ::testing::WithParamInterface<InterruptionCase> {};

TEST_P(InterruptedRun, EndsAsAnAbortAndLosesNothing) {
    const InterruptionCase& c = GetParam();
    useSource("Haus und Haus", c.inPlace);
    if (!c.inPlace) {
        folder.write("b.txt", "the target's old content");
    }
    const std::string chosenTarget = fields.text(Field::Target);
    c.moment.arrange(*this);
    const std::string sourceBefore = folder.read("a.txt");
    const std::string namesBefore = folder.listing();

    EXPECT_EQ(run(), RunOutcome::Interrupted);
    EXPECT_EQ(folder.read("a.txt"), sourceBefore);
    if (!c.inPlace) {
        EXPECT_EQ(folder.read("b.txt"), "the target's old content");
    }
    EXPECT_EQ(folder.listing(), namesBefore) << "no temporary file is left, no log is written";
    EXPECT_EQ(fields.text(Field::Status), "Vorgang abgebrochen");
    EXPECT_EQ(fields.text(Field::Target), chosenTarget);
    EXPECT_FALSE(fields.busyCursor());
    EXPECT_EQ(services.interruption.runsBegun, 1);
    EXPECT_FALSE(services.interruption.watching) << "outside the run a signal has its meaning";
}

std::vector<InterruptionCase> allCases() {
    std::vector<InterruptionCase> cases;
    for (const Moment& moment : {kWhileReading, kAbortQuestionOpen, kResultMessageOpen}) {
        cases.push_back({moment, true});
        cases.push_back({moment, false});
    }
    cases.push_back({kLargeSourceQuestionOpen, true});
    cases.push_back({kOverwriteQuestionOpen, true});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Window, InterruptedRun, ::testing::ValuesIn(allCases()),
                         [](const auto& info) {
                             return std::string(info.param.moment.name) +
                                    (info.param.inPlace ? "InPlace" : "ToATarget");
                         });

TEST_F(RunProcedureTest, CommandLineRunInterruptedWhileReadingLeavesTheSource) {
    commandLineMode();
    useSource("Haus und Haus");
    kWhileReading.arrange(*this);
    EXPECT_EQ(run(), RunOutcome::Interrupted);
    EXPECT_EQ(folder.read("a.txt"), "Haus und Haus");
    EXPECT_EQ(folder.listing(), "a.txt");
}

// A request noted before the run (a signal in the moment the run begins) is honoured at the
// first poll: the run never gets as far as a result.
TEST_F(RunProcedureTest, RequestBeforeTheEngineEndsTheRunAtItsFirstPoll) {
    useSource("Haus und Haus");
    kBeforeTheRunStarts.arrange(*this);
    EXPECT_EQ(run(), RunOutcome::Interrupted);
    EXPECT_EQ(folder.listing(), "a.txt");
    EXPECT_EQ(keys.polls, 0) << "the key is not even asked";
}

// Another program writes the source while the run reads it, or while a question is open: the
// result would throw its writes away, so it is not put in place.
struct ChangeCase {
    const char* name;
    bool commandLine;
    std::function<void(RunProcedureTest&)> arrange;
    bool whileReading = false;
};

void PrintTo(const ChangeCase& c, std::ostream* out) {
    *out << c.name;
}

void appendALine(RunProcedureTest& t) {
    std::string bytes = t.folder.read("a.txt");
    t.folder.write("a.txt", bytes + "\r\nneue Zeile");
}

void appendOnceWhileReading(RunProcedureTest& t) {
    t.files.afterRead = [&t, appended = false]() mutable {
        if (!appended) {
            appended = true;
            appendALine(t);
        }
    };
}

// An editor's way: a new file under the old name. On Windows that takes ReplaceFileW, which
// puts a file in the place of one that others hold open (an in-place run holds its source for
// the whole run); a rename over an open file is refused there.
void saveAsANewFile(RunProcedureTest& t) {
    t.folder.write("a.new", "Hund und Haus");
#ifdef _WIN32
    ASSERT_TRUE(::ReplaceFileW(std::filesystem::path(t.folder.file("a.txt")).c_str(),
                               std::filesystem::path(t.folder.file("a.new")).c_str(), nullptr, 0,
                               nullptr, nullptr))
        << ::GetLastError();
#else
    std::filesystem::rename(t.folder.file("a.new"), t.folder.file("a.txt"));
#endif
}

class SourceChangedDuringTheRun : public RunProcedureTest,
                                  public ::testing::WithParamInterface<ChangeCase> {};

// Windows reads the source without write sharing: a program that writes it meanwhile is refused
// (tests/windows_platform/files_source_test.cpp, and a window run in
// tests/windows_window/window_run_interruption_test.cpp), so nothing is appended while it is read.
bool writersAreRefusedWhileTheSourceIsRead() {
#ifdef _WIN32
    return true;
#else
    return false;
#endif
}

TEST_P(SourceChangedDuringTheRun, KeepsTheOtherProgramsWritesAndSaysSo) {
    const ChangeCase& c = GetParam();
    if (c.whileReading && writersAreRefusedWhileTheSourceIsRead()) {
        GTEST_SKIP() << "nobody may write the source while it is read";
    }
    if (c.commandLine) {
        commandLineMode();
    }
    useSource("Haus und Haus");
    c.arrange(*this);
    expect({sourceChangedMessage(source()), "Fehler", Icon::Critical, Buttons::Ok, Answer::Ok});

    EXPECT_EQ(run(), RunOutcome::Failed);
    EXPECT_NE(folder.read("a.txt"), "Haus und Haus");
    EXPECT_EQ(folder.read("a.txt").find("Hof"), std::string::npos) << "the result stayed out";
    EXPECT_EQ(folder.listing(), "a.txt") << "no temporary file, no run record";
    EXPECT_EQ(fields.text(Field::Status), "Vorgang fehlgeschlagen");
    EXPECT_EQ(fields.text(Field::Target), source());
    EXPECT_FALSE(fields.busyCursor());
}

INSTANTIATE_TEST_SUITE_P(
    Writers, SourceChangedDuringTheRun,
    ::testing::Values(ChangeCase{"AppendWhileReading", true,
                                 [](RunProcedureTest& t) { appendOnceWhileReading(t); }, true},
                      ChangeCase{"SavedAnewWhileTheOverwriteQuestionIsOpen", false,
                                 [](RunProcedureTest& t) {
                                     t.fields.setConfirmation(1);
                                     t.expect(kResultHausHof);
                                     ExpectedBox overwrite = kOverwriteYes;
                                     overwrite.whileOpen = [&t] { saveAsANewFile(t); };
                                     t.expect(overwrite);
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// A separate target is a copy made from what was read; the source keeps whatever the other
// program wrote, so nothing is lost and the run completes.
TEST_F(RunProcedureTest, SourceAppendedToWhileReadingForASeparateTargetStillCompletes) {
    if (writersAreRefusedWhileTheSourceIsRead()) {
        GTEST_SKIP() << "nobody may write the source while it is read";
    }
    commandLineMode();
    useSource("Haus und Haus", false);
    appendOnceWhileReading(*this);
    EXPECT_EQ(run(), RunOutcome::Completed);
    EXPECT_TRUE(folder.read("b.txt").starts_with("Hof und Hof")) << "what was read, replaced";
    EXPECT_EQ(folder.read("a.txt"), "Haus und Haus\r\nneue Zeile");
}

}  // namespace
}  // namespace trelvo
