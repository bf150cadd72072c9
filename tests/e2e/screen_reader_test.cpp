// The real window as a screen reader meets it: the program on a private X server, its tree read
// through AT-SPI on a session bus of the test's own (tests/e2e/scripts/accessibility_tree.py).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/posix/program_copy.h"
#include "tests/support/posix/run_program.h"
#include "tests/support/posix/xvfb_display.h"
#include "tests/support/temp_folder.h"

namespace trelvo {
namespace {

// One object of the tree: AT-SPI's role name, the name a reader speaks, its actions.
struct Accessible {
    std::string role;
    std::string name;
    std::string actions;
    bool operator==(const Accessible&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Accessible& node) {
    return out << node.role << " \"" << node.name << "\" [" << node.actions << "]";
}

struct TreeRun {
    std::vector<Accessible> nodes;
    std::vector<std::string> appearedWindows;
};

TreeRun parsedTree(const std::string& output) {
    TreeRun run;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, '\t');) {
            fields.push_back(field);
        }
        if (fields.size() == 2 && fields[0] == "window") {
            run.appearedWindows.push_back(fields[1]);
        } else if (fields.size() >= 2) {
            run.nodes.push_back({fields[0], fields[1], fields.size() > 2 ? fields[2] : ""});
        }
    }
    return run;
}

class ScreenReader : public ::testing::Test {
  protected:
    ScreenReader() { testing::copyProgramWithItsWindow(folder.path().string()); }

    void SetUp() override {
        if (display.name().empty() ||
            testing::runProgram("sh", {"-c", "command -v dbus-run-session"}).exitStatus != 0 ||
            !std::filesystem::exists(kAccessibilityBusService) ||
            testing::runProgram(kDebianPython, {"-c", "import pyatspi"}).exitStatus != 0) {
            GTEST_SKIP() << "Xvfb, dbus-run-session, at-spi2-core or Python's pyatspi is not "
                            "installed";
        }
    }

    // Starts the program, reads its tree and carries out the first action of the control named
    // `pressed`, all inside one session bus that dies with the run.
    TreeRun readTree(const std::string& pressed) const {
        const testing::ProgramRun run = testing::runProgram(
            "dbus-run-session",
            {"--", kDebianPython, TRELVO_ACCESSIBILITY_SCRIPT, folder.file("trelvo"), pressed},
            display.name());
        EXPECT_EQ(run.exitStatus, 0) << run.standardError;
        return parsedTree(run.standardOutput);
    }

    // pyatspi comes with Debian's Python, not with whichever other one is first on the path.
    static constexpr const char* kDebianPython = "/usr/bin/python3";
    // How the session bus starts the accessibility bus when the program asks for it.
    static constexpr const char* kAccessibilityBusService =
        "/usr/share/dbus-1/services/org.a11y.Bus.service";
    testing::TempFolder folder;
    testing::XvfbDisplay display;
};

// Each text box is read by its caption, each picture button by its tool-tip, "<>" by what it
// does; the five clickable captions are links that a reader can press.
TEST_F(ScreenReader, EveryControlHasANameAndEveryCaptionCanBePressed) {
    const TreeRun tree = readTree("Info");
    const std::vector<Accessible> expected{
        {"text", "Quelldatei", "SetFocus"},
        {"text", "Zieldatei", "SetFocus"},
        {"text", "Suchtext", "SetFocus"},
        {"text", "Ersetzen durch...", "SetFocus"},
        {"text", "Status", "SetFocus"},
        {"text", "Startzeit", "SetFocus"},
        {"text", "Endzeit", "SetFocus"},
        {"check box", "Bestätigung bei überschreiben", "Toggle,SetFocus"},
        {"push button", "Quelldatei öffnen", "Press,SetFocus"},
        {"push button", "Quelldatei editierern", "Press,SetFocus"},
        {"push button", "Zieldatei öffnen", "Press,SetFocus"},
        {"push button", "Zieldatei editierern", "Press,SetFocus"},
        {"push button", "Suchtext und Ersetzungstext austauschen", "Press,SetFocus"},
        {"link", "Log's", "Press,SetFocus"},
        {"link", "Editor.ini", "Press,SetFocus"},
        {"link", "Info", "Press,SetFocus"},
        {"link", "Hilfe", "Press,SetFocus"},
        {"link", "trelvo-Team", "Press,SetFocus"},
    };
    for (const Accessible& control : expected) {
        EXPECT_NE(std::find(tree.nodes.begin(), tree.nodes.end(), control), tree.nodes.end())
            << "missing: " << control;
    }
    for (const Accessible& node : tree.nodes) {
        EXPECT_FALSE(node.name.empty()) << "a control without a name: " << node;
        EXPECT_EQ(node.name.find('<'), std::string::npos) << "read as its symbols: " << node;
    }
    EXPECT_EQ(tree.appearedWindows, std::vector<std::string>{"INFO:"})
        << "pressing \"Info\" shows the information box";
}

}  // namespace
}  // namespace trelvo
