// The program's own files as a FIFO, a device, a socket or a file far too large for them. None
// may be waited on or read without bound: each counts as unreadable, with the warning, and the
// run goes on. The harness ends a run that waits (status 137).
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

#include "tests/faults/fault_case.h"

namespace trelvo::testing {
namespace {

const std::string kNotRegular = "Es ist keine gewöhnliche Datei";

std::function<void(Workspace&)> fifo(std::string name) {
    return [name](Workspace& w) {
        w.remove(name);
        ASSERT_EQ(::mkfifo(w.path(name).c_str(), 0644), 0);
    };
}

std::function<void(Workspace&)> linkTo(std::string name, std::string target) {
    return [name, target](Workspace& w) {
        w.remove(name);
        w.symlink(name, target);
    };
}

std::function<void(Workspace&)> socketFile(std::string name) {
    return [name](Workspace& w) {
        w.remove(name);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, w.path(name).c_str(), sizeof address.sun_path - 1);
        ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
    };
}

// A sparse file of 17 MiB: a valid settings line, then nothing but zeros.
std::function<void(Workspace&)> oversized(std::string name) {
    return [name](Workspace& w) {
        w.write(name, "ersetzen=Dach\r\n");
        ASSERT_EQ(::truncate(w.path(name).c_str(), 17 << 20), 0);
    };
}

Expected warned(const std::string& file, const std::string& reason) {
    return {.named = file, .reason = reason};
}

INSTANTIATE_TEST_SUITE_P(
    SpecialProgramFiles, FaultCases,
    ::testing::Values(
        FaultCase{"SettingsIsAFifo", fifo("{prog}/trelvo.ini"), job("{dir}/a.txt"),
                  warned("{prog}/trelvo.ini", kNotRegular)},
        FaultCase{"SettingsLinksToDevZero", linkTo("{prog}/trelvo.ini", "/dev/zero"),
                  job("{dir}/a.txt"), warned("{prog}/trelvo.ini", kNotRegular)},
        FaultCase{"SettingsLinksToDevNull", linkTo("{prog}/trelvo.ini", "/dev/null"),
                  job("{dir}/a.txt"), warned("{prog}/trelvo.ini", kNotRegular)},
        FaultCase{"SettingsIsASocket", socketFile("{prog}/trelvo.ini"), job("{dir}/a.txt"),
                  warned("{prog}/trelvo.ini", kNotRegular)},
        FaultCase{"SettingsOver16MiB", oversized("{prog}/trelvo.ini"), job("{dir}/a.txt"),
                  warned("{prog}/trelvo.ini", "größer als 16 MiB")},
        // Only the existence of the editor map counts at start-up; nothing waits on it.
        FaultCase{"EditorMapIsAFifo", fifo("{prog}/editor.ini"), job("{dir}/a.txt"), {}},
        FaultCase{"EditorMapLinksToDevZero",
                  linkTo("{prog}/editor.ini", "/dev/zero"),
                  job("{dir}/a.txt"),
                  {}},
        FaultCase{"LogIsAFifo",
                  fifo("{prog}/trelvo.log"),
                  job("{dir}/a.txt"),
                  {.logged = false, .named = "{prog}/trelvo.log", .reason = kNotRegular}},
        FaultCase{"LogLinksToDevZero",
                  linkTo("{prog}/trelvo.log", "/dev/zero"),
                  job("{dir}/a.txt"),
                  {.logged = false, .named = "{prog}/trelvo.log", .reason = kNotRegular}},
        FaultCase{"LogIsASocket",
                  socketFile("{prog}/trelvo.log"),
                  job("{dir}/a.txt"),
                  {.logged = false, .named = "{prog}/trelvo.log", .reason = kNotRegular}},
        // A log only grows; it is never read, so its size is no reason to refuse it.
        FaultCase{"LogOver16MiB", oversized("{prog}/trelvo.log"), job("{dir}/a.txt"), {}}),
    caseName);

}  // namespace
}  // namespace trelvo::testing
