#pragma once

#include <optional>

namespace trelvo {

// Whether the Wayland compositor that WAYLAND_DISPLAY names draws the title bars of its clients'
// windows: it does when it offers the xdg-decoration protocol (KWin, sway). One that does not
// (mutter, weston) leaves the title bar to each client, and Qt then draws its own, with a
// maximize button on every window. None when no compositor answers, or libwayland-client is
// not installed. The library is loaded at run time, so that nothing of Wayland is needed to
// build the program.
std::optional<bool> waylandCompositorDrawsTitleBars();

}  // namespace trelvo
