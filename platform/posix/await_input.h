#pragma once

#include "platform/interfaces/interruption.h"

namespace trelvo {

// Waits until `fd` has input to read (or has nothing more to give), and returns true then; false
// as soon as `interruption` is requested, within a tenth of a second: a question that waits on
// the terminal must not keep a signalled program alive.
bool awaitInput(int fd, Interruption& interruption);
// The same, asking `interrupted` (a run's source asks whether a signal has ended the run).
bool awaitInput(int fd, bool (*interrupted)());

}  // namespace trelvo
