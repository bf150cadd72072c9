#include "platform/qt/title_bars.h"

#include <QGuiApplication>
#include <QString>

#include "platform/display/compositor_title_bars.h"

namespace trelvo {

// Qt's Wayland platform goes by several names ("wayland", "wayland-egl", "wayland-generic"),
// each with Qt's own title bars. A compositor that cannot be asked is left to Qt, as before.
TitleBars titleBarsOfThisSession() {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return TitleBars::WindowSystem;
    }
    if (!qEnvironmentVariableIsEmpty("QT_WAYLAND_DISABLE_WINDOWDECORATION")) {
        return TitleBars::WindowSystem;
    }
    return waylandCompositorDrawsTitleBars().value_or(true) ? TitleBars::WindowSystem
                                                            : TitleBars::Program;
}

}  // namespace trelvo
