// "Editor.ini" in the window of the real program, on a desktop whose default application for
// text is this program itself (its desktop entry trelvo.desktop, as a desktop without any text
// editor chooses it): the file must open in an editor, never in a second window of trelvo.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/posix/program_copy.h"
#include "tests/support/posix/run_program.h"
#include "tests/support/posix/wait_until.h"
#include "tests/support/posix/xvfb_display.h"
#include "tests/support/temp_folder.h"

namespace trelvo {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using testing::waitUntil;

// "Editor.ini" (Label11), a few pixels inside its top left corner.
constexpr int kEditorMapLeft = 3240 / 15 + 6;
constexpr int kEditorMapTop = 0 / 15 + 6;

struct ChoiceCase {
    const char* name;
    const char* editorVariable;  // $EDITOR, or nullptr for none
    Lines record;                // "@bin/" and "@folder/" stand for the test's folders
};

class EditorChoice : public ::testing::TestWithParam<ChoiceCase> {
  protected:
    EditorChoice() {
        testing::copyProgramWithItsWindow(folder.path().string());
        fs::create_directories(folder.file("bin"));
        fs::create_directories(folder.file("config"));
        fs::create_directories(folder.file("data/applications"));
    }
    void SetUp() override {
        if (display.name().empty()) {
            GTEST_SKIP() << "Xvfb or xdotool is not installed";
        }
        if (testing::runProgram("sh", {"-c", "command -v xdg-mime"}).exitStatus != 0) {
            GTEST_SKIP() << "xdg-mime (xdg-utils) is not installed";
        }
    }

    // A program on the test's PATH that records its name and its arguments, in one step, so
    // that the test never reads half a record.
    std::string recorder(const std::string& name) const {
        const std::string path = folder.file("bin/" + name);
        const std::string record = folder.file("record");
        folder.write("bin/" + name,
                     "#!/bin/sh\n{ printf '%s\\n' \"$(basename \"$0\")\"; for a "
                     "in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '" +
                         record + ".part'\nmv '" + record + ".part' '" + record + "'\n");
        fs::permissions(path, fs::perms::owner_all);
        return path;
    }

    // The desktop: this program's entry, whose program here only records that it was started,
    // made the default for text in the user's mimeapps.list.
    void makeThisProgramTheDesktopsDefault() const {
        const std::string self = recorder("trelvo");
        folder.write("data/applications/trelvo.desktop",
                     "[Desktop Entry]\nType=Application\nName=trelvo\nExec=" + self +
                         " -q %f\nMimeType=text/plain;\n");
        folder.write("config/mimeapps.list", "[Default Applications]\ntext/plain=trelvo.desktop\n");
    }

    void start(const char* editorVariable) {
        const char* path = std::getenv("PATH");
        std::vector<std::string> command = {
            "-u",
            "XDG_CURRENT_DESKTOP",
            "-u",
            "DESKTOP_SESSION",
            "-u",
            "KDE_FULL_SESSION",
            "-u",
            "GNOME_DESKTOP_SESSION_ID",
            "-u",
            "VISUAL",
            "-u",
            "EDITOR",
            "PATH=" + folder.file("bin") + ":" + (path != nullptr ? path : "/usr/bin:/bin"),
            "XDG_CONFIG_HOME=" + folder.file("config"),
            "XDG_DATA_HOME=" + folder.file("data")};
        if (editorVariable != nullptr) {
            command.push_back(std::string("EDITOR=") + editorVariable);
        }
        command.push_back(folder.file("trelvo"));
        program = std::make_unique<testing::BackgroundProgram>("env", command, display.name());
        window = display.waitForWindow("trelvo 2.0.3");
    }

    void clickEditorMap() const {
        const auto [left, top] = display.windowOrigin(window);
        display.movePointer(left + kEditorMapLeft, top + kEditorMapTop);
        display.xdotool({"click", "1"});
    }

    Lines record() const {
        Lines lines;
        std::istringstream text(folder.read("record"));
        for (std::string line; std::getline(text, line);) {
            lines.push_back(line);
        }
        return lines;
    }
    Lines expected(const Lines& words) const {
        Lines result;
        for (const std::string& word : words) {
            if (word.rfind("@bin/", 0) == 0) {
                result.push_back(folder.file("bin/" + word.substr(5)));
            } else if (word.rfind("@folder/", 0) == 0) {
                result.push_back(folder.file(word.substr(8)));
            } else {
                result.push_back(word);
            }
        }
        return result;
    }

    testing::TempFolder folder;
    testing::XvfbDisplay display;
    std::unique_ptr<testing::BackgroundProgram> program;
    std::string window;
};

TEST_P(EditorChoice, TheEditorMapOpensInAnEditorNotInThisProgram) {
    makeThisProgramTheDesktopsDefault();
    recorder("gedit");
    recorder("x-terminal-emulator");
    recorder("vi");
    start(GetParam().editorVariable);

    clickEditorMap();

    ASSERT_TRUE(waitUntil([&] { return fs::exists(folder.file("record")); }))
        << "no program was started";
    EXPECT_EQ(record(), expected(GetParam().record));
}

INSTANTIATE_TEST_SUITE_P(
    Editors, EditorChoice,
    ::testing::Values(ChoiceCase{"TheUsersEditorInATerminal",
                                 "vi",
                                 {"x-terminal-emulator", "-e", "@bin/vi", "@folder/editor.ini"}},
                      ChoiceCase{"AGraphicalEditor", nullptr, {"gedit", "@folder/editor.ini"}}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trelvo
