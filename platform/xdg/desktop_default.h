#pragma once

#include <string>

namespace trelvo {

// The desktop entry (such as "org.gnome.TextEditor.desktop") that the desktop opens `file`
// with, as xdg-mime reports it: first the file's type, then the type's default application.
// xdg-mime asks whichever desktop runs (GNOME, KDE, the mimeapps.list files of any other), as
// xdg-open does before it opens the file. `searchPath` is where xdg-mime is looked for. Empty
// when there is no xdg-mime, the file's type cannot be told, or the type has no default.
std::string desktopDefaultFor(const std::string& file, const std::string& searchPath);

}  // namespace trelvo
