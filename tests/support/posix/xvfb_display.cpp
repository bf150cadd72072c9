#include "tests/support/posix/xvfb_display.h"

#include <time.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/support/temp_folder.h"

namespace trelvo::testing {
namespace {

void sleepMilliseconds(long milliseconds) {
    const timespec duration{milliseconds / 1000, (milliseconds % 1000) * 1'000'000};
    nanosleep(&duration, nullptr);
}

bool onPath(const std::string& program) {
    return runProgram("sh", {"-c", "command -v " + program}).exitStatus == 0;
}

}  // namespace

XvfbDisplay::XvfbDisplay() {
    if (!onPath("Xvfb") || !onPath("xdotool")) {
        return;
    }
    // Xvfb writes the number of the free display it took to the descriptor -displayfd names.
    // -noreset: without it the server resets whenever its last client goes (every xdotool
    // call) and refuses a connection made meanwhile.
    TempFolder folder;
    const std::string numberFile = folder.file("display");
    server_ = std::make_unique<BackgroundProgram>(
        "sh", std::vector<std::string>{"-c",
                                       "exec Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 "
                                       "-nolisten tcp 3>" +
                                           numberFile});
    for (int attempt = 0; attempt < 500 && name_.empty(); ++attempt) {
        std::ifstream in(numberFile);
        std::string number;
        if (std::getline(in, number) && !number.empty()) {
            name_ = ":" + number;
        } else {
            sleepMilliseconds(10);
        }
    }
}

std::string XvfbDisplay::xdotool(const std::vector<std::string>& arguments) const {
    const ProgramRun run = runProgram("xdotool", arguments, name_);
    if (run.exitStatus != 0) {
        throw std::runtime_error("xdotool failed: " + run.standardError);
    }
    return run.standardOutput;
}

std::string XvfbDisplay::waitForWindow(const std::string& title, double seconds) const {
    for (int attempt = 0; attempt < seconds * 20; ++attempt) {
        const ProgramRun run =
            runProgram("xdotool", {"search", "--onlyvisible", "--name", title}, name_);
        std::istringstream ids(run.standardOutput);
        std::string id;
        if (run.exitStatus == 0 && std::getline(ids, id) && !id.empty()) {
            return id;
        }
        sleepMilliseconds(50);
    }
    throw std::runtime_error("no window \"" + title + "\" appeared on " + name_);
}

bool XvfbDisplay::screenshot(const std::string& window, const std::string& path) const {
    return runProgram("import", {"-window", window, path}, name_).exitStatus == 0;
}

}  // namespace trelvo::testing
