/*
 * Runs shutDown as the program ends and turns the two exceptions expected from it into a message,
 * in a box or on a stream, so that the caller can go on closing.
 */
#include "ui/commands/settings_at_close.h"

#include <string>

#include "platform/interfaces/file_error.h"
#include "startup/start_up.h"

namespace trelvo {

void storeSettingsAtClose(const JobFields& fields, SessionValues& session, Platform& platform) {
    // Only these two exception types end here; any other passes on to the caller.
    try {
        shutDown(fields, session, platform);
    } catch (const SettingsPartlyStored& notice) {
        platform.dialogs.message(notice.what(), "Warnung", Icon::Exclamation, Buttons::Ok);
    } catch (const FileError& error) {
        platform.dialogs.message(std::string(error.what()) + "\r\n" + kSettingsNotStored, "Fehler",
                                 Icon::Critical, Buttons::Ok);
    }
}

// Standard error takes one line per line of the message.
void storeSettingsUnattended(const JobFields& fields, SessionValues& session, Platform& platform,
                             std::ostream& errors) {
    try {
        shutDown(fields, session, platform);
    } catch (const SettingsPartlyStored& notice) {
        // The flush writes the text out at once, since the process may end before the stream would
        // do so by itself.
        errors << "trelvo: " << notice.what() << "\n" << std::flush;
    } catch (const FileError& error) {
        errors << "trelvo: " << error.what() << "\n" << kSettingsNotStored << "\n" << std::flush;
    }
}

}  // namespace trelvo
