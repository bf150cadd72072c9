// A disk that fills up while the result is written: a small tmpfs, a file-size limit, /dev/full.
#include <filesystem>

#include "tests/faults/fault_case.h"

namespace trelvo::testing {
namespace {

constexpr std::uint64_t kSmallDisk = 64 * 1024;
constexpr std::uint64_t kSmallFileLimit = 16 * 1024;
constexpr const char* kNoSpace = "Kein Speicherplatz auf dem Gerät";
constexpr const char* kTooLarge = "Die Datei ist zu groß";

// "Haus\n" grows from 5 to 9 bytes when Haus becomes Hausboot.
std::string houses(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += "Haus\n";
    }
    return text;
}

// Over the limit, 40 000 bytes and their 72 000-byte result do not fit the small disk together;
// under it, 12 000 and 21 600 do.
constexpr int kOver = 8000;
constexpr int kUnder = 2400;

const Texts kLonger{"Haus", "Hausboot"};

FaultCase inPlace(std::string name, int houseCount, Expected expected, bool asNobody = false) {
    expected.replaced = kLonger;
    return {std::move(name),
            [houseCount, asNobody](Workspace& workspace) {
                if (workspace.mountSmallDisk("voll", kSmallDisk)) {
                    workspace.write("voll/a.txt", houses(houseCount));
                }
                if (asNobody) {
                    workspace.runAsNobody();
                }
            },
            job("{dir}/voll/a.txt", "", "Haus", "Hausboot"), expected};
}

FaultCase toTarget(std::string name, int houseCount, std::string oldTarget, Expected expected) {
    expected.replaced = kLonger;
    expected.resultIn = "{dir}/voll/b.txt";
    return {std::move(name),
            [houseCount, oldTarget](Workspace& workspace) {
                workspace.write("a.txt", houses(houseCount));
                if (workspace.mountSmallDisk("voll", kSmallDisk) && !oldTarget.empty()) {
                    workspace.write("voll/b.txt", oldTarget);
                }
            },
            job("{dir}/a.txt", "{dir}/voll/b.txt", "Haus", "Hausboot"), expected};
}

FaultCase withFileSizeLimit(std::string name, std::uint64_t limit, std::string target,
                            Expected expected) {
    expected.replaced = kLonger;
    expected.resultIn = target;
    return {std::move(name),
            [limit](Workspace& workspace) {
                workspace.write("a.txt", houses(kOver));
                workspace.limitFileSize(limit);
            },
            job("{dir}/a.txt", target, "Haus", "Hausboot"), expected};
}

// The program's folder on a disk that is full once its files are there: the result goes
// elsewhere, only the log meets the full disk. tmpfs hands out whole pages, so an old log that
// ends on a page boundary leaves no room for any byte of the new record, and one that ends
// short of it leaves room for the record's first bytes.
std::function<void(Workspace&)> programOnAFullDisk(std::size_t oldLogSize) {
    return [oldLogSize](Workspace& workspace) {
        const auto executable = std::filesystem::file_size(TRELVO_EXECUTABLE);
        if (!workspace.mountSmallDisk("prog", executable + 256 * 1024)) {
            return;
        }
        workspace.moveProgramTo("prog");
        workspace.write("{prog}/trelvo.log", std::string(oldLogSize - 2, '#') + "\r\n");
        workspace.fillSmallDisk("prog");
    };
}

// A log that reaches the file-size limit within the new record, or is beyond it already.
std::function<void(Workspace&)> logNearTheFileSizeLimit(std::size_t oldLogSize) {
    return [oldLogSize](Workspace& workspace) {
        workspace.write("{prog}/trelvo.log", std::string(oldLogSize - 2, '#') + "\r\n");
        workspace.limitFileSize(kSmallFileLimit);
    };
}

const Expected kNotLoggedForNoSpace{
    .logged = false, .named = "{prog}/trelvo.log", .reason = kNoSpace};
const Expected kNotLoggedForTooLarge{
    .logged = false, .named = "{prog}/trelvo.log", .reason = kTooLarge};

void needsDevFull(Workspace&) {
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "this machine has no /dev/full";
    }
}

const Expected kFailsWithNoSpace{.exitStatus = 1,
                                 .destination = Holds::OldBytes,
                                 .named = "{dir}/voll/a.txt",
                                 .reason = kNoSpace};

INSTANTIATE_TEST_SUITE_P(
    FullDisk, FaultCases,
    ::testing::Values(
        inPlace("InPlaceOverTheLimit", kOver, kFailsWithNoSpace),
        inPlace("InPlaceOverTheLimitAsNobody", kOver, kFailsWithNoSpace, true),
        inPlace("InPlaceUnderTheLimit", kUnder, {}),
        toTarget("TargetOverTheLimit", kOver, "",
                 {.exitStatus = 1,
                  .destination = Holds::OldBytes,
                  .named = "{dir}/voll/b.txt",
                  .reason = kNoSpace}),
        // The result alone would fit; beside the old target, whose bytes must survive, it does
        // not.
        toTarget("ExistingTargetOverTheLimit", 4000, std::string(30000, 'a'),
                 {.exitStatus = 1,
                  .destination = Holds::OldBytes,
                  .named = "{dir}/voll/b.txt",
                  .reason = kNoSpace}),
        toTarget("TargetUnderTheLimit", kUnder, "", {}),
        toTarget("ExistingTargetUnderTheLimit", kUnder, "alt", {}),
        FaultCase{"TargetIsDevFull",
                  needsDevFull,
                  job("{dir}/a.txt", "/dev/full"),
                  {.exitStatus = 1,
                   .destination = Holds::OldBytes,
                   .resultIn = "/dev/full",
                   .named = "/dev/full",
                   .reason = kNoSpace}},
        withFileSizeLimit("FileSizeLimitInPlace", kSmallFileLimit, "",
                          {.exitStatus = 1,
                           .destination = Holds::OldBytes,
                           .named = "{dir}/a.txt",
                           .reason = kTooLarge}),
        withFileSizeLimit("FileSizeLimitToTarget", kSmallFileLimit, "{dir}/b.txt",
                          {.exitStatus = 1,
                           .destination = Holds::OldBytes,
                           .named = "{dir}/b.txt",
                           .reason = kTooLarge}),
        withFileSizeLimit("FileSizeUnderTheLimit", 1 << 20, "", {}),
        // SIGXFSZ must not end the program when the log cannot grow.
        FaultCase{"LogBeyondTheFileSizeLimit", logNearTheFileSizeLimit(kSmallFileLimit + 2),
                  job("{dir}/a.txt"), kNotLoggedForTooLarge},
        // FAULT: the append writes the record's first 40 bytes up to the limit, then fails with
        // EFBIG; the message says "Der Lauf wurde nicht protokolliert." but the log keeps a
        // record cut short without its line end, and the next record is glued onto it.
        FaultCase{"LogReachingTheFileSizeLimitWithinTheRecord",
                  logNearTheFileSizeLimit(kSmallFileLimit - 40), job("{dir}/a.txt"),
                  kNotLoggedForTooLarge},
        FaultCase{"LogOnAFullDisk", programOnAFullDisk(4096), job("{dir}/a.txt"),
                  kNotLoggedForNoSpace},
        // FAULT: the same on a full disk: the record's first 46 bytes fill the log's last page,
        // the rest fails with ENOSPC, and the cut record stays in the log.
        FaultCase{"LogOnAFullDiskWithRoomForPartOfTheRecord", programOnAFullDisk(4050),
                  job("{dir}/a.txt"), kNotLoggedForNoSpace}),
    caseName);

}  // namespace
}  // namespace trelvo::testing
