/*
 * Sends one window command per test case through carryOut and compares everything it leaves behind
 * with an expected record. The fixture fills four fields with known texts and puts scripted
 * services in place of message boxes, file dialogs and program starts; afterwards traces() gathers
 * what they recorded into one value. Because whole records are compared, a command that also
 * triggers a second action fails, not only one that misses its own. The expected records are built
 * from the untouched state and name only their difference.
 */
#include "ui/commands/window_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/memory_job_fields.h"
#include "tests/support/native_file_system.h"
#include "tests/support/scripted_services.h"
#include "tests/support/temp_folder.h"
#include "ui/commands/window_commands.h"

namespace trelvo {
namespace {

using testing::RecordingStarter;

// What a command left behind, as far as a test can see it without a window.
struct Traces {
    int executed = 0;
    std::vector<std::string> boxTitles;
    // One entry per file dialog in the order shown, true for saving: {true} means exactly one
    // dialog, and a save dialog.
    std::vector<bool> fileDialogsSaving;
    std::vector<RecordingStarter::Start> starts;
    std::string search;
    std::string replace;
    // The defaulted comparison takes in every member, so a member added here is checked in all
    // cases at once.
    bool operator==(const Traces&) const = default;
};

struct CommandCase {
    const char* name;
    WindowCommand command;
    Traces expected;
};

// One case per command: each reaches its own command and no other.
class CarryOut : public ::testing::TestWithParam<CommandCase> {
  protected:
    CarryOut() {
        services.program.folder = folder.path().string();
        // Only txt is mapped. The log target is left out, so EditTarget shows which editor an
        // unmapped extension gets.
        folder.write("editor.ini", "txt;gedit\r\n");
        fields.setText(Field::Source, "quelle.txt");
        fields.setText(Field::Target, "ziel.log");
        fields.setText(Field::Search, "Haus");
        fields.setText(Field::Replace, "Hof");
    }

    // A file of the program folder is named without the folder, which is a fresh one per test.
    Traces traces() const {
        // The values follow the order of the members in Traces; the two empty lists are filled by
        // the loops below.
        Traces seen{executed,
                    {},
                    {},
                    services.programs.starts,
                    fields.text(Field::Search),
                    fields.text(Field::Replace)};
        // The separator belongs to the prefix, so that "editor.ini" remains and not a name with a
        // leading separator.
        const std::string programFolder = folder.path().string() + testing::kNativeSeparator;
        for (auto& start : seen.starts) {
            // rfind from position 0 can match only at the start, which makes this a prefix test;
            // "quelle.txt" stays as it is.
            if (start.file.rfind(programFolder, 0) == 0) {
                start.file.erase(0, programFolder.size());
            }
        }
        for (const auto& box : services.dialogs.shown()) {
            seen.boxTitles.push_back(box.title);
        }
        for (const auto& dialog : services.fileDialog.shown) {
            seen.fileDialogsSaving.push_back(dialog.save);
        }
        return seen;
    }

    testing::TempFolder folder;
    testing::ScriptedServices services;
    testing::NativeFileSystem files;
    // Built from services and files, so it must be declared after both: members are initialised in
    // the order of declaration.
    Platform platform = services.with(files);
    MemoryJobFields fields;
    SessionValues session;
    int executed = 0;
};

TEST_P(CarryOut, ReachesItsCommandAndNoOther) {
    const CommandCase& c = GetParam();
    if (c.command == WindowCommand::ShowInfo || c.command == WindowCommand::ShowHelp) {
        services.dialogs.expect(
            {"", c.expected.boxTitles.at(0), Icon::Information, Buttons::Ok, Answer::Ok, true});
    }
    // Answered for all cases, though only the two Choose commands are expected to show a dialog.
    services.fileDialog.answer("neu.txt");

    carryOut(c.command, fields, session, platform, [this] { ++executed; });

    EXPECT_EQ(traces(), c.expected);
}

Traces unchanged() {
    // Must stay in step with the two texts that the fixture's constructor sets.
    return {0, {}, {}, {}, "Haus", "Hof"};
}

// Applies the change to a copy of the untouched state: t.executed = 1 yields {1, {}, {}, {},
// "Haus", "Hof"}.
Traces with(auto change) {
    Traces traces = unchanged();
    change(traces);
    return traces;
}

std::vector<CommandCase> commandCases() {
    return {
        {"None", WindowCommand::None, unchanged()},
        {"Execute", WindowCommand::Execute, with([](Traces& t) { t.executed = 1; })},
        {"SwapTexts", WindowCommand::SwapTexts, with([](Traces& t) {
             t.search = "Hof";
             t.replace = "Haus";
         })},
        {"ChooseSource", WindowCommand::ChooseSource,
         with([](Traces& t) { t.fileDialogsSaving = {false}; })},
        {"ChooseTarget", WindowCommand::ChooseTarget,
         with([](Traces& t) { t.fileDialogsSaving = {true}; })},
        {"EditSource", WindowCommand::EditSource, with([](Traces& t) {
             t.starts = {{"gedit", "quelle.txt"}};
         })},
        {"EditTarget", WindowCommand::EditTarget, with([](Traces& t) {
             t.starts = {{"notepad.exe", "ziel.log"}};
         })},
        {"ShowInfo", WindowCommand::ShowInfo, with([](Traces& t) { t.boxTitles = {"INFO:"}; })},
        {"ShowHelp", WindowCommand::ShowHelp, with([](Traces& t) { t.boxTitles = {"Hilfe"}; })},
        {"OpenWebPage", WindowCommand::OpenWebPage, with([](Traces& t) {
             t.starts = {{"explorer.exe", kWebAddress}};
         })},
        {"ViewEditorMap", WindowCommand::ViewEditorMap, with([](Traces& t) {
             t.starts = {{"notepad.exe", "editor.ini"}};
         })},
        {"ViewLog", WindowCommand::ViewLog, with([](Traces& t) {
             t.starts = {{"notepad.exe", "trelvo.log"}};
         })},
    };
}

// The case name becomes the end of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(EveryCommand, CarryOut, ::testing::ValuesIn(commandCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trelvo
