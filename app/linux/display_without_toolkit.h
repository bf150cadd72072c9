#pragma once

#include "platform/display/display.h"

namespace trelvo {

// The display as the executable can see it without Qt: the environment, the X server or the
// Wayland socket. Whether Qt's plugin for it is installed only the window module can tell,
// which makes the choice again in full once it is loaded; so "usable" here means "worth
// loading the module for", and no display here means none for Qt either.
inline DisplayChoice chooseDisplayWithoutToolkit() {
    return chooseDisplay(processDisplayEnvironment(),
                         systemDisplayProbes([](const std::string&) { return true; }));
}

}  // namespace trelvo
