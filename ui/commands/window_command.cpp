/*
 * Connects each window command with the function that carries it out. The caller supplies the
 * fields, session and platform the commands work on, and its own function for Execute.
 */
#include "ui/commands/window_command.h"

#include "editors/edit_commands.h"
#include "ui/commands/window_commands.h"

namespace trelvo {

// Every command has its case and there is no default: the build refuses a command that is
// added to the enum but not carried out here (-Werror=switch, ui/commands/CMakeLists.txt).
void carryOut(WindowCommand command, JobFields& fields, SessionValues& session, Platform& platform,
              const std::function<void()>& execute) {
    // editFile takes the file choice as a callback, so it is bound to this call's arguments here
    // and shared with the two plain choose commands. The captures are references and must not be
    // used after carryOut returns.
    const auto chooseSource = [&] { chooseSourceFile(fields, session, platform); };
    const auto chooseTarget = [&] { chooseTargetFile(fields, session, platform); };
    switch (command) {
        case WindowCommand::None:
            return;
        case WindowCommand::Execute:
            execute();
            return;
        case WindowCommand::SwapTexts:
            swapTexts(fields);
            return;
        case WindowCommand::ChooseSource:
            chooseSource();
            return;
        case WindowCommand::ChooseTarget:
            chooseTarget();
            return;
        case WindowCommand::EditSource:
            // Button and chooser have to match: chooseSource fills both file fields, while
            // chooseTarget changes the target alone.
            editFile(EditButton::Source, fields, session, platform, chooseSource);
            return;
        case WindowCommand::EditTarget:
            editFile(EditButton::Target, fields, session, platform, chooseTarget);
            return;
        case WindowCommand::ShowInfo:
            showInfo(platform);
            return;
        case WindowCommand::OpenWebPage:
            openWebPage(platform);
            return;
        case WindowCommand::ShowHelp:
            showHelp(platform);
            return;
        case WindowCommand::ViewEditorMap:
            viewEditorMap(platform);
            return;
        case WindowCommand::ViewLog:
            viewLog(platform);
            return;
    }
}

}  // namespace trelvo
