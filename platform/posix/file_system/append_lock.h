#pragma once

namespace trelvo {

// Takes the lock that every run holds while it appends a record to the log and, when the append
// fails, takes its bytes back: an exclusive lock on the whole file, held by the open file (not
// by the process) and released when `fd` is closed. It waits for a run that holds it. It is
// advisory: an editor that shows the log is not hindered, only other runs wait.
//
// `fd` must be open for writing: a write lock can only be held by a user who may write the log
// anyway, so nobody who may merely read it can make the runs wait.
//
// Returns 0, or the error number when a signal ended the run during the wait. Where the file
// system keeps no locks the record is appended without one.
int lockForAppending(int fd);

}  // namespace trelvo
