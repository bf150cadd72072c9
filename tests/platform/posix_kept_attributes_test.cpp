// What a file replaced through a new file keeps of the old one: owner and group where the user
// may set them, the access ACL and "user." attributes; never "security." or "trusted." ones.
// Each check runs for every way a file gets replaced: in place, as an existing target, each
// directly and through a symbolic link, and a program file written again.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "platform/linux/access_list_mode.h"
#include "platform/posix/file_system/posix_file_system.h"
#include "tests/support/posix/child_process.h"
#include "tests/support/temp_folder.h"

namespace trelvo {
namespace {

using testing::inChild;
using testing::kNobody;
using testing::TempFolder;

// A group nobody is not in unless a test makes it a member.
constexpr gid_t kOtherGroup = 12345;
constexpr const char* kAccessList = "system.posix_acl_access";

// The entries of an access ACL as the kernel stores them in its attribute.
enum Tag : std::uint16_t {
    kUserObj = 0x01,
    kUser = 0x02,
    kGroupObj = 0x04,
    kGroup = 0x08,
    kMask = 0x10,
    kOther = 0x20,
};
constexpr std::uint32_t kNoId = 0xffffffff;

struct AclEntry {
    Tag tag;
    std::uint16_t permissions;
    std::uint32_t id = kNoId;
};

void appendLittleEndian(std::string& bytes, std::uint32_t value, int length) {
    for (int index = 0; index < length; ++index) {
        bytes += static_cast<char>((value >> (8 * index)) & 0xff);
    }
}

std::string accessList(std::initializer_list<AclEntry> entries) {
    std::string bytes;
    appendLittleEndian(bytes, 2, 4);
    for (const AclEntry& entry : entries) {
        appendLittleEndian(bytes, entry.tag, 2);
        appendLittleEndian(bytes, entry.permissions, 2);
        appendLittleEndian(bytes, entry.id, 4);
    }
    return bytes;
}

// user::rw- user:nobody:rw- group::r-- mask::rw- other::---, shown as mode 0660.
const std::string kNamedUserList =
    accessList({{kUserObj, 6}, {kUser, 6, kNobody}, {kGroupObj, 4}, {kMask, 6}, {kOther, 0}});

TEST(ModeWithoutAccessList, GivesTheOwningGroupOnlyItsOwnEntry) {
    struct Case {
        const char* name;
        mode_t mode;
        std::string list;
        mode_t expected;
    };
    const Case cases[] = {
        {"named user, group narrower than the mask", 0660, kNamedUserList, 0640},
        {"mask narrower than the group entry", 04750,
         accessList({{kUserObj, 7}, {kGroupObj, 7}, {kGroup, 7, 100}, {kMask, 5}, {kOther, 0}}),
         04750},
        {"no mask: the group entry is the group bits", 0644,
         accessList({{kUserObj, 6}, {kGroupObj, 4}, {kOther, 4}}), 0644},
        {"group without rights", 0670,
         accessList({{kUserObj, 6}, {kUser, 7, 1}, {kGroupObj, 0}, {kMask, 7}, {kOther, 0}}), 0600},
        {"empty value", 0664, "", 0604},
        {"wrong version", 0664, std::string("\x01").append(kNamedUserList, 1), 0604},
        {"cut off in an entry", 0664, kNamedUserList.substr(0, kNamedUserList.size() - 3), 0604},
        {"no group entry", 0664, accessList({{kUserObj, 6}, {kOther, 4}}), 0604},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(modeWithoutAccessList(c.mode, c.list), c.expected);
    }
}

struct stat statusOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status;
}

std::optional<std::string> attributeOf(const std::string& path, const std::string& name) {
    char buffer[4096];
    const ssize_t size = ::getxattr(path.c_str(), name.c_str(), buffer, sizeof buffer);
    return size < 0 ? std::nullopt : std::optional(std::string(buffer, size));
}

// 0 or the reason the file system refused the attribute.
int setAttribute(const std::string& path, const std::string& name, const std::string& value) {
    return ::setxattr(path.c_str(), name.c_str(), value.data(), value.size(), 0) == 0 ? 0 : errno;
}

bool isUnsupported(int error) {
    return error == ENOTSUP || error == EOPNOTSUPP;
}

// One way a file gets a new content through a new file under its name. `file` is the name
// handed over; the test checks what its file holds afterwards.
struct Way {
    const char* name;
    bool throughALink;
    std::function<void(FileSystem&, const std::string& file)> replace;
};

void writeAndCommit(OutputFile& output) {
    output.write("new", 3);
    output.close();
    output.commit();
}

const Way kWays[] = {
    {"in place", false,
     [](FileSystem& f, const std::string& file) { writeAndCommit(*f.createReplacement(file)); }},
    {"in place through a link", true,
     [](FileSystem& f, const std::string& file) { writeAndCommit(*f.createReplacement(file)); }},
    {"existing target", false,
     [](FileSystem& f, const std::string& file) { writeAndCommit(*f.createOutput(file)); }},
    {"existing target through a link", true,
     [](FileSystem& f, const std::string& file) { writeAndCommit(*f.createOutput(file)); }},
    {"program file", false,
     [](FileSystem& f, const std::string& file) { f.writeLines(file, {"new"}); }},
};

// A folder with the file "real", and the name each way hands over: "real" itself or a link to
// it. The folder is open to everybody, so that a test may replace the file as nobody.
class KeptAttributesTest : public ::testing::Test {
  protected:
    KeptAttributesTest() : real(folder.file("real")) {}

    void SetUp() override {
        folder.write("real", "old");
        ASSERT_EQ(::symlink("real", folder.file("link").c_str()), 0);
        ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
    }

    std::string nameFor(const Way& way) const {
        return way.throughALink ? folder.file("link") : real;
    }

    void replaceAndExpectNew(const Way& way) {
        PosixFileSystem files;
        way.replace(files, nameFor(way));
        EXPECT_NE(testing::readFile(real).find("new"), std::string::npos);
        EXPECT_EQ(folder.listing(), "link real");
    }

    // Skips the test, saying why, where the file system does not hold `name` attributes.
    bool supports(const std::string& name, const std::string& value) {
        const int error = setAttribute(real, name, value);
        if (isUnsupported(error)) {
            return false;
        }
        EXPECT_EQ(error, 0) << name;
        return error == 0;
    }

    TempFolder folder;
    std::string real;
};

TEST_F(KeptAttributesTest, OwnerGroupAndSpecialBitsAreKept) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root may give a file to another owner";
    }
    struct Owner {
        const char* name;
        uid_t user;
        gid_t group;
    };
    // The second is the file of a user in the group root, with set-group-ID: a change of owner
    // clears that bit, which the new file must get back.
    const Owner owners[] = {{"nobody:nobody", kNobody, kNobody}, {"nobody:root", kNobody, 0}};
    for (const Way& way : kWays) {
        for (const Owner& owner : owners) {
            SCOPED_TRACE(std::string(way.name) + ", " + owner.name);
            ASSERT_EQ(::chown(real.c_str(), owner.user, owner.group), 0);
            ASSERT_EQ(::chmod(real.c_str(), 06751), 0);

            replaceAndExpectNew(way);

            const struct stat status = statusOf(real);
            EXPECT_EQ(status.st_uid, owner.user);
            EXPECT_EQ(status.st_gid, owner.group);
            EXPECT_EQ(status.st_mode & 07777, 06751u);
        }
    }
}

// An ordinary user may not give a file away; the file becomes theirs, with the old group where
// they belong to it, and the run succeeds all the same.
TEST_F(KeptAttributesTest, OwnerTheUserMayNotSetIsNoError) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to replace a file as another user";
    }
    struct Case {
        const char* name;
        gid_t group;
        std::vector<gid_t> groupsOfNobody;
        gid_t expectedGroup;
    };
    const Case cases[] = {
        {"group of another", kOtherGroup, {}, kNobody},
        {"group nobody belongs to", kOtherGroup, {kOtherGroup}, kOtherGroup},
    };
    const testing::ChildRun probe = inChild(true, [&] {
        if (::access(folder.path().c_str(), W_OK | X_OK) != 0) {
            throw FileError("unreachable");
        }
    });
    if (probe.status != 0) {
        GTEST_SKIP() << "nobody cannot make files in " << folder.path() << " here (status "
                     << probe.status << ")";
    }
    for (const Way& way : kWays) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(way.name) + ", " + c.name);
            ASSERT_EQ(::chown(real.c_str(), 0, c.group), 0);
            ASSERT_EQ(::chmod(real.c_str(), 0666), 0);

            const testing::ChildRun run = inChild(
                true,
                [&] {
                    PosixFileSystem files;
                    way.replace(files, nameFor(way));
                },
                c.groupsOfNobody);

            ASSERT_EQ(run.status, 0) << run.message;
            EXPECT_EQ(testing::readFile(real).find("old"), std::string::npos);
            const struct stat status = statusOf(real);
            EXPECT_EQ(status.st_uid, kNobody);
            EXPECT_EQ(status.st_gid, c.expectedGroup);
            EXPECT_EQ(status.st_mode & 07777, 0666u);
            EXPECT_EQ(folder.listing(), "link real");
        }
    }
}

TEST_F(KeptAttributesTest, AccessListIsKept) {
    if (!supports(kAccessList, kNamedUserList)) {
        GTEST_SKIP() << "the file system of " << folder.path() << " holds no ACL";
    }
    const std::optional<std::string> before = attributeOf(real, kAccessList);
    ASSERT_TRUE(before);
    ASSERT_EQ(statusOf(real).st_mode & 07777, 0660u);
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);

        replaceAndExpectNew(way);

        EXPECT_EQ(attributeOf(real, kAccessList), before);
        EXPECT_EQ(statusOf(real).st_mode & 07777, 0660u);
    }
}

// A folder's default ACL is what a new file in it gets; a replaced file keeps what it had,
// here none.
TEST_F(KeptAttributesTest, FileWithoutAccessListGetsNoneFromTheFolder) {
    const std::string defaultList =
        accessList({{kUserObj, 7}, {kUser, 7, kNobody}, {kGroupObj, 5}, {kMask, 7}, {kOther, 5}});
    const int error = setAttribute(folder.path(), "system.posix_acl_default", defaultList);
    if (isUnsupported(error)) {
        GTEST_SKIP() << "the file system of " << folder.path() << " holds no ACL";
    }
    ASSERT_EQ(error, 0);
    ASSERT_FALSE(attributeOf(real, kAccessList));
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);

        replaceAndExpectNew(way);

        EXPECT_FALSE(attributeOf(real, kAccessList));
        EXPECT_EQ(statusOf(real).st_mode & 07777, 0640u);
    }
}

TEST_F(KeptAttributesTest, UserAttributesAreKept) {
    const std::string binary("\0\xff\n", 3);
    if (!supports("user.trelvo.text", "Wert") || !supports("user.trelvo.binary", binary) ||
        !supports("user.trelvo.empty", "")) {
        GTEST_SKIP() << "the file system of " << folder.path() << " holds no user attributes";
    }
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);

        replaceAndExpectNew(way);

        EXPECT_EQ(attributeOf(real, "user.trelvo.text"), "Wert");
        EXPECT_EQ(attributeOf(real, "user.trelvo.binary"), binary);
        EXPECT_EQ(attributeOf(real, "user.trelvo.empty"), "");
    }
}

// Labels and privileges belong to the file, not its text. Whichever of these this machine lets
// root set must be gone from the new file.
TEST_F(KeptAttributesTest, SecurityAndTrustedAttributesAreNotCarriedOver) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root may set trusted attributes";
    }
    std::vector<std::string> names;
    for (const char* name : {"trusted.trelvo", "security.trelvo"}) {
        if (setAttribute(real, name, "geheim") == 0) {
            names.emplace_back(name);
        }
    }
    if (names.empty()) {
        GTEST_SKIP() << "the file system of " << folder.path()
                     << " takes neither trusted nor security attributes";
    }
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);
        for (const std::string& name : names) {
            ASSERT_EQ(setAttribute(real, name, "geheim"), 0);
        }

        replaceAndExpectNew(way);

        for (const std::string& name : names) {
            EXPECT_FALSE(attributeOf(real, name)) << name;
        }
    }
}

}  // namespace
}  // namespace trelvo
