#pragma once

#include "core/last_resort.h"
#include "core/run_messages.h"
#include "platform/interfaces/dialogs.h"

namespace trelvo {

// A failure that no command reported itself (memory that ran out, an unexpected exception),
// shown in a box; the window goes on. Where even the box fails, the text goes to standard
// error. A lack of memory is told with `outOfMemoryText`.
void showEscapedFailure(Dialogs& dialogs, const EscapedFailure& failure,
                        const char* outOfMemoryText = kCommandOutOfMemory) noexcept;

// Each handler of a window event runs through this: no exception may unwind into the toolkit's
// or the system's frames that called it (Qt's event loop lets none pass, a window procedure's
// caller is the system's), and the window must stay usable after it.
template <typename Handler>
void handleShowingFailures(Dialogs& dialogs, Handler&& handler) noexcept {
    lastResort(
        [&] {
            handler();
            return true;
        },
        [&](const EscapedFailure& failure) { showEscapedFailure(dialogs, failure); }, false);
}

}  // namespace trelvo
