/*
 * Checks which program is chosen to open a file when the user's editor settings and the installed
 * programs vary. Each case fills a fresh folder with stub programs, hands that folder over as the
 * only place to search, and compares the resulting launch with an expected word list. Placeholders
 * in the cases are replaced at run time, because the folder's path is not known when the table is
 * written.
 */
#include "platform/xdg/fallback_editor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace trelvo {
namespace {

namespace fs = std::filesystem;

struct FallbackCase {
    const char* name;
    std::vector<std::string> installed;  // executables in the one folder searched
    // The user's two editor commands; an empty string means that none is set. Neither may be null,
    // as both are turned into strings.
    const char* visual;
    const char* editor;
    const char* file;
    // The expected argument list; a leading "@" marks a word that is a path in the folder.
    std::vector<std::string> expected;  // empty: no editor at all
};

class FallbackEditor : public ::testing::TestWithParam<FallbackCase> {
  protected:
    void install(const std::string& name) const {
        folder_.write(name, "#!/bin/sh\n");
        // This replaces the whole mode, giving the owner the right to execute. Without it the stub
        // would be no different from "not-executable" below.
        fs::permissions(folder_.file(name), fs::perms::owner_all);
    }
    // "@DIR@" in a command stands for the folder.
    std::string command(std::string text) const {
        // Only the first placeholder is replaced; 5 is its length. A command without one, the
        // empty one included, comes back as it was.
        if (const std::size_t at = text.find("@DIR@"); at != std::string::npos) {
            text.replace(at, 5, folder_.path().string());
        }
        return text;
    }
    std::vector<std::string> resolved(const std::vector<std::string>& words) const {
        std::vector<std::string> result;
        for (const std::string& word : words) {
            // "@vim" becomes the path of "vim" in the folder, while "-e" stays as it is. No word
            // may be empty, since `front` needs a character.
            result.push_back(word.front() == '@' ? folder_.file(word.substr(1)) : word);
        }
        return result;
    }

    // Each case runs on a new fixture object, so no stub of one case is found by the next.
    testing::TempFolder folder_;
};

TEST_P(FallbackEditor, ChoosesTheUsersEditorInATerminalElseAGraphicalOne) {
    const FallbackCase& given = GetParam();
    for (const std::string& name : given.installed) {
        install(name);
    }
    folder_.write("not-executable", "#!/bin/sh\n");  // found, but no program to start

    // With the folder as the search path, editors and terminals installed on the machine cannot
    // change the result.
    const std::optional<ProgramLaunch> launch = fallbackEditorFor(
        given.file, folder_.path().string(), command(given.visual), command(given.editor));

    if (given.expected.empty()) {
        EXPECT_EQ(launch, std::nullopt);
        // An empty list has no first word, so the checks below must not be reached.
        return;
    }
    ASSERT_NE(launch, std::nullopt);
    // The program is started by its full path, but its first argument stays the bare name: "xterm"
    // in the list, the folder's "xterm" as the path.
    EXPECT_EQ(launch->path, folder_.file(given.expected.front()));
    EXPECT_EQ(launch->arguments, resolved(given.expected)) << "the first word is the name";
}

// An editor from the user's settings is wrapped in a terminal, each terminal with its own switch
// before the command. If either the terminal or the editor is missing, a graphical editor gets the
// file directly. Quotes in a command are resolved ("+1" loses them), and a file name with a space
// stays one argument. The order of `installed` has no say: "gnome-text-editor" wins although it is
// named last. "-n.txt" gets "./" in front so that the editor does not read it as a switch.
INSTANTIATE_TEST_SUITE_P(
    Choices, FallbackEditor,
    ::testing::Values(
        FallbackCase{"VisualComesBeforeEditor",
                     {"x-terminal-emulator", "vim", "nano", "gedit"},
                     "vim",
                     "nano",
                     "/home/a/editor.ini",
                     {"x-terminal-emulator", "-e", "@vim", "/home/a/editor.ini"}},
        FallbackCase{"EditorWithItsOwnArguments",
                     {"x-terminal-emulator", "emacs"},
                     "",
                     "emacs -nw \"+1\"",
                     "/a b/trelvo.log",
                     {"x-terminal-emulator", "-e", "@emacs", "-nw", "+1", "/a b/trelvo.log"}},
        FallbackCase{"EditorGivenAsAPath",
                     {"xterm", "my nano"},
                     "",
                     "\"@DIR@/my nano\"",
                     "/x.txt",
                     {"xterm", "-e", "@my nano", "/x.txt"}},
        FallbackCase{"GnomeTerminalTakesTheCommandAfterTwoDashes",
                     {"gnome-terminal", "xterm", "vi"},
                     "vi",
                     "",
                     "/x.txt",
                     {"gnome-terminal", "--", "@vi", "/x.txt"}},
        FallbackCase{"XfceTerminalTakesItAfterX",
                     {"xfce4-terminal", "vi"},
                     "vi",
                     "",
                     "/x.txt",
                     {"xfce4-terminal", "-x", "@vi", "/x.txt"}},
        FallbackCase{"NoTerminalMeansAGraphicalEditor",
                     {"vim", "mousepad"},
                     "vim",
                     "",
                     "/x.txt",
                     {"mousepad", "/x.txt"}},
        FallbackCase{"AMissingUserEditorMeansAGraphicalEditor",
                     {"x-terminal-emulator", "kate"},
                     "",
                     "no-such-editor",
                     "/x.txt",
                     {"kate", "/x.txt"}},
        FallbackCase{"AUserEditorThatCannotRunMeansAGraphicalEditor",
                     {"x-terminal-emulator", "kate"},
                     "not-executable",
                     "",
                     "/x.txt",
                     {"kate", "/x.txt"}},
        FallbackCase{"TheListsOrderDecides",
                     {"geany", "kwrite", "gnome-text-editor"},
                     "",
                     "",
                     "/x.txt",
                     {"gnome-text-editor", "/x.txt"}},
        FallbackCase{
            "ANameLikeASwitchStaysAFile", {"gedit"}, "", "", "-n.txt", {"gedit", "./-n.txt"}},
        FallbackCase{"NothingInstalled", {"x-terminal-emulator"}, "vim", "", "/x.txt", {}}),
    [](const ::testing::TestParamInfo<FallbackCase>& info) {
        // GoogleTest builds the test's name from this, so case names must be unique and hold only
        // letters, digits and underscores.
        return std::string(info.param.name);
    });

}  // namespace
}  // namespace trelvo
