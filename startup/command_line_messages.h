#pragma once

#include <string>

namespace trelvo {

// The texts that tell the user about a command line that was not read to its end.

// "Fehler in Commandlineparameter '<value>'". An empty value says nothing about where the
// switch is, so then a second line names the switch as it was written (when it shows anything).
std::string unrecognisedSwitchMessage(const std::string& value, const std::string& written);

// The log record of the same switch: the box's text on one line, the second line behind " | ".
std::string unrecognisedSwitchRecord(const std::string& now, const std::string& value,
                                     const std::string& written);

// A switch that could not be read ended the reading: names the text from there on, and says
// that nothing was run.
std::string unreadSwitchMessage(const std::string& unread);

}  // namespace trelvo
