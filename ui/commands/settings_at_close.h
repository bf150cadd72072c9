#pragma once

#include <ostream>

#include "core/job_fields.h"
#include "core/session_values.h"
#include "platform/interfaces/platform.h"

namespace trelvo {

// What closing the window says under the reason when the settings file could not be written.
inline constexpr const char* kSettingsNotStored = "Die Einstellungen wurden nicht gespeichert.";

// Shut-down when the window closes. Closing always closes, so a failure is only told: a file
// that could not be written in a "Fehler" box, values that its code page could not hold (the
// rest was stored) in a "Warnung" box.
void storeSettingsAtClose(const JobFields& fields, SessionValues& session, Platform& platform);

// The same where nobody could answer a box (a signal or the end of the session ends the
// program): the failure goes to `errors`, which a batch file or a service can have redirected.
void storeSettingsUnattended(const JobFields& fields, SessionValues& session, Platform& platform,
                             std::ostream& errors);

}  // namespace trelvo
