#include "platform/qt/toolkit_teardown.h"

#include <QGuiApplication>
#include <QString>
#include <cstdio>
#include <cstdlib>

namespace trelvo {

bool toolkitTeardownMayHang() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void endBeforeToolkitTeardown(int status) {
    // Standard error is unbuffered; anything a C stream still holds goes out first.
    std::fflush(nullptr);
    std::_Exit(status);
}

}  // namespace trelvo
