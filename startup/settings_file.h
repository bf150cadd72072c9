#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/job_fields.h"
#include "core/session_values.h"

namespace trelvo {

inline constexpr const char* kSettingsFileName = "trelvo.ini";

// What a settings file gives; a key that fits no line gives nothing.
struct Settings {
    std::optional<std::string> search;
    std::optional<std::string> replace;
    std::optional<int> confirmation;
    std::optional<std::string> lastPath;
};

// The four lines a missing settings file starts with.
std::vector<std::string> defaultSettingsLines();
// Lines in any order; each is taken by the first key its first characters spell, its value
// starting right behind the key and the character after it. The last fitting line wins.
Settings readSettings(const std::vector<std::string>& lines);
// A confirmation value: only a number that reads as 0 unticks the box; anything else keeps it
// ticked, so that an unreadable value still asks before the source is overwritten.
int confirmationFromText(const std::string& text);
void applySettings(const Settings& settings, JobFields& fields, SessionValues& session);
// The four lines shut-down writes, in their fixed order.
std::vector<std::string> settingsLines(const JobFields& fields, const SessionValues& session);
std::vector<std::string> settingsLines(const std::string& search, const std::string& replace,
                                       int confirmation, const std::string& lastPath);

}  // namespace trelvo
