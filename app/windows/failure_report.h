#pragma once

#include "core/last_resort.h"

namespace trelvo {

// A failure that reached wWinMain(), told where the program's other messages go: in a box
// where a user sees the desktop, else on standard error. The text is put together on the
// stack, since memory may be what ran out.
void tellEscapedFailure(const EscapedFailure& failure) noexcept;

}  // namespace trelvo
