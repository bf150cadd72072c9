/*
 * Checks how PosixFileSystem replaces a file by way of a second file in the same folder.
 * createReplacement gives an output under a free .tmp name; write, close and commit, called in
 * that order, put the new bytes under the source's name. The fixture supplies a temporary folder
 * holding the file x, and the tests compare listings, contents, inode numbers and permission bits.
 * The remaining tests end an output without a commit, or pass names for which createReplacement
 * has to throw a FileError.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/posix/file_system/posix_file_system.h"
#include "tests/support/temp_folder.h"

namespace trelvo {
namespace {

using testing::TempFolder;

// stat follows links, so for a link this gives the inode and mode of the file it leads to. A
// failed call is recorded as a failure, but the test goes on.
struct stat statusOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status;
}

// lstat looks at the name itself, so a dangling link counts as a link, and a missing name gives
// false.
bool isSymbolicLink(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

std::string linkTarget(const std::string& path) {
    char buffer[4096];
    const ssize_t length = ::readlink(path.c_str(), buffer, sizeof buffer);
    // readlink adds no terminating NUL, so the length has to come from its result. A failure gives
    // an empty string.
    return length < 0 ? std::string() : std::string(buffer, static_cast<std::size_t>(length));
}

class PosixReplacementTest : public ::testing::Test {
  protected:
    PosixReplacementTest() : source(folder.file("x")) { folder.write("x", "old source"); }

    void writeAndCommit(OutputFile& output, const std::string& text) {
        output.write(text.data(), text.size());
        output.close();
        output.commit();
    }

    PosixFileSystem files;
    // Has to stay declared before source: members are initialised in this order, and source is
    // built from folder.file.
    TempFolder folder;
    std::string source;
};

TEST_F(PosixReplacementTest, WritesToTheTemporaryNameAndCommitReplacesTheSource) {
    const auto output = files.createReplacement(source);
    EXPECT_EQ(output->path(), source + ".tmp");
    // Both names exist side by side until the commit, and x keeps its old bytes for as long.
    EXPECT_EQ(folder.listing(), "x x.tmp");
    EXPECT_EQ(folder.read("x"), "old source");

    writeAndCommit(*output, "new");

    EXPECT_EQ(folder.read("x"), "new");
    EXPECT_EQ(folder.listing(), "x");
}

TEST_F(PosixReplacementTest, NameThatIsTakenIsLeftAloneAndTheNextOneIsUsed) {
    struct Case {
        const char* name;
        // Returns void because ASSERT_EQ leaves the function it stands in with a plain return.
        std::function<void(const TempFolder&)> occupy;
    };
    const Case cases[] = {
        {"file", [](const TempFolder& f) { f.write("x.tmp", "someone's file"); }},
        {"link to a file",
         [](const TempFolder& f) {
             f.write("other", "someone's file");
             ASSERT_EQ(::symlink("other", f.file("x.tmp").c_str()), 0);
         }},
        {"dangling link",
         [](const TempFolder& f) { ASSERT_EQ(::symlink("nowhere", f.file("x.tmp").c_str()), 0); }},
        {"folder",
         [](const TempFolder& f) { ASSERT_EQ(::mkdir(f.file("x.tmp").c_str(), 0700), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh folder, since the next occupant could not be made under a name
        // that is still taken.
        TempFolder here;
        here.write("x", "old source");
        c.occupy(here);
        // The same listing afterwards shows that x.1.tmp is gone again and the occupant is still
        // there: for the plain file it is "x x.tmp" both times.
        const std::string listingBefore = here.listing();
        const std::string occupantBefore =
            isSymbolicLink(here.file("x.tmp")) ? linkTarget(here.file("x.tmp")) : "";

        const auto output = files.createReplacement(here.file("x"));
        EXPECT_EQ(output->path(), here.file("x.1.tmp"));
        writeAndCommit(*output, "new");

        EXPECT_EQ(here.read("x"), "new");
        EXPECT_EQ(here.listing(), listingBefore);
        // Links are asked for first because is_directory follows them; a dangling link would
        // otherwise reach the read of x.tmp.
        if (isSymbolicLink(here.file("x.tmp"))) {
            EXPECT_EQ(linkTarget(here.file("x.tmp")), occupantBefore);
        } else if (!std::filesystem::is_directory(here.file("x.tmp"))) {
            EXPECT_EQ(here.read("x.tmp"), "someone's file");
        }
        // Present only in the "link to a file" case, where an open that followed the link would
        // have overwritten it.
        if (std::filesystem::exists(here.file("other"))) {
            EXPECT_EQ(here.read("other"), "someone's file");
        }
    }
}

TEST_F(PosixReplacementTest, TemporaryFilesLeftByEarlierRunsAreSkipped) {
    folder.write("x.tmp", "left behind");
    folder.write("x.1.tmp", "left behind");

    const auto output = files.createReplacement(source);

    // x.tmp and x.1.tmp are both taken, so the number goes on to 2.
    EXPECT_EQ(output->path(), source + ".2.tmp");
    EXPECT_EQ(folder.read("x.tmp"), "left behind");
    EXPECT_EQ(folder.read("x.1.tmp"), "left behind");
}

TEST_F(PosixReplacementTest, SourceKeepsItsPermissionBits) {
    // 0751 has execute bits, which a file created with the usual 0666 or 0600 would lack, so they
    // can only come from the source.
    ASSERT_EQ(::chmod(source.c_str(), 0751), 0);

    writeAndCommit(*files.createReplacement(source), "new");

    // The mask drops the file type from st_mode and keeps the permission, setuid, setgid and
    // sticky bits.
    EXPECT_EQ(statusOf(source).st_mode & 07777, 0751u);
}

TEST_F(PosixReplacementTest, LinkStaysALinkAndTheFileItLeadsToIsReplaced) {
    ASSERT_EQ(::mkdir(folder.file("data").c_str(), 0700), 0);
    folder.write("data/real", "old content");
    ASSERT_EQ(::chmod(folder.file("data/real").c_str(), 0640), 0);
    const std::string link = folder.file("link");
    ASSERT_EQ(::symlink("data/real", link.c_str()), 0);
    const ino_t oldInode = statusOf(link).st_ino;

    const auto output = files.createReplacement(link);
    // The temporary file lies beside the file the link leads to, not beside the link itself.
    EXPECT_EQ(output->path(), folder.file("data") + "/real.tmp");
    writeAndCommit(*output, "new");

    EXPECT_TRUE(isSymbolicLink(link));
    EXPECT_EQ(linkTarget(link), "data/real");
    EXPECT_EQ(folder.read("data/real"), "new");
    // The new file was made while the old one still existed, so the numbers must differ if the
    // file was exchanged rather than rewritten in place.
    EXPECT_NE(statusOf(link).st_ino, oldInode);
    EXPECT_EQ(statusOf(link).st_mode & 07777, 0640u);
    EXPECT_EQ(folder.listing(), "data link x");
}

TEST_F(PosixReplacementTest, OtherHardLinksKeepTheOldBytes) {
    // Both names share one inode until the commit gives x a new one; the second name stays with
    // the old inode and its bytes.
    ASSERT_EQ(::link(source.c_str(), folder.file("second name").c_str()), 0);

    writeAndCommit(*files.createReplacement(source), "new");

    EXPECT_EQ(folder.read("x"), "new");
    EXPECT_EQ(folder.read("second name"), "old source");
}

TEST_F(PosixReplacementTest, DiscardedOrAbandonedReplacementLeavesTheSourceAsItWas) {
    {
        const auto output = files.createReplacement(source);
        output->write("new", 3);
        output->close();
        output->discard();
        // After discard there is nothing left to put in place, so a late commit has to throw
        // instead of touching the source.
        EXPECT_THROW(output->commit(), FileError);
    }
    {
        // Neither closed, committed nor discarded: the end of the scope alone has to remove the
        // temporary file.
        const auto output = files.createReplacement(source);
        output->write("new", 3);
    }
    EXPECT_EQ(folder.read("x"), "old source");
    EXPECT_EQ(folder.listing(), "x");
}

TEST_F(PosixReplacementTest, OnlyAnExistingRegularFileCanBeReplaced) {
    ASSERT_EQ(::mkfifo(folder.file("pipe").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(folder.file("sub").c_str(), 0700), 0);
    struct Case {
        const char* name;
        std::string path;
        // A missing file fails as one that cannot be opened for reading; a pipe or a folder is
        // refused as one that cannot be replaced.
        const char* operation;
        const char* reason;
    };
    // What is no regular file is refused before it is opened: a FIFO would make the open wait.
    const Case cases[] = {
        {"missing", folder.file("missing"), "kann nicht zum Lesen geöffnet werden",
         "Datei oder Verzeichnis nicht gefunden"},
        {"pipe", folder.file("pipe"), "kann nicht ersetzt werden",
         "Sie ist keine gewöhnliche Datei, sondern eine Pipe (FIFO)"},
        {"folder", folder.file("sub"), "kann nicht ersetzt werden", "Ist ein Verzeichnis"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            files.createReplacement(c.path);
            ADD_FAILURE() << "no error";
        } catch (const FileError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Die Datei \"" + c.path + "\" " + c.operation + ": " + c.reason + ".");
        }
    }
    // A refusal leaves no temporary file behind.
    EXPECT_EQ(folder.listing(), "pipe sub x");
}

TEST_F(PosixReplacementTest, WriteProtectedSourceIsNotReplaced) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root may write every file";
    }
    // The folder stays writable, so exchanging the file under its name would be permitted; the
    // refusal has to come from the file's own mode.
    ASSERT_EQ(::chmod(source.c_str(), 0444), 0);
    EXPECT_THROW(files.createReplacement(source), FileError);
    EXPECT_EQ(folder.listing(), "x");
}

}  // namespace
}  // namespace trelvo
