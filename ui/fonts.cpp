/*
 * Builds the window's fonts by taking the first installed face from a preference list of the
 * control table, or else the system's own, and giving it size and weight.
 */
#include "ui/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <span>

#include "ui/layout/control_table.h"

namespace trelvo {
namespace {

QStringList faces(std::span<const char* const> names) {
    QStringList list;
    for (const char* name : names) {
        list << QString::fromUtf8(name);
    }
    return list;
}

// The face that the system's general font really draws with, not an alias such as "Sans Serif".
QString systemSansSerifFamily() {
    return QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family();
}

QFont sizedFont(const QString& family, bool bold) {
    QFont font(family);
    // The size is 8.25 points, a fraction that the integer setPointSize could not hold.
    font.setPointSizeF(kControlFontPoints);
    font.setBold(bold);
    return font;
}

}  // namespace

// The order of `preferred` decides: where "MS Sans Serif" is missing but "Arial" and "Liberation
// Sans" are installed, Arial is taken. Qt's font database needs a running QGuiApplication.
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
    return sizedFont(installedFamily(faces(kWindowFontFaces)), false);
}

QFont boldControlFont() {
    return sizedFont(installedFamily(faces(kWindowFontFaces)), true);
}

// A QFont carries no colour, so the credit's blue has to be set on the label itself.
QFont creditFont() {
    QFont font = sizedFont(installedFamily(faces(kCreditFontFaces)), true);
    font.setUnderline(true);
    return font;
}

}  // namespace trelvo
