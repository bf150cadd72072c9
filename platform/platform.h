#pragma once

#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/dialogs.h"
#include "platform/file_dialog.h"
#include "platform/file_system.h"
#include "platform/interruption.h"
#include "platform/key_state.h"
#include "platform/program_info.h"
#include "platform/program_starter.h"
#include "platform/sleeper.h"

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
