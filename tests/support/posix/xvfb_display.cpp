/*
 * Starts a private Xvfb server and works it from outside, by running xdotool and ImageMagick's
 * import as separate programs against its display name. The constructor fills name_, and the later
 * calls pass it on as the display to use, so a test has to check that name() is not empty first.
 * Window searches go through firstVisibleWindow, which the waiting methods poll. A failed xdotool
 * command throws, while a failed search or picture just gives an empty or false result.
 */
#include "tests/support/posix/xvfb_display.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/support/posix/wait_until.h"
#include "tests/support/temp_folder.h"

namespace trelvo::testing {
namespace {

// The X= and Y= lines of xdotool's --shell output; -1 for one that is missing.
std::pair<int, int> shellPosition(const std::string& output) {
    // "X=12", "Y=34" and "SCREEN=0" on three lines give {12, 34}; lines with other prefixes are
    // skipped.
    std::istringstream lines(output);
    std::pair<int, int> position{-1, -1};
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("X=", 0) == 0) {
            position.first = std::stoi(line.substr(2));
        } else if (line.rfind("Y=", 0) == 0) {
            position.second = std::stoi(line.substr(2));
        }
    }
    return position;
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
    // exec replaces the shell with Xvfb, so server_ holds the server's own process and not a shell
    // in front of it.
    server_ = std::make_unique<BackgroundProgram>(
        "sh", std::vector<std::string>{"-c",
                                       "exec Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 "
                                       "-nolisten tcp 3>" +
                                           numberFile});
    // A line "99" in the file makes the name ":99". A server that has already exited ends the wait
    // early and leaves name_ empty.
    waitUntil([&] {
        std::ifstream in(numberFile);
        std::string number;
        if (std::getline(in, number) && !number.empty()) {
            name_ = ":" + number;
        }
        return !name_.empty() || server_->waitForExit(0) >= 0;
    });
}

std::string XvfbDisplay::xdotool(const std::vector<std::string>& arguments) const {
    const ProgramRun run = runProgram("xdotool", arguments, name_);
    if (run.exitStatus != 0) {
        throw std::runtime_error("xdotool failed: " + run.standardError);
    }
    return run.standardOutput;
}

namespace {

// Runs xdotool directly, not through XvfbDisplay::xdotool: a search without a match exits with an
// error, which is an ordinary answer while polling and must not throw. xdotool takes the title as
// a regular expression.
std::string firstVisibleWindow(const std::string& title, const std::string& display) {
    const ProgramRun run =
        runProgram("xdotool", {"search", "--onlyvisible", "--name", title}, display);
    std::istringstream ids(run.standardOutput);
    std::string id;
    return run.exitStatus == 0 && std::getline(ids, id) ? id : "";
}

}  // namespace

std::string XvfbDisplay::waitForWindow(const std::string& title) const {
    std::string id;
    // The assignment inside the condition keeps the id of the successful poll for the return.
    if (!waitUntil([&] { return !(id = firstVisibleWindow(title, name_)).empty(); })) {
        throw std::runtime_error("no window \"" + title + "\" appeared on " + name_);
    }
    return id;
}

bool XvfbDisplay::showsWindow(const std::string& title) const {
    return !firstVisibleWindow(title, name_).empty();
}

bool XvfbDisplay::waitUntilGone(const std::string& title) const {
    return waitUntil([&] { return !showsWindow(title); });
}

std::pair<int, int> XvfbDisplay::windowOrigin(const std::string& window) const {
    return shellPosition(xdotool({"getwindowgeometry", "--shell", window}));
}

void XvfbDisplay::movePointer(int x, int y) const {
    if (shellPosition(xdotool({"getmouselocation", "--shell"})) != std::pair{x, y}) {
        xdotool({"mousemove", "--sync", std::to_string(x), std::to_string(y)});
    }
}

bool XvfbDisplay::showsBlackOnLight(const std::string& window, int left, int top, int width,
                                    int height) const {
    // Width 40, height 20, left 5 and top 7 give "40x20+5+7".
    const std::string area = std::to_string(width) + "x" + std::to_string(height) + "+" +
                             std::to_string(left) + "+" + std::to_string(top);
    // The darkest and the lightest shade, 0 (black) to 1 (white).
    const ProgramRun run = runProgram("import",
                                      {"-window", window, "-crop", area, "+repage", "-colorspace",
                                       "gray", "-format", "%[fx:minima] %[fx:maxima]", "info:"},
                                      name_);
    std::istringstream shades(run.standardOutput);
    double darkest = -1;
    double lightest = -1;
    // Both shades must lie on their own side of 0.5: a grey caption of 0.6 on a ground of 0.9
    // fails the first test.
    return run.exitStatus == 0 && shades >> darkest >> lightest && darkest < 0.5 && lightest > 0.5;
}

bool XvfbDisplay::screenshot(const std::string& window, const std::string& path) const {
    return runProgram("import", {"-window", window, path}, name_).exitStatus == 0;
}

}  // namespace trelvo::testing
