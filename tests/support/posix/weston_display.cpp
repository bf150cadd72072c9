#include "tests/support/posix/weston_display.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "tests/support/posix/wait_until.h"

namespace trelvo::testing {
namespace {

constexpr const char* kSocketName = "trelvo-test";
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
// The screen's plain background, so that a window stands out from it on a picture.
constexpr const char* kBackground = "#204060";

// No panel (its launcher would sit where weston's pointer rests), no virtual keyboard, no
// screen lock, no animation that a picture could catch halfway.
constexpr const char* kWestonIni =
    "[core]\nshell=desktop-shell.so\nidle-time=0\n"
    "[shell]\npanel-position=none\nbackground-color=0xff204060\nbackground-image=\n"
    "locking=false\nanimation=none\nstartup-animation=none\nclose-animation=none\n"
    "focus-animation=none\n"
    "[input-method]\npath=\n";

std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

}  // namespace

WestonDisplay::WestonDisplay() {
    if (x11_.name().empty() || !onPath("weston") || !onPath("import") || !onPath("convert")) {
        return;
    }
    runtime_.write("weston.ini", kWestonIni);
    weston_ = std::make_unique<BackgroundProgram>(
        "env",
        std::vector<std::string>{
            "XDG_RUNTIME_DIR=" + runtime_.path().string(), "weston", "--backend=x11-backend.so",
            "--use-pixman", std::string("--socket=") + kSocketName,
            "--width=" + std::to_string(kScreenWidth), "--height=" + std::to_string(kScreenHeight),
            "--config=" + runtime_.file("weston.ini")},
        x11_.name());
    // Ready once its socket takes clients and its screen is an X window, which then takes keys.
    const bool ready = waitUntil([&] {
        if (weston_->waitForExit(0) >= 0) {
            return true;
        }
        if (!std::filesystem::exists(runtime_.file(kSocketName))) {
            return false;
        }
        westonWindow_ = firstLine(
            runProgram("xdotool", {"search", "--classname", "weston"}, x11_.name()).standardOutput);
        return !westonWindow_.empty();
    });
    if (ready && weston_->waitForExit(0) < 0) {
        socket_ = kSocketName;
        // The X server puts the pointer in the middle of the screen, inside weston's window,
        // which weston then follows only once it has entered it.
        x11_.movePointer(kScreenWidth + 10, kScreenHeight + 10);
        parkPointer();
    }
}

std::unique_ptr<BackgroundProgram> WestonDisplay::start(
    const std::string& program, const std::vector<std::string>& arguments,
    const std::vector<std::string>& environment) {
    std::vector<std::string> command = {"WAYLAND_DISPLAY=" + socket_,
                                        "XDG_RUNTIME_DIR=" + runtime_.path().string(),
                                        "WAYLAND_DEBUG=client"};
    // In the sanitized build the program's end on Wayland is not checked for leaks: Qt's
    // Wayland client leaves the proxies of its connection and Mesa's EGL driver (unloaded by
    // then) a buffer, and the leak checker's own tracer now and then fails among the threads
    // Qt's connection leaves behind. The program's own code is checked for leaks in the runs
    // on X11 and offscreen.
    if (const char* options = std::getenv("ASAN_OPTIONS")) {
        command.push_back(std::string("ASAN_OPTIONS=") + options + ":detect_leaks=0");
    }
    command.insert(command.end(), environment.begin(), environment.end());
    command.push_back(program);
    command.insert(command.end(), arguments.begin(), arguments.end());
    return std::make_unique<BackgroundProgram>("env", command);
}

void WestonDisplay::keys(const std::vector<std::string>& names) const {
    // Without a window manager the X server's keyboard goes where its focus is set.
    x11_.xdotool({"windowfocus", "--sync", westonWindow_});
    std::vector<std::string> arguments = {"key", "--delay", "60"};
    arguments.insert(arguments.end(), names.begin(), names.end());
    x11_.xdotool(arguments);
}

std::optional<ScreenRect> WestonDisplay::clientFrame() const {
    // Weston draws its pointer at the top left corner, where it rests while no pointer moves:
    // that corner is painted over before the picture is cut down to what is not background.
    const std::string command = "import -window " + westonWindow_ +
                                " png:- | convert png:- -fill '" + kBackground +
                                "' -draw 'rectangle 0,0 31,31' -bordercolor '" + kBackground +
                                "' -border 1 -trim -format '%w %h %X %Y' info:";
    const ProgramRun run = runProgram("sh", {"-c", command}, x11_.name());
    std::istringstream numbers(run.standardOutput);
    ScreenRect frame;
    std::string left, top;
    if (run.exitStatus != 0 || !(numbers >> frame.width >> frame.height >> left >> top)) {
        return std::nullopt;
    }
    // The offsets count from the border that was added.
    frame.left = std::stoi(left) - 1;
    frame.top = std::stoi(top) - 1;
    // Before the shell has drawn the background the screen is black all over, and a screen of
    // background alone trims down to a single pixel.
    constexpr int kSmallestWindow = 50;
    if (frame.width >= kScreenWidth || frame.height >= kScreenHeight ||
        frame.width < kSmallestWindow || frame.height < kSmallestWindow) {
        return std::nullopt;
    }
    return frame;
}

bool WestonDisplay::showsBlackOnLight(const ScreenRect& area) const {
    return x11_.showsBlackOnLight(westonWindow_, area.left, area.top, area.width, area.height);
}

int WestonDisplay::darkMarksSideBySide(const ScreenRect& area) const {
    const std::string crop = std::to_string(area.width) + "x" + std::to_string(area.height) + "+" +
                             std::to_string(area.left) + "+" + std::to_string(area.top);
    // A plain bitmap: its size, then one digit per pixel, 1 for dark.
    const std::string command = "import -window " + westonWindow_ +
                                " png:- | convert png:- -crop " + crop +
                                " +repage -colorspace gray -threshold 50% -compress none pbm:-";
    const ProgramRun run = runProgram("sh", {"-c", command}, x11_.name());
    std::istringstream bitmap(run.standardOutput);
    std::string magic;
    int width = 0;
    int height = 0;
    if (run.exitStatus != 0 || !(bitmap >> magic >> width >> height) || magic != "P1") {
        return -1;
    }
    std::vector<bool> darkColumn(static_cast<std::size_t>(width), false);
    char digit = 0;
    for (int pixel = 0; pixel < width * height && bitmap >> digit; ++pixel) {
        if (digit == '1') {
            darkColumn[static_cast<std::size_t>(pixel % width)] = true;
        }
    }
    int marks = 0;
    for (std::size_t column = 0; column < darkColumn.size(); ++column) {
        if (darkColumn[column] && (column == 0 || !darkColumn[column - 1])) {
            ++marks;
        }
    }
    return marks;
}

// Weston follows the X server's pointer inside its window; the pointer is moved on the X screen.
void WestonDisplay::movePointer(int x, int y) const {
    const auto [left, top] = x11_.windowOrigin(westonWindow_);
    x11_.movePointer(left + x, top + y);
}

// Weston draws the pointer where it saw it last, into every picture of the screen: in the
// corner that clientFrame() paints over. Outside weston's window the pointer leaves the
// keyboard's focus as the test set it.
void WestonDisplay::parkPointer() const {
    movePointer(0, 0);
    x11_.movePointer(kScreenWidth + 10, kScreenHeight + 10);
}

void WestonDisplay::click(int x, int y, int times) const {
    movePointer(x, y);
    x11_.xdotool({"click", "--repeat", std::to_string(times), "1"});
    parkPointer();
}

bool WestonDisplay::drag(int x, int y, int dx, int dy, const std::function<bool()>& moved) const {
    movePointer(x, y);
    x11_.xdotool({"mousedown", "1"});
    // The compositor moves the window only from the first motion after it took the request
    // to: each look moves the pointer one step, five steps away and then back and forth
    // between the last two, so that it never leaves the screen.
    int step = 0;
    const bool came = waitUntil([&] {
        ++step;
        const int steps = step <= 5 ? step : 4 + step % 2;
        movePointer(x + steps * dx, y + steps * dy);
        return moved();
    });
    x11_.xdotool({"mouseup", "1"});
    parkPointer();
    return came;
}

bool WestonDisplay::screenshot(const std::string& path) const {
    return x11_.screenshot(westonWindow_, path);
}

bool logShowsTitle(const std::string& log, const std::string& title) {
    return log.find(".set_title(\"" + title + "\")") != std::string::npos;
}

int keyboardFocusCount(const std::string& log) {
    int count = 0;
    for (std::size_t at = log.find("wl_keyboard@"); at != std::string::npos;
         at = log.find("wl_keyboard@", at + 1)) {
        const std::size_t dot = log.find('.', at);
        if (dot != std::string::npos && log.compare(dot, 7, ".enter(") == 0) {
            ++count;
        }
    }
    return count;
}

}  // namespace trelvo::testing
