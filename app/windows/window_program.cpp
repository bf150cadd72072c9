#include "app/windows/programs.h"

namespace trelvo {

// Stands in until the Win32 window exists: window mode is not available yet.
int runWithWindow(const ProgramInfo&, Platform&) {
    return 5;
}

}  // namespace trelvo
