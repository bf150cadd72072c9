#include "app/linux/display_without_toolkit.h"
#include "app/linux/programs.h"
#include "app/seam/failure_on_standard_error.h"
#include "platform/posix/address_space.h"
#include "startup/exit_status.h"

namespace trelvo {

int runWindowMode(const ProgramInfo& program, const CommandLineSplit& commandLine,
                  char* programPath, WindowModuleLoader& module) {
    // Without a display the module is not even loaded: the refusal needs no toolkit.
    const DisplayChoice display = chooseDisplayWithoutToolkit();
    // Under a memory limit that leaves the toolkit too little room, loading it fails in the
    // loader's words ("failed to map segment"), or the loader even ends the process (status
    // 127) while it gives a library its thread-local data: the window is not tried then, and
    // the user is told what it is.
    if (addressSpaceIsShort(kWindowAddressSpace)) {
        sayOnStandardError(kWindowOutOfMemory);
        return kExitFileFailed;
    }
    std::string whyNoWindow = display.reason;
    if (display.platform) {
        if (const WindowModuleTable* table = module.table()) {
            const WindowModeEnd end = table->runWindowMode(program, commandLine, programPath);
            if (end.status) {
                return *end.status;
            }
            whyNoWindow = end.whyNoDisplay;
        } else {
            whyNoWindow = module.failure();
        }
    }
    SignalInterruption interruption;
    const int status = runWithoutDisplay(program, commandLine, whyNoWindow, interruption);
    interruption.endAsRequested();
    return status;
}

}  // namespace trelvo
