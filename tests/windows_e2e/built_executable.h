#pragma once

#include <string>

#include "platform/windows/wide_text.h"

namespace trelvo::testing {

// The executable the test program was built with (TRELVO_EXECUTABLE). The build names it by its
// path on the building machine; under Wine the Unix root is drive Z:.
inline std::wstring builtExecutable() {
    std::wstring path = widen(TRELVO_EXECUTABLE);
    if (!path.empty() && path.front() == L'/') {
        path = L"Z:" + path;
    }
    return path;
}

}  // namespace trelvo::testing
