#include "ui/qt/fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStyle>
#include <span>

#include "ui/layout/caption_room.h"
#include "ui/layout/control_table.h"

namespace trelvo {
namespace {

// Below this a caption is no longer comfortable to read; a face that needs less is not sought.
constexpr double kSmallestPoints = 6.0;
constexpr double kPointStep = 0.25;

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

// What a control draws beside its caption: the box of a check box, the frame of a button.
int decorationWidth(ControlKind kind) {
    const QStyle* style = QApplication::style();
    switch (kind) {
        case ControlKind::CheckBox:
            return style->pixelMetric(QStyle::PM_IndicatorWidth) +
                   style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
        case ControlKind::Button:
            return style->pixelMetric(QStyle::PM_ButtonMargin) +
                   2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth);
        default:
            return 0;
    }
}

bool everyCaptionFits(const QFont& font, ControlFont group) {
    const QFontMetrics metrics(font);
    for (const ControlSpec& spec : windowControls()) {
        if (spec.font != group || spec.caption == nullptr || *spec.caption == '\0' ||
            spec.picture != Picture::None) {
            continue;
        }
        const int needed =
            metrics.horizontalAdvance(QString::fromUtf8(spec.caption)) + decorationWidth(spec.kind);
        if (needed > captionRoom(spec) || metrics.height() > pixelsOf(spec.height)) {
            return false;
        }
    }
    return true;
}

// The design's 8.25 pt where the face allows it; a face wider than the design's is made a
// little smaller, so that each caption of `group` stays inside its box.
QFont fittedFont(const QString& family, bool bold, ControlFont group) {
    QFont font(family);
    font.setBold(bold);
    // The design's size and the step are quarters of a point, which a double holds exactly, so
    // no error adds up over the steps.
    // NOLINTNEXTLINE(clang-analyzer-security.FloatLoopCounter)
    for (double points = kControlFontPoints; points >= kSmallestPoints; points -= kPointStep) {
        font.setPointSizeF(points);
        if (everyCaptionFits(font, group)) {
            break;
        }
    }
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
    return fittedFont(installedFamily(faces(kWindowFontFaces)), false, ControlFont::Default);
}

QFont boldControlFont() {
    return fittedFont(installedFamily(faces(kWindowFontFaces)), true, ControlFont::Bold);
}

QFont creditFont() {
    QFont font = fittedFont(installedFamily(faces(kCreditFontFaces)), true, ControlFont::Credit);
    font.setUnderline(true);
    return font;
}

}  // namespace trelvo
