// The program's own files: written in place where the folder takes no temporary file, and
// refused when they are FIFOs, devices, sockets or far too large, without ever waiting.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>

#include "platform/posix/file_system/posix_file_system.h"
#include "platform/posix/file_system/program_files_io.h"
#include "tests/support/posix/child_process.h"
#include "tests/support/temp_folder.h"

namespace trelvo {
namespace {

using testing::ChildRun;
using testing::inChild;
using testing::kNobody;
using testing::TempFolder;

// Gives 0 for a missing file and records no failure, because some rows begin without the file.
ino_t inodeOf(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

const std::string kOldSettings = "suchen=alt\r\nersetzen=\r\nbestätigung=1\r\nletzterpfad=c:\r\n";
const std::vector<std::string> kNewLines = {"suchen=neu", "ersetzen=Hof", "bestätigung=0",
                                            "letzterpfad=/home"};
// kNewLines as they have to stand on disk, each ended by CR LF; the two constants must be changed
// together.
const std::string kNewSettings =
    "suchen=neu\r\nersetzen=Hof\r\nbestätigung=0\r\nletzterpfad=/home\r\n";

// One row of the table: who owns the folder and the file, and what the write has to do. sameFile
// matters only where written is true, and reason is a part of the expected message.
struct PermissionCase {
    const char* name;
    bool folderOwnedByUser;  // else by root, 0755: the user may not make a file in it
    bool fileExists;
    bool fileOwnedByUser;  // else by root, 0644
    bool written;
    bool sameFile;  // written in place rather than through a new file
    std::string reason;
};

// Root ignores permissions, so the writer runs as nobody, as a user of an installed copy.
TEST(SettingsWrite, InPlaceWhereTheFolderForbidsATemporaryFile) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to run the writer as another user";
    }
    // In the first row the folder belongs to root, so nobody cannot make a temporary file there
    // but may overwrite the settings, and the inode stays. In the last row the folder belongs to
    // nobody as well, so a new file takes the name and the inode changes.
    const PermissionCase cases[] = {
        {"folder forbids, file writable", false, true, true, true, true, ""},
        {"folder forbids, file protected", false, true, false, false, false,
         "kann nicht zum Schreiben geöffnet werden: Keine Berechtigung."},
        {"folder forbids, no file", false, false, false, false, false, "Keine Berechtigung."},
        {"folder allows, file writable", true, true, true, true, false, ""},
    };
    for (const PermissionCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder top;
        const std::string folder = top.file("programm");
        ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
        const std::string settings = folder + "/trelvo.ini";
        if (c.fileExists) {
            testing::writeFile(settings, kOldSettings);
            ASSERT_EQ(::chown(settings.c_str(), c.fileOwnedByUser ? kNobody : 0,
                              c.fileOwnedByUser ? kNobody : 0),
                      0);
        }
        ASSERT_EQ(::chown(folder.c_str(), c.folderOwnedByUser ? kNobody : 0,
                          c.folderOwnedByUser ? kNobody : 0),
                  0);
        ::chmod(top.path().c_str(), 0755);
        // Taken before the child runs. It is 0 where there is no file, but it is compared only in
        // the rows that are written, and in those the file exists.
        const ino_t before = inodeOf(settings);

        // With true the child first becomes nobody. It ends with 0 after a success, with 1 and the
        // error's text after a failure, and with 3 if it could not change the user.
        const ChildRun run =
            inChild(true, [&] { PosixFileSystem().writeLines(settings, kNewLines); });

        ASSERT_NE(run.status, 3) << "cannot become nobody";
        EXPECT_EQ(run.status, c.written ? 0 : 1) << run.message;
        // An empty reason is found in any message, so the rows that succeed pass this check as
        // well.
        EXPECT_NE(run.message.find(c.reason), std::string::npos) << run.message;
        if (!c.written) {
            // The error has to name the settings file, even where it was a temporary file that
            // could not be made.
            EXPECT_NE(run.message.find(settings), std::string::npos) << run.message;
        }
        if (c.fileExists) {
            // A refused write has to leave the old bytes complete.
            EXPECT_EQ(testing::readFile(settings), c.written ? kNewSettings : kOldSettings);
        }
        if (c.written) {
            EXPECT_EQ(inodeOf(settings) == before, c.sameFile);
        }
        EXPECT_EQ(top.listing().find(".tmp"), std::string::npos) << top.listing();
    }
}

// bind makes the name in the file system, and the name stays after the descriptor is closed. What
// is left is a socket file that nobody listens on.
void makeSocket(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copies one byte less than the array holds, so the last byte, zeroed above, always ends the
    // path.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

// Each operation on each kind of name ends at once with a FileError; a child that waits is
// ended by the alarm and fails its row.
TEST(ProgramFiles, NoRegularFileIsRefusedWithoutWaiting) {
    struct Kind {
        const char* name;
        std::function<void(const std::string&)> make;
        std::string reason;
    };
    // Each kind could hold up a careless caller: opening a FIFO waits for the other side, and
    // /dev/zero never comes to an end. The device is reached through a link, so the type has to be
    // taken from what the link leads to.
    const Kind kinds[] = {
        {"FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         "Es ist keine gewöhnliche Datei"},
        {"link to /dev/zero",
         [](const std::string& p) { ASSERT_EQ(::symlink("/dev/zero", p.c_str()), 0); },
         "Es ist keine gewöhnliche Datei"},
        {"socket", makeSocket, "Es ist keine gewöhnliche Datei"},
    };
    struct Operation {
        const char* name;
        std::function<void(const std::string&)> run;
    };
    const Operation operations[] = {
        {"read", [](const std::string& p) { PosixFileSystem().readLines(p); }},
        {"write", [](const std::string& p) { PosixFileSystem().writeLines(p, {"a"}); }},
        {"append", [](const std::string& p) { PosixFileSystem().appendLine(p, "a"); }},
    };
    for (const Kind& kind : kinds) {
        for (const Operation& operation : operations) {
            SCOPED_TRACE(std::string(kind.name) + ", " + operation.name);
            // Each pair of kind and operation gets its own folder, so that no operation meets what
            // an earlier one left.
            TempFolder folder;
            const std::string path = folder.file("trelvo.ini");
            kind.make(path);
            // With false the child keeps the current user. A child ended by the alarm does not
            // give the status 1 expected below.
            const ChildRun run = inChild(false, [&] { operation.run(path); });
            EXPECT_EQ(run.status, 1) << run.message;
            EXPECT_NE(run.message.find(kind.reason), std::string::npos) << run.message;
            EXPECT_NE(run.message.find(path), std::string::npos) << run.message;
        }
    }
}

// A program file that is a link in a folder every user may write: followed only where nobody
// but the user the program runs as (root here) or, in a sticky folder, the folder's owner can
// have put it. Any other link leaves the file it leads to as it was.
TEST(ProgramFiles, LinkOfAnotherUserInAFolderEveryoneMayWriteIsNotFollowed) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to give a link to another user";
    }
    struct Case {
        const char* name;
        mode_t folderMode;
        uid_t folderOwner;
        uid_t linkOwner;
        bool followed;
    };
    // The leading 1 in 01777 is the sticky bit: in such a folder only the owner of an entry, the
    // owner of the folder or root may remove or rename it. The third and fourth rows differ in
    // this bit alone, and only the sticky one is followed. The program runs as root, so links
    // owned by 0 are its own and are followed even at 0777. At 0755 nobody but the folder's owner
    // can place a link, so its owner does not matter.
    const Case cases[] = {
        {"sticky folder, another user's link", 01777, 0, kNobody, false},
        {"world-writable folder, another user's link", 0777, 0, kNobody, false},
        {"sticky folder, the folder owner's link", 01777, kNobody, kNobody, true},
        {"world-writable folder, the folder owner's link", 0777, kNobody, kNobody, false},
        {"sticky folder, the user's own link", 01777, kNobody, 0, true},
        {"world-writable folder, the user's own link", 0777, kNobody, 0, true},
        {"folder only its owner may write, another user's link", 0755, 0, kNobody, true},
    };
    struct Operation {
        const char* name;
        std::function<void(const std::string&)> run;
        std::string changed;  // the victim's bytes when the link is followed
    };
    // Ends with CR LF, so a followed append gives "geheim\r\na\r\n".
    const std::string kVictim = "geheim\r\n";
    const Operation operations[] = {
        {"read", [](const std::string& p) { PosixFileSystem().readLines(p); }, kVictim},
        {"write", [](const std::string& p) { PosixFileSystem().writeLines(p, {"a"}); }, "a\r\n"},
        {"append", [](const std::string& p) { PosixFileSystem().appendLine(p, "a"); },
         kVictim + "a\r\n"},
    };
    for (const Case& c : cases) {
        for (const Operation& operation : operations) {
            SCOPED_TRACE(std::string(c.name) + ", " + operation.name);
            TempFolder top;
            // The file the link leads to lies outside the folder under test, so the owner and mode
            // set below do not affect it.
            TempFolder elsewhere;
            const std::string folder = top.file("programm");
            const std::string path = folder + "/trelvo.ini";
            const std::string victim = elsewhere.file("opfer.txt");
            testing::writeFile(victim, kVictim);
            ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
            ASSERT_EQ(::symlink(victim.c_str(), path.c_str()), 0);
            // lchown changes the link itself; chown would follow it and give away the victim
            // instead.
            ASSERT_EQ(::lchown(path.c_str(), c.linkOwner, c.linkOwner), 0);
            ASSERT_EQ(::chown(folder.c_str(), c.folderOwner, c.folderOwner), 0);
            // Set by chmod because the umask cuts the mode given to mkdir: with 022, 0777 would
            // become 0755 and the folder would not be open to everyone.
            ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
            const ino_t before = inodeOf(victim);

            const ChildRun run = inChild(false, [&] { operation.run(path); });

            // For a read the bytes are the same whether the link was followed or not; there the
            // child's status tells the two apart.
            EXPECT_EQ(testing::readFile(victim), c.followed ? operation.changed : kVictim);
            if (c.followed) {
                EXPECT_EQ(run.status, 0) << run.message;
                continue;
            }
            EXPECT_EQ(run.status, 1) << run.message;
            // The message has to name the link the caller passed, in quotes, not the file behind
            // it.
            EXPECT_NE(run.message.find("\"" + path + "\""), std::string::npos) << run.message;
            EXPECT_NE(
                run.message.find(": Es ist eine symbolische Verknüpfung eines anderen Benutzers"),
                std::string::npos)
                << run.message;
            // An unchanged inode shows that no new file was put in the victim's place, not even
            // one with the same bytes.
            EXPECT_EQ(inodeOf(victim), before);
            EXPECT_EQ(top.listing(), "programm");
        }
    }
}

TEST(ProgramFiles, ReadStopsAtTheLimit) {
    TempFolder folder;
    const std::string atLimit = folder.file("am-limit.ini");
    const std::string over = folder.file("zu-gross.ini");
    testing::writeFile(atLimit, "suchen=x\r\n");
    // truncate makes the file longer by filling it with zeros, so the size is reached without
    // writing that much data.
    ASSERT_EQ(::truncate(atLimit.c_str(), kMaxProgramFileBytes), 0);
    testing::writeFile(over, "suchen=x\r\n");
    ASSERT_EQ(::truncate(over.c_str(), kMaxProgramFileBytes + 1), 0);

    // The limit itself is still allowed: a file of exactly kMaxProgramFileBytes is returned whole,
    // filling zeros included, and one byte more is refused with an error.
    EXPECT_EQ(readProgramFile(atLimit).size(), kMaxProgramFileBytes);
    try {
        readProgramFile(over);
        ADD_FAILURE() << "a file over the limit was read";
    } catch (const FileError& error) {
        EXPECT_NE(std::string(error.what()).find("größer als 16 MiB"), std::string::npos)
            << error.what();
    }
}

}  // namespace
}  // namespace trelvo
