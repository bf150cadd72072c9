/*
 * Tries for the window in steps, and each step that fails supplies the reason to report: the
 * display check, the loading of the module, the module's own display check. Only a status from the
 * module ends the function early.
 */
#include "app/display_without_toolkit.h"
#include "app/programs.h"

namespace trelvo {

int runWindowMode(const ProgramInfo& program, char* programPath, WindowModuleLoader& module) {
    // Without a display the module is not even loaded: the refusal needs no toolkit.
    const DisplayChoice display = chooseDisplayWithoutToolkit();
    std::string whyNoWindow = display.reason;
    if (display.platform) {
        if (const WindowModuleTable* table = module.table()) {
            const WindowModeEnd end = table->runWindowMode(program, programPath);
            if (end.status) {
                return *end.status;
            }
            whyNoWindow = end.whyNoDisplay;
        } else {
            whyNoWindow = module.failure();
        }
    }
    SignalInterruption interruption;
    const int status = runWithoutDisplay(program, whyNoWindow, interruption);
    // Comes after runWithoutDisplay has returned, when its console session is already destroyed.
    interruption.endAsRequested();
    return status;
}

}  // namespace trelvo
