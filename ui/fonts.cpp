#include "ui/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>

namespace trelvo {
namespace {

constexpr double kPointSize = 8.25;

// The face that the system's general font really draws with, not an alias such as "Sans Serif".
QString systemSansSerifFamily() {
    return QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family();
}

QFont sizedFont(const QString& family, bool bold) {
    QFont font(family);
    font.setPointSizeF(kPointSize);
    font.setBold(bold);
    return font;
}

}  // namespace

QString installedFamily(const QStringList& preferred) {
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : preferred) {
        if (installed.contains(family, Qt::CaseInsensitive)) {
            return family;
        }
    }
    return systemSansSerifFamily();
}

QFont windowFont() {
    return sizedFont(installedFamily({"MS Sans Serif", "Arial", "Liberation Sans"}), false);
}

QFont boldControlFont() {
    return sizedFont(installedFamily({"MS Sans Serif", "Arial", "Liberation Sans"}), true);
}

QFont creditFont() {
    QFont font = sizedFont(installedFamily({"Arial", "Liberation Sans", "MS Sans Serif"}), true);
    font.setUnderline(true);
    return font;
}

}  // namespace trelvo
