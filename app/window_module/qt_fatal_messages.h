#pragma once

namespace trelvo {

// Qt ends the process with abort() after a fatal message, in English ("could not connect to
// display", "no Qt platform plugin could be initialized"). Where the cause is a memory limit
// that left the toolkit too little room, the program says so in German instead and ends with
// the status of a failure (1); every other fatal message goes on as Qt means it to.
void sayFatalLackOfMemoryInGerman();

}  // namespace trelvo
