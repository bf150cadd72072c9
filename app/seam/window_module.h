#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/interfaces/dialogs.h"
#include "platform/interfaces/interruption.h"
#include "platform/interfaces/program_info.h"
#include "startup/command_line.h"

// The seam between the trelvo executable and its window module (Linux): the module holds the
// Qt window and the Qt message boxes, and the executable loads it only when it opens the window
// or must show a box to a person, so that a run that shows nothing maps no toolkit.
//
// Both files are built from one tree by one compiler, so the table passes the program's own C++
// types (strings, the service interfaces) as they are; nothing here is meant for a module of
// another build. The table's first fields let the executable refuse one: a module whose
// interface number, program version or compiler differs is reported as broken, never called.
// The executable carries its own copy of the C++ runtime and the module uses the shared one
// (app/linux/CMakeLists.txt): of the same compiler, so a string has one layout in both, and both
// take their memory from the one C library; what crosses is such data and virtual calls of the
// interfaces, never a stream or other state of a runtime.

namespace trelvo {

// Raised whenever a type that crosses this seam, or the table, changes its shape.
inline constexpr std::uint32_t kWindowModuleInterface = 2;

// The file name of the module, beside the executable or in its library folder.
inline constexpr const char* kWindowModuleFile = "trelvo-window.so";

// The name of the module's entry point, a C function without arguments that returns the table.
inline constexpr const char* kWindowModuleEntry = "trelvo_window_module";

// The build a module and an executable must share.
#define TRELVO_WINDOW_MODULE_BUILD TRELVO_VERSION_TEXT " " __VERSION__

// Window mode: how it ended. Without a display the window cannot be shown; the module then
// does nothing at all (no program file touched) and says why, and the executable reports it as
// it does without a module.
struct WindowModeEnd {
    std::optional<int> status;
    std::string whyNoDisplay;
};

// Message boxes for a command-line run, shown as Qt dialogs while no window is shown.
struct BoxesRequest {
    char* programPath;           // argv[0], for Qt
    Interruption& interruption;  // a signal ends an open box
};

struct WindowModuleTable {
    std::uint32_t interface;
    const char* build;
    // Probes the display and, when one is usable, runs start-up in the window, on the command
    // line as the executable split it, and the window until it closes. The module watches the
    // signals itself (see window_module_entry.cpp).
    WindowModeEnd (*runWindowMode)(const ProgramInfo& program, const CommandLineSplit& commandLine,
                                   char* programPath);
    // Qt message boxes; nothing, and the reason in `whyNot`, when no display is usable after
    // all. Given back through closeBoxes, never deleted by the caller.
    Dialogs* (*openBoxes)(const BoxesRequest& request, std::string& whyNot);
    void (*closeBoxes)(Dialogs* boxes);
};

}  // namespace trelvo

extern "C" {
using TrelvoWindowModuleEntry = const trelvo::WindowModuleTable* (*)();
}
