/*
 * Runs the procedure on job fields that change after their first read, and checks files, boxes and
 * read counts to show that a run takes its job once. A test fills the changing fields, scripts the
 * boxes it expects and then starts the run, which also verifies those boxes. The results are
 * looked at through a second way in that leaves the counters alone, so the counts belong to the
 * run itself. The parameterized part repeats the count for runs that end early.
 */
#include "core/run_job.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "core/run_procedure.h"
#include "tests/core/run_procedure_fixture.h"

namespace trelvo {
namespace {

// Fields that count how often each is read, and that show another text from the second read on,
// as if the user had typed while the run was under way: a run that reads a field again works
// from a name or a text that was never its job.
class ChangingJobFields : public MemoryJobFields {
  public:
    // The count goes up before it is tested, so the first read gives "Haus" and the second
    // "Haus.anders". The base class supplies the stored text, which stays unchanged.
    std::string text(Field field) const override {
        const int reads = ++reads_[static_cast<std::size_t>(field)];
        const std::string shown = MemoryJobFields::text(field);
        return reads == 1 ? shown : shown + ".anders";
    }
    // Counted but returned unchanged: a second read shows in the counter and not in the behaviour
    // of the run.
    int confirmation() const override {
        ++confirmationReads_;
        return MemoryJobFields::confirmation();
    }

    // What the window shows now, read without counting.
    std::string shown(Field field) const { return MemoryJobFields::text(field); }
    const std::array<int, 7>& reads() const { return reads_; }
    int confirmationReads() const { return confirmationReads_; }

  private:
    // Indexed by the numeric value of Field, in the same order as kJobReadOnce. A Field value
    // above 6 would write past the end. Mutable, because reading a field is const.
    mutable std::array<int, 7> reads_{};
    mutable int confirmationReads_ = 0;
};

class RunJobTest : public RunProcedureTest {
  protected:
    // The base fixture puts these texts into its own fields, which the runs here do not use.
    RunJobTest() {
        changing.setText(Field::Search, "Haus");
        changing.setText(Field::Replace, "Hof");
    }
    void useChangingSource(bool inPlace) {
        folder.write("a.txt", "Haus und Haus");
        changing.setText(Field::Source, source());
        changing.setText(Field::Target, inPlace ? source() : folder.file("b.txt"));
    }
    // Stands in for run() of the fixture, which is bound to the other fields, and likewise
    // verifies the boxes after the run.
    RunResult runOnChangingFields() {
        const RunResult result = runProcedure(changing, session, platform);
        dialogs.verify();
        return result;
    }

    ChangingJobFields changing;
};

// Source, target, search, replace: read once each; the status and the times only written.
constexpr std::array<int, 7> kJobReadOnce{1, 1, 1, 1, 0, 0, 0};

TEST_F(RunJobTest, WindowRunInPlaceWorksFromTheFieldsAsTheyWereAtTheStart) {
    useChangingSource(true);
    expect(kResultHausHof);
    expect(kOverwriteYes);
    EXPECT_EQ(runOnChangingFields().outcome, RunOutcome::Completed);
    EXPECT_EQ(folder.read("a.txt"), "Hof und Hof");
    EXPECT_EQ(folder.listing(), "a.txt trelvo.log") << "no file under a changed name";
    EXPECT_EQ(logLines(), std::vector<std::string>{kRecordHausHof2});
    EXPECT_EQ(changing.shown(Field::Target), source());
    EXPECT_EQ(changing.shown(Field::StartTime), "14:03:05");
    EXPECT_EQ(changing.shown(Field::EndTime), "14:03:05");
    EXPECT_EQ(changing.shown(Field::Status), "Fertig");
    EXPECT_EQ(changing.reads(), kJobReadOnce);
    EXPECT_EQ(changing.confirmationReads(), 1);
}

// Had the target been read twice, the result would have gone to "b.txt.anders", and the listing
// would show it.
TEST_F(RunJobTest, SeparateTargetIsTheOneTheFieldNamedAtTheStart) {
    commandLineMode();
    useChangingSource(false);
    EXPECT_EQ(runOnChangingFields().outcome, RunOutcome::Completed);
    EXPECT_EQ(folder.read("b.txt"), "Hof und Hof");
    EXPECT_EQ(folder.read("a.txt"), "Haus und Haus");
    EXPECT_EQ(folder.listing(), "a.txt b.txt trelvo.log");
    EXPECT_EQ(changing.reads(), kJobReadOnce);
}

// Every way a run ends reads its job once and never reads back what it showed.
struct EarlyEndCase {
    const char* name;
    std::string search;
    bool sourceExists;
    std::vector<ExpectedBox> boxes;
    RunOutcome outcome;
};

void PrintTo(const EarlyEndCase& c, std::ostream* out) {
    *out << c.name;
}

class EarlyEnds : public RunJobTest, public ::testing::WithParamInterface<EarlyEndCase> {};

TEST_P(EarlyEnds, ReadTheJobOnce) {
    const EarlyEndCase& c = GetParam();
    if (c.sourceExists) {
        useChangingSource(true);
    } else {
        // The names are set but no file is written, so the run fails on the missing file and not
        // on an empty name.
        changing.setText(Field::Source, source());
        changing.setText(Field::Target, source());
    }
    // Replaces the "Haus" of the constructor. Setting a field is not a read and leaves the counts
    // at zero.
    changing.setText(Field::Search, c.search);
    if (c.outcome == RunOutcome::Aborted) {
        keys.pressedOnPoll = [](int poll) { return poll == 1; };
    }
    for (const ExpectedBox& box : c.boxes) {
        dialogs.expect(box);
    }
    EXPECT_EQ(runOnChangingFields().outcome, c.outcome);
    EXPECT_EQ(changing.reads(), kJobReadOnce);
    if (c.outcome == RunOutcome::Aborted) {
        EXPECT_EQ(changing.shown(Field::Target), source()) << "the source as it was read";
        EXPECT_EQ(folder.listing(), "a.txt");
    }
}

// The first search text has 4 + 1021 = 1025 bytes, one more than the limit.
INSTANTIATE_TEST_SUITE_P(
    Run, EarlyEnds,
    ::testing::Values(
        EarlyEndCase{"SearchTooLong",
                     "Haus" + std::string(1021, 'x'),
                     true,
                     {{"Suchstring auf 1024 Bytes beschränkt!\r\nSie haben 1025 eingegeben!",
                       "Fehler!", Icon::Critical, Buttons::Ok, Answer::Ok}},
                     RunOutcome::SearchTooLong},
        EarlyEndCase{"SourceNotFound", "Haus", false, {kNotFoundBox}, RunOutcome::SourceNotFound},
        EarlyEndCase{
            "Aborted",
            "Haus",
            true,
            {{"Suchvorgang abbrechen?", "Abbruch", Icon::Exclamation, Buttons::YesNo, Answer::Yes}},
            RunOutcome::Aborted}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trelvo
