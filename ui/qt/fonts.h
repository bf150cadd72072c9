#pragma once

#include <QFont>
#include <QStringList>

namespace trelvo {

// The window was laid out for "MS Sans Serif" 8.25 pt: its own font, which every control uses
// that asks for no other.
QFont windowFont();
// The field captions and the Execute button: the same, bold.
QFont boldControlFont();
// The credit label: "Arial" 8.25 pt bold and underlined.
QFont creditFont();

// The first of `preferred` that is installed, else the system's sans-serif face: a face of
// similar width keeps the captions inside their fixed labels on systems that have neither.
QString installedFamily(const QStringList& preferred);

}  // namespace trelvo
