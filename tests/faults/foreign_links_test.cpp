// The program's folder open to every user (sticky 1777, or 0777), and a program file there that
// is another user's link to a file of theirs choosing: root, who runs the program, must neither
// append to that file nor read it as settings. The run still completes, with the warning.
#include <unistd.h>

#include "tests/faults/fault_case.h"

namespace trelvo::testing {
namespace {

constexpr uid_t kNobody = 65534;
const std::string kForeignLink = "Es ist eine symbolische Verknüpfung eines anderen Benutzers";

std::function<void(Workspace&)> foreignLinkIn(mode_t folderMode, std::string name) {
    return [folderMode, name](Workspace& w) {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "needs root to give a link to another user";
        }
        w.moveProgramTo("ordner");
        w.setMode("ordner", folderMode);
        w.write("{out}/opfer.txt", "suchen=Dach\r\nersetzen=Turm\r\n");
        w.keep("{out}/opfer.txt");
        w.remove(name);
        w.symlink(name, "{out}/opfer.txt");
        ASSERT_EQ(::lchown(w.path(name).c_str(), kNobody, kNobody), 0);
    };
}

const Expected kLogRefused{.logged = false, .named = "{prog}/trelvo.log", .reason = kForeignLink};
const Expected kSettingsRefused{.named = "{prog}/trelvo.ini", .reason = kForeignLink};

INSTANTIATE_TEST_SUITE_P(ForeignLinks, FaultCases,
                         ::testing::Values(FaultCase{"LogInAStickyFolder",
                                                     foreignLinkIn(01777, "{prog}/trelvo.log"),
                                                     job("{dir}/a.txt"), kLogRefused},
                                           FaultCase{"LogInAWorldWritableFolder",
                                                     foreignLinkIn(0777, "{prog}/trelvo.log"),
                                                     job("{dir}/a.txt"), kLogRefused},
                                           FaultCase{"SettingsInAStickyFolder",
                                                     foreignLinkIn(01777, "{prog}/trelvo.ini"),
                                                     job("{dir}/a.txt"), kSettingsRefused},
                                           FaultCase{"SettingsInAWorldWritableFolder",
                                                     foreignLinkIn(0777, "{prog}/trelvo.ini"),
                                                     job("{dir}/a.txt"), kSettingsRefused}),
                         caseName);

}  // namespace
}  // namespace trelvo::testing
