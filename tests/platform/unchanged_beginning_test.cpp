// An output made from a regular source writes nothing while the run hands over the source's own
// bytes, and copies that beginning from the source when the first change comes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>

#include "platform/posix/file_system/posix_file_system.h"
#include "platform/posix/file_system/range_copy.h"
#include "platform/posix/unique_fd.h"
#include "tests/support/temp_folder.h"

namespace trelvo {
namespace {

using testing::TempFolder;

constexpr std::size_t kBlock = 256 * 1024;

// Bytes that tell every offset from its neighbours, so that a piece copied to the wrong place
// shows.
std::string numberedBytes(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    }
    return bytes;
}

struct stat statusOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status;
}

// What the replace engine does to its target: the source's bytes in pieces, the first change
// told before the bytes at it, and the pieces gathered before it handed over only afterwards.
// Returns the bytes the output must hold in the end. `change` is where "NEU" takes the place of
// three bytes; npos for a run without a change.
std::string handOver(OutputFile& output, const std::string& source, std::size_t change,
                     const std::string& temporary) {
    const std::size_t unchanged = std::min(change, source.size());
    const std::size_t piece = 100 * 1000;
    std::size_t given = 0;
    while (unchanged - given > piece) {
        const ByteSpan span{source.data() + given, piece};
        output.writeSpans(&span, 1);
        given += piece;
    }
    EXPECT_EQ(statusOf(temporary).st_size, 0) << "nothing is written before the first change";
    if (change == std::string::npos) {
        output.write(source.data() + given, source.size() - given);
        return source;
    }
    output.firstChangeAt(change);
    const std::string replacement = "NEU";
    const std::string rest = source.substr(std::min(change + 3, source.size()));
    const ByteSpan spans[] = {{source.data() + given, unchanged - given},
                              {replacement.data(), replacement.size()},
                              {rest.data(), rest.size()}};
    output.writeSpans(spans, 3);
    return source.substr(0, unchanged) + replacement + rest;
}

struct ChangeCase {
    const char* name;
    std::size_t size;
    std::size_t change;
};

const ChangeCase kChanges[] = {
    {"change at the first byte", 1000, 0},
    {"change in the first piece", 1000, 500},
    {"change at the end of a block", 3 * kBlock, kBlock - 1},
    {"change late in a large file", 5 * kBlock + 77, 5 * kBlock + 10},
    {"change at the last bytes", 2 * kBlock + 3, 2 * kBlock},
    {"no change", 3 * kBlock + 5, std::string::npos},
};

class UnchangedBeginning : public ::testing::Test {
  protected:
    UnchangedBeginning() : sourcePath(folder.file("quelle.txt")) {}

    PosixFileSystem files;
    TempFolder folder;
    std::string sourcePath;
};

TEST_F(UnchangedBeginning, InPlaceResultIsByteExactWhereverTheFirstChangeLies) {
    for (const ChangeCase& c : kChanges) {
        SCOPED_TRACE(c.name);
        const std::string bytes = numberedBytes(c.size);
        folder.write("quelle.txt", bytes);
        std::unique_ptr<ReplacedFile> source = files.openForReplacement(sourcePath);
        std::unique_ptr<OutputFile> output = source->createReplacement();
        output->takeUnchangedBytesFrom(*source);
        const std::string expected = handOver(*output, bytes, c.change, output->path());
        source.reset();  // as the run closes the source before the output
        output->close();
        output->commit();
        EXPECT_TRUE(folder.read("quelle.txt") == expected);
        EXPECT_EQ(folder.listing(), "quelle.txt");
    }
}

TEST_F(UnchangedBeginning, TargetIsByteExactWhereverTheFirstChangeLies) {
    for (const ChangeCase& c : kChanges) {
        SCOPED_TRACE(c.name);
        const std::string bytes = numberedBytes(c.size);
        folder.write("quelle.txt", bytes);
        folder.write("ziel.txt", "ein älteres, längeres Ziel, das ganz ersetzt wird");
        std::unique_ptr<InputFile> source = files.openInput(sourcePath);
        std::unique_ptr<OutputFile> output = files.createOutput(folder.file("ziel.txt"));
        output->takeUnchangedBytesFrom(*source);
        const std::string expected =
            handOver(*output, bytes, c.change, folder.file(".ziel.txt.tmp"));
        source.reset();
        output->close();
        output->commit();
        EXPECT_TRUE(folder.read("ziel.txt") == expected);
        EXPECT_TRUE(folder.read("quelle.txt") == bytes);
    }
}

TEST_F(UnchangedBeginning, InPlaceRunWithoutAChangeLeavesTheSourceAndWritesNothing) {
    const std::string bytes = numberedBytes(2 * kBlock + 9);
    folder.write("quelle.txt", bytes);
    const struct stat before = statusOf(sourcePath);
    std::unique_ptr<ReplacedFile> source = files.openForReplacement(sourcePath);
    std::unique_ptr<OutputFile> output = source->createReplacement();
    output->takeUnchangedBytesFrom(*source);
    handOver(*output, bytes, std::string::npos, output->path());
    const struct stat temporary = statusOf(output->path());
    EXPECT_EQ(temporary.st_size, 0);
    EXPECT_EQ(temporary.st_blocks, 0);
    output->discard();
    source.reset();

    const struct stat after = statusOf(sourcePath);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(folder.listing(), "quelle.txt");
    EXPECT_TRUE(folder.read("quelle.txt") == bytes);
}

// Somebody cut the source short after the run had read it: the copy cannot bring in what the
// run saw, and the message names the source, not the temporary file.
TEST_F(UnchangedBeginning, SourceCutShortBeforeTheCopyIsReportedWithItsName) {
    folder.write("quelle.txt", numberedBytes(kBlock));
    std::unique_ptr<ReplacedFile> source = files.openForReplacement(sourcePath);
    std::unique_ptr<OutputFile> output = source->createReplacement();
    output->takeUnchangedBytesFrom(*source);
    ASSERT_EQ(::truncate(sourcePath.c_str(), 100), 0);
    try {
        output->firstChangeAt(1000);
        FAIL() << "the copy should fail";
    } catch (const FileError& error) {
        EXPECT_NE(std::string(error.what()).find("\"" + sourcePath + "\""), std::string::npos)
            << error.what();
        EXPECT_NE(std::string(error.what()).find("kürzer"), std::string::npos) << error.what();
    }
    source.reset();
    EXPECT_EQ(folder.listing(), "quelle.txt") << "the failed output is discarded";
}

// ---------------------------------------------------------------------------------------------
// The copy itself, with the system's call replaced by stand-ins that refuse or fail.

int refusal = 0;        // the error number the refusing stand-in gives
std::size_t takes = 0;  // how many bytes the failing stand-in copies before it fails

ssize_t refuses(int, off_t*, int, off_t*, std::size_t, unsigned int) {
    errno = refusal;
    return -1;
}

// Copies a part through the real call, then fails as a disk might.
ssize_t failsPartWay(int from, off_t* fromOffset, int to, off_t* toOffset, std::size_t size,
                     unsigned int flags) {
    if (*fromOffset >= static_cast<off_t>(takes)) {
        errno = EIO;
        return -1;
    }
    const std::size_t piece = std::min(size, takes - static_cast<std::size_t>(*fromOffset));
    return systemRangeCopy()(from, fromOffset, to, toOffset, piece, flags);
}

ssize_t endsAtOnce(int, off_t*, int, off_t*, std::size_t, unsigned int) {
    return 0;
}

class RangeCopy : public ::testing::Test {
  protected:
    RangeCopy() : bytes(numberedBytes(3 * kBlock + 123)) {
        folder.write("quelle", bytes);
        from = UniqueFd(::open(folder.file("quelle").c_str(), O_RDONLY | O_CLOEXEC));
        to = UniqueFd(::open(folder.file("kopie").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    }

    // Copies `size` bytes after a first write of "vorne", as the output's writes go on behind
    // the copy; the source's own offset must stay where the run's reads left it.
    RangeCopyResult copy(std::size_t size, SystemCopy systemCopy) {
        EXPECT_EQ(::lseek(from.get(), 4321, SEEK_SET), 4321);
        char scratch[1000];
        const RangeCopyResult result =
            copyBeginning(from.get(), to.get(), size, scratch, sizeof scratch, systemCopy);
        EXPECT_EQ(::lseek(from.get(), 0, SEEK_CUR), 4321);
        EXPECT_EQ(::write(to.get(), "hinten", 6), 6);
        return result;
    }

    TempFolder folder;
    std::string bytes;
    UniqueFd from;
    UniqueFd to;
};

TEST_F(RangeCopy, EveryWayOfCopyingGivesTheSameBytes) {
    struct Case {
        const char* name;
        SystemCopy systemCopy;
        int refusal;
        std::size_t takes;
    };
    const Case cases[] = {
        {"the system's copy", systemRangeCopy(), 0, 0},
        {"no such call", nullptr, 0, 0},
        {"another file system", refuses, EXDEV, 0},
        {"a system without the call", refuses, ENOSYS, 0},
        {"a file the call refuses", refuses, EINVAL, 0},
        {"not supported", refuses, EOPNOTSUPP, 0},
        {"fails part way", failsPartWay, 0, kBlock + 5},
        {"ends at once", endsAtOnce, 0, 0},
    };
    const std::size_t size = 2 * kBlock + 17;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        refusal = c.refusal;
        takes = c.takes;
        ASSERT_EQ(::ftruncate(to.get(), 0), 0);
        ASSERT_EQ(::lseek(to.get(), 0, SEEK_SET), 0);
        const RangeCopyResult result = copy(size, c.systemCopy);
        EXPECT_EQ(result.error, 0);
        EXPECT_FALSE(result.sourceEnded);
        EXPECT_TRUE(folder.read("kopie") == bytes.substr(0, size) + "hinten");
    }
}

TEST_F(RangeCopy, SourceShorterThanTheBeginningIsTold) {
    for (SystemCopy systemCopy : {systemRangeCopy(), static_cast<SystemCopy>(nullptr)}) {
        ASSERT_EQ(::ftruncate(to.get(), 0), 0);
        ASSERT_EQ(::lseek(to.get(), 0, SEEK_SET), 0);
        const RangeCopyResult result = copy(bytes.size() + 10, systemCopy);
        EXPECT_TRUE(result.sourceEnded);
        EXPECT_TRUE(result.inReading);
    }
}

TEST_F(RangeCopy, FullDiskIsAFailureOfWriting) {
    UniqueFd full(::open("/dev/full", O_WRONLY | O_CLOEXEC));
    if (!full.isOpen()) {
        GTEST_SKIP() << "this machine has no /dev/full";
    }
    char scratch[1000];
    for (SystemCopy systemCopy : {systemRangeCopy(), static_cast<SystemCopy>(nullptr)}) {
        const RangeCopyResult result =
            copyBeginning(from.get(), full.get(), 5000, scratch, sizeof scratch, systemCopy);
        EXPECT_EQ(result.error, ENOSPC);
        EXPECT_FALSE(result.inReading);
    }
}

}  // namespace
}  // namespace trelvo
