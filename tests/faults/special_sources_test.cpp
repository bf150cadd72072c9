// Sources that are no files: a socket, a FIFO, a device, a pipe. Each of them is refused before
// it is opened for an in-place run, with a message that says what it is; opening a FIFO would
// wait for a writer first, and replacing a device by a file would break it.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <cstring>

#include "tests/faults/fault_case.h"

namespace trelvo::testing {
namespace {

constexpr const char* kNoFile = "Sie ist keine gewöhnliche Datei, sondern ";

void makeSocket(Workspace& w) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, w.path("quelle").c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

void makeFifo(Workspace& w) {
    ASSERT_EQ(::mkfifo(w.path("quelle").c_str(), 0644), 0);
}

Expected refused(const std::string& kind) {
    return {.exitStatus = 1,
            .destination = Holds::OldBytes,
            .logged = false,
            .named = "{dir}/quelle",
            .reason = kNoFile + kind};
}

INSTANTIATE_TEST_SUITE_P(
    SourcesThatAreNoFiles, FaultCases,
    ::testing::Values(
        FaultCase{"SocketInPlace", makeSocket, job("{dir}/quelle"), refused("ein Socket")},
        FaultCase{"FifoInPlace", makeFifo, job("{dir}/quelle"), refused("eine Pipe (FIFO)")},
        FaultCase{"LinkToAFifoInPlace",
                  [](Workspace& w) {
                      w.makeFolder("echt");
                      ASSERT_EQ(::mkfifo(w.path("echt/fifo").c_str(), 0644), 0);
                      w.symlink("quelle", "{dir}/echt/fifo");
                  },
                  job("{dir}/quelle"), refused("eine Pipe (FIFO)")}),
    caseName);

struct Device {
    const char* name;
    std::string command;  // run by sh, with the program and the emulator it needs as "$@"
    std::string named;
    std::string kind;
};

void PrintTo(const Device& device, std::ostream* out) {
    *out << device.name;
}

class DeviceSources : public ::testing::TestWithParam<Device> {};

TEST_P(DeviceSources, AreRefusedInPlace) {
    Workspace workspace;
    const Device& device = GetParam();
    const ProgramRun run = runProgram("sh", {"-c", device.command, "sh", workspace.executable()});
    EXPECT_EQ(run.exitStatus, 1) << run.standardError;
    EXPECT_NE(run.standardError.find("\"" + device.named + "\""), std::string::npos)
        << run.standardError;
    EXPECT_NE(run.standardError.find(kNoFile + device.kind), std::string::npos)
        << run.standardError;
    EXPECT_FALSE(workspace.names().contains("trelvo.log"));
}

INSTANTIATE_TEST_SUITE_P(
    Devices, DeviceSources,
    ::testing::Values(Device{"DevNull", R"(exec "$@" -h 1 -q /dev/null -s Haus -e Hof)",
                             "/dev/null", "ein zeichenorientiertes Gerät"},
                      Device{"StandardInputFromAPipe",
                             R"(echo Haus | "$@" -h 1 -q /dev/stdin -s Haus -e Hof)", "/dev/stdin",
                             "eine Pipe (FIFO)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trelvo::testing
