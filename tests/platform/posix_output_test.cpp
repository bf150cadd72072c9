/*
 * Sends bytes through PosixFileSystem::createOutput and checks what ends up on disk, using real
 * files in a temporary folder and the devices /dev/null and /dev/full. The usual path is
 * createOutput, write or writeSpans, close, then commit; a regular target keeps its old content
 * until commit, and an output dropped earlier leaves no trace. Results are read from outside, by
 * content, permission bits and folder listing, so a forgotten temporary file shows up as an extra
 * name. Errors must arrive as FileError and persist into later calls on the same output.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "platform/posix/file_system/buffered_writer.h"
#include "platform/posix/file_system/posix_file_system.h"
#include "tests/support/temp_folder.h"

namespace trelvo {
namespace {

using testing::TempFolder;

// Follows symbolic links, and the mask drops the file type from st_mode, leaving the permission,
// set-id and sticky bits.
mode_t permissionsOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

// Needs lstat: stat would follow the link and report the type of its target. A missing path gives
// false.
bool isSymbolicLink(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

std::size_t namesIn(const std::string& path) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(path)) {
        ++count;
    }
    return count;
}

// The umask can only be read by setting it, so it is 0 for a moment. No other thread may create
// files meanwhile.
mode_t umaskNow() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

void writeText(OutputFile& output, const std::string& text) {
    output.write(text.data(), text.size());
}

class PosixOutputTest : public ::testing::Test {
  protected:
    // Writes `text` to `path` through createOutput and commits it.
    void replaceWith(const std::string& path, const std::string& text) {
        const auto output = files.createOutput(path);
        writeText(*output, text);
        output->close();
        output->commit();
    }

    PosixFileSystem files;
    TempFolder folder;
};

TEST_F(PosixOutputTest, NewTargetGetsTheBytesAndTheUsualPermissions) {
    const std::string target = folder.file("out.txt");
    // The explicit length keeps the zero byte inside; built from the bare literal, the string
    // would end after "a".
    replaceWith(target, std::string("a\0b\r\n", 5));

    EXPECT_EQ(folder.read("out.txt"), std::string("a\0b\r\n", 5));
    // With a umask of 022 this is 0644. A temporary file created as 0600 and merely renamed would
    // fail here.
    EXPECT_EQ(permissionsOf(target), 0666 & ~umaskNow());
    EXPECT_EQ(folder.listing(), "out.txt");
}

TEST_F(PosixOutputTest, LongerExistingTargetHoldsOnlyTheNewBytes) {
    folder.write("out.txt", "an old and much longer content");
    // Overwriting in place without truncating would leave "newold and much longer content".
    replaceWith(folder.file("out.txt"), "new");

    EXPECT_EQ(folder.read("out.txt"), "new");
    EXPECT_EQ(folder.listing(), "out.txt");
}

TEST_F(PosixOutputTest, ExistingTargetKeepsItsPermissionBits) {
    // With a umask of 022 a new file would get 0644, which is none of these, so a match means the
    // old mode was carried over.
    for (const mode_t mode : {mode_t{0600}, mode_t{0755}, mode_t{0640}}) {
        SCOPED_TRACE(mode);
        const std::string target = folder.file("kept");
        folder.write("kept", "old");
        ASSERT_EQ(::chmod(target.c_str(), mode), 0);

        replaceWith(target, "new");

        EXPECT_EQ(permissionsOf(target), mode);
    }
}

TEST_F(PosixOutputTest, NothingChangesUnderTheNameBeforeCommit) {
    folder.write("out.txt", "old");
    const auto output = files.createOutput(folder.file("out.txt"));
    writeText(*output, "new");
    output->close();

    EXPECT_EQ(folder.read("out.txt"), "old");
    output->commit();
    EXPECT_EQ(folder.read("out.txt"), "new");
}

TEST_F(PosixOutputTest, PathIsTheTargetAsGiven) {
    const std::string target = folder.file("out.txt");
    // The name must be the caller's, not that of the temporary file behind it.
    EXPECT_EQ(files.createOutput(target)->path(), target);
}

TEST_F(PosixOutputTest, OutputThatIsNotCommittedLeavesNothingBehind) {
    {
        const auto output = files.createOutput(folder.file("new.txt"));
        writeText(*output, "lost");
        output->close();
    }
    // The output was closed but not committed, so its destruction at the end of the block has to
    // remove the temporary file.
    EXPECT_EQ(folder.listing(), "");

    folder.write("old.txt", "kept");
    {
        const auto output = files.createOutput(folder.file("old.txt"));
        writeText(*output, "lost");
        output->discard();
        // A second discard must do no harm, and neither may the destructor that follows it.
        output->discard();
    }
    EXPECT_EQ(folder.listing(), "old.txt");
    EXPECT_EQ(folder.read("old.txt"), "kept");
}

TEST_F(PosixOutputTest, WritesOfEverySizeArriveInOrder) {
    // Small writes fill the buffer, one write crosses its end, large ones go straight through.
    constexpr std::size_t kBuffer = BufferedWriter::kCapacity;
    // The first two pieces add up to exactly one buffer, and the fourth is larger than a whole
    // one. Each piece has its own letter, so a swap or a loss changes the result.
    const std::string pieces[] = {std::string(10, 'a'), std::string(kBuffer - 10, 'b'),
                                  std::string(1, 'c'),  std::string(kBuffer + 7, 'd'),
                                  std::string(3, 'e'),  std::string(kBuffer - 1, 'f'),
                                  std::string(2, 'g')};
    std::string expected;
    const auto output = files.createOutput(folder.file("big"));
    for (const std::string& piece : pieces) {
        writeText(*output, piece);
        expected += piece;
    }
    // There was no close, so commit itself has to bring out whatever still waits in the buffer.
    output->commit();

    EXPECT_EQ(folder.read("big"), expected);
}

TEST_F(PosixOutputTest, SpansAndSingleWritesArriveInOrder) {
    // A single write may wait in the buffer; the spans behind it must not overtake it.
    const std::string big(BufferedWriter::kCapacity + 3, 'B');
    // The empty span must not end the list, and the big one exceeds the buffer by three bytes.
    const ByteSpan first[] = {{"12", 2}, {"", 0}, {big.data(), big.size()}, {"3", 1}};
    const ByteSpan second[] = {{"45", 2}};
    const auto output = files.createOutput(folder.file("mixed"));
    writeText(*output, "ab");
    output->writeSpans(first, std::size(first));
    writeText(*output, "cd");
    output->writeSpans(second, std::size(second));
    writeText(*output, "e");
    output->commit();

    EXPECT_EQ(folder.read("mixed"), "ab12" + big + "3cd45e");
}

TEST_F(PosixOutputTest, SpansOfWholeAndOfOddBlocksArriveInOrder) {
    // Lists of whole blocks go straight to the file, the others through the buffer in whole
    // blocks; either way the bytes arrive in order, and the borrowed bytes are taken at once.
    constexpr std::size_t kBlock = BufferedWriter::kCapacity;
    // With K for kBlock, the file grows to K, 2K, 3K + 4095, 4K, 6K and 6K + 10 bytes: the fourth
    // pair completes the block that the third left open. The subtractions need a capacity of at
    // least 4095.
    const std::size_t sizes[][2] = {{kBlock - 5, 5},    {1, kBlock - 1},  {kBlock, 4095},
                                    {kBlock - 4095, 0}, {kBlock, kBlock}, {7, 3}};
    std::string expected;
    const auto output = files.createOutput(folder.file("blocks"));
    char fill = 'a';
    for (const auto& pair : sizes) {
        std::string first(pair[0], fill++);
        std::string second(pair[1], fill++);
        const ByteSpan spans[] = {{first.data(), first.size()}, {second.data(), second.size()}};
        output->writeSpans(spans, std::size(spans));
        expected += first + second;
        // A writer that had kept the pointers instead of taking the bytes would now put question
        // marks into the file.
        first.assign(first.size(), '?');
        second.assign(second.size(), '?');
    }
    output->commit();

    // A plain comparison keeps several blocks of content out of the failure message.
    EXPECT_TRUE(folder.read("blocks") == expected) << "the file differs";
}

TEST_F(PosixOutputTest, SpansToAFullDeviceReportTheFullDisk) {
    const ByteSpan spans[] = {{"more than", 9}, {" nothing", 8}};
    const auto output = files.createOutput("/dev/full");
    try {
        // The error must come from this call although the list has only 17 bytes; the same bytes
        // given to write fail only at close, as FullDeviceReportsTheFullDisk shows.
        output->writeSpans(spans, std::size(spans));
        FAIL() << "a write to /dev/full succeeded";
    } catch (const FileError& error) {
        EXPECT_STREQ(error.what(),
                     "Fehler beim Schreiben der Datei \"/dev/full\": "
                     "Kein Speicherplatz auf dem Gerät.");
    }
    EXPECT_THROW(output->commit(), FileError);
}

TEST_F(PosixOutputTest, LinkStaysALinkAndItsTargetGetsTheBytes) {
    // The link lives in another folder than its target: the temporary file must go beside the
    // target, or the rename would have to cross folders (and possibly file systems).
    ASSERT_EQ(::mkdir(folder.file("links").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(folder.file("data").c_str(), 0700), 0);
    folder.write("data/real.txt", "old content");
    // 0604 is unlike the mode of a new file under the usual umask, so finding it later proves that
    // it came from the old target.
    ASSERT_EQ(::chmod(folder.file("data/real.txt").c_str(), 0604), 0);
    const std::string link = folder.file("links/link.txt");
    // A relative link is resolved from the folder holding the link, not from the current folder of
    // the process.
    ASSERT_EQ(::symlink("../data/real.txt", link.c_str()), 0);

    const auto output = files.createOutput(link);
    writeText(*output, "new");
    // While the output is open, "links" holds just the link, and "data" holds the target and the
    // temporary file.
    EXPECT_EQ(namesIn(folder.file("links")), 1u);
    EXPECT_EQ(namesIn(folder.file("data")), 2u);
    output->commit();

    EXPECT_TRUE(isSymbolicLink(link));
    EXPECT_EQ(folder.read("data/real.txt"), "new");
    EXPECT_EQ(permissionsOf(folder.file("data/real.txt")), 0604);
    EXPECT_EQ(folder.listing(), "data links");
}

TEST_F(PosixOutputTest, DanglingLinkCreatesTheFileItLeadsTo) {
    const std::string link = folder.file("link.txt");
    ASSERT_EQ(::symlink("made.txt", link.c_str()), 0);

    replaceWith(link, "new");

    EXPECT_TRUE(isSymbolicLink(link));
    EXPECT_EQ(folder.read("made.txt"), "new");
}

TEST_F(PosixOutputTest, DeviceIsWrittenDirectly) {
    const auto output = files.createOutput("/dev/null");
    EXPECT_EQ(output->path(), "/dev/null");
    writeText(*output, "gone");
    output->close();
    output->commit();

    // A rename onto the name would have left a regular file where the character device was.
    struct stat status {};
    ASSERT_EQ(::stat("/dev/null", &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
}

TEST_F(PosixOutputTest, FullDeviceReportsTheFullDisk) {
    const auto output = files.createOutput("/dev/full");
    // This small write must not throw: it stays in the buffer, and close is the first to meet the
    // full device.
    writeText(*output, "more than nothing");
    try {
        output->close();
        FAIL() << "a write to /dev/full succeeded";
    } catch (const FileError& error) {
        EXPECT_STREQ(error.what(),
                     "Fehler beim Schreiben der Datei \"/dev/full\": "
                     "Kein Speicherplatz auf dem Gerät.");
    }
    // The failure stays: going on as if nothing happened cannot pass for success.
    EXPECT_THROW(output->commit(), FileError);
}

TEST_F(PosixOutputTest, TargetThatCannotBeCreatedNamesTheFileAndTheReason) {
    struct Case {
        const char* name;
        std::string path;
        const char* reason;
    };
    ASSERT_EQ(::mkdir(folder.file("sub").c_str(), 0700), 0);
    const Case cases[] = {
        {"missing folder", folder.file("missing/out.txt"), "Datei oder Verzeichnis nicht gefunden"},
        {"folder as target", folder.file("sub"), "Ist ein Verzeichnis"},
        {"name ending in a slash", folder.file("new/"), "Ist ein Verzeichnis"},
        {"empty name", "", "Es ist kein Dateiname angegeben"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            files.createOutput(c.path);
            ADD_FAILURE() << "no error";
        } catch (const FileError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Die Datei \"" + c.path +
                          "\" kann nicht zum Schreiben geöffnet werden: " + c.reason + ".");
        }
    }
    EXPECT_EQ(folder.listing(), "sub");
}

TEST_F(PosixOutputTest, ProtectedFolderOrFileIsRefused) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root may write everywhere";
    }
    ASSERT_EQ(::mkdir(folder.file("locked").c_str(), 0500), 0);
    EXPECT_THROW(files.createOutput(folder.file("locked/out.txt")), FileError);

    folder.write("readonly.txt", "kept");
    // Renaming over a read-only file needs write permission on the folder alone, so the refusal
    // has to come from a look at the file's own permissions.
    ASSERT_EQ(::chmod(folder.file("readonly.txt").c_str(), 0444), 0);
    EXPECT_THROW(files.createOutput(folder.file("readonly.txt")), FileError);
    EXPECT_EQ(folder.read("readonly.txt"), "kept");
}

// A file size limit makes writes to a regular file fail with EFBIG, which stands in for a full
// disk: the target must keep its old bytes and the temporary file must go.
class FileSizeLimit {
  public:
    // The signal is ignored before the limit drops, because SIGXFSZ by default ends the process;
    // once ignored, the write returns EFBIG. Both settings hold for the whole process.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous_;
        // Only the soft limit changes. Lowering the hard one could not be undone without
        // privileges.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        ::signal(SIGXFSZ, previousHandler_);
    }

  private:
    rlimit previous_{};
    sighandler_t previousHandler_;
};

TEST_F(PosixOutputTest, FailedWriteKeepsTheOldFileAndRemovesTheTemporaryOne) {
    folder.write("out.txt", "old");
    const auto output = files.createOutput(folder.file("out.txt"));
    {
        FileSizeLimit limit(1000);
        // Two buffers' worth cannot wait in memory, so the write itself has to reach the limit of
        // 1000 bytes.
        const std::string tooMuch(BufferedWriter::kCapacity * 2, 'x');
        try {
            writeText(*output, tooMuch);
            FAIL() << "the write beyond the limit succeeded";
        } catch (const FileError& error) {
            EXPECT_EQ(std::string(error.what()), "Fehler beim Schreiben der Datei \"" +
                                                     folder.file("out.txt") +
                                                     "\": Die Datei ist zu groß.");
        }
    }
    // The limit is lifted by now, so these errors come from the remembered failure, not from a new
    // one.
    EXPECT_THROW(output->close(), FileError);
    EXPECT_THROW(output->commit(), FileError);
    EXPECT_EQ(folder.read("out.txt"), "old");
    // The output still exists here, so the temporary file must be gone before its destructor runs.
    EXPECT_EQ(folder.listing(), "out.txt");
}

}  // namespace
}  // namespace trelvo
