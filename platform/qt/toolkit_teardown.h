#pragma once

namespace trelvo {

// Qt 6.4's Wayland client now and then deadlocks while it takes down its connection to the
// compositor at the end of the program: its display waits for an event thread that waits for a
// read nobody makes, and the process, its work done and its window gone, never ends. True on
// Qt's Wayland platforms, where the window mode therefore ends before that teardown. Needs the
// QGuiApplication.
bool toolkitTeardownMayHang();

// Ends the process with `status` without running any destructor, the toolkit's among them. Only
// for the end of the window mode: by then every file the program wrote is written and closed
// (the settings at the window's close, the log after each run), so nothing is left to finish.
[[noreturn]] void endBeforeToolkitTeardown(int status);

}  // namespace trelvo
