#pragma once

#include "platform/interfaces/clock.h"
#include "platform/interfaces/code_page.h"
#include "platform/interfaces/dialogs.h"
#include "platform/interfaces/file_dialog.h"
#include "platform/interfaces/file_system.h"
#include "platform/interfaces/interruption.h"
#include "platform/interfaces/key_state.h"
#include "platform/interfaces/program_info.h"
#include "platform/interfaces/program_starter.h"
#include "platform/interfaces/sleeper.h"

namespace trelvo {

// The services the program's logic asks of the system. `app` builds the real adapters, tests
// build scripted ones; the logic cannot tell them apart.
struct Platform {
    Dialogs& dialogs;
    FileSystem& files;
    Clock& clock;
    KeyState& keys;
    Sleeper& sleeper;
    const ProgramInfo& program;
    FileDialog& fileDialog;
    ProgramStarter& programs;
    const CodePage& codePage;
    Interruption& interruption;
};

}  // namespace trelvo
