#pragma once

namespace trelvo {

// What a screen reader sees of a clickable caption: a link named by the caption (the window
// sets every control's accessible name), with a press action that starts the caption's command
// as a click does. Qt's own interface for a label offers no action at all.
//
// Hands the factory of such interfaces to Qt's accessibility. Qt keeps one list of factories for
// the program and takes each factory once, so calling this for every window does no harm.
void offerClickableLabelsToReaders();

}  // namespace trelvo
