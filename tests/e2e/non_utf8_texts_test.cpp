// A search text that is no UTF-8 (Latin-1 "Häus") replaces the same bytes whether or not the
// program runs with a display.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/posix/run_program.h"
#include "tests/support/posix/wait_until.h"
#include "tests/support/posix/xvfb_display.h"
#include "tests/support/temp_folder.h"

namespace trelvo {
namespace {

struct DisplayRow {
    const char* name;
    bool withDisplay;
};

void PrintTo(const DisplayRow& row, std::ostream* out) {
    *out << row.name;
}

class NonUtf8Texts : public ::testing::TestWithParam<DisplayRow> {};

TEST_P(NonUtf8Texts, ReplaceTheSameBytesInEveryMode) {
    testing::TempFolder folder;
    std::filesystem::copy_file(TRELVO_EXECUTABLE, folder.file("trelvo"));
    std::unique_ptr<testing::XvfbDisplay> display;
    if (GetParam().withDisplay) {
        display = std::make_unique<testing::XvfbDisplay>();
        if (display->name().empty()) {
            GTEST_SKIP() << "Xvfb is not installed";
        }
    }
    folder.write("f.txt", "H\xe4us Hof\nHaus H\xc3\xa4us\n");

    // In the background with a time limit: a run that waits for anything fails the test.
    testing::BackgroundProgram run(
        folder.file("trelvo"), {"-h", "1", "-q", folder.file("f.txt"), "-s", "H\xe4us", "-e", "X"},
        display ? display->name() : "");
    ASSERT_EQ(run.waitForExit(testing::kPatienceSeconds), 0) << run.standardError();

    if (!display) {
        EXPECT_EQ(run.standardError(), "");  // with a display Qt may note things of its own
    }
    EXPECT_EQ(folder.read("f.txt"), "X Hof\nHaus H\xc3\xa4us\n")
        << "one replacement, byte for byte";
    EXPECT_NE(folder.read("trelvo.log").find("|H\xe4us| wurde durch |X| 1 mal ersetzt\r\n"),
              std::string::npos)
        << folder.read("trelvo.log");
}

INSTANTIATE_TEST_SUITE_P(Modes, NonUtf8Texts,
                         ::testing::Values(DisplayRow{"WithoutADisplay", false},
                                           DisplayRow{"WithADisplay", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trelvo
