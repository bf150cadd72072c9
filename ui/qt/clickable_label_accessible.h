#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace trelvo {

// What a screen reader sees of a clickable caption: a link, with a press action that starts the
// caption's command as a click does. Qt's own interface for a label offers no action at all.
// Qt asks the factory for every object a reader touches; it answers only for clickable captions.
QAccessibleInterface* clickableLabelAccessible(const QString& className, QObject* object);

// Hands the factory to Qt's accessibility. Qt keeps one list of factories for the program and
// takes each factory once, so calling this for every window does no harm.
void offerClickableLabelsToReaders();

}  // namespace trelvo
