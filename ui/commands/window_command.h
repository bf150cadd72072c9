#pragma once

#include <functional>

#include "core/job_fields.h"
#include "core/session_values.h"
#include "platform/interfaces/platform.h"

namespace trelvo {

// What a control of the window starts when it is clicked: the command column of the control
// table (ui/layout/control_table.h). Both windows take a control's command from its row and
// hand it to carryOut(), so that each command is wired once, by a name the compiler checks.
enum class WindowCommand {
    None,  // a control that starts nothing: the plain labels, the text boxes, the check box
    Execute,
    SwapTexts,
    ChooseSource,
    ChooseTarget,
    EditSource,
    EditTarget,
    ShowInfo,
    OpenWebPage,
    ShowHelp,
    ViewEditorMap,
    ViewLog,
};

// Carries out the command of a clicked control. Execute is handed in by the window: each window
// keeps its own watch over a run (close requests, the end of the session).
void carryOut(WindowCommand command, JobFields& fields, SessionValues& session, Platform& platform,
              const std::function<void()>& execute);

}  // namespace trelvo
