#pragma once

namespace trelvo {

// True when the process's window station is one a user can see: the interactive one of a
// logged-on user. A service, or a task scheduled to run whether or not a user is logged on,
// runs in a station nobody sees; a message box there would wait for ever.
bool windowStationIsVisible();

}  // namespace trelvo
