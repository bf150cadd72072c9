#pragma once

#include <windows.h>

namespace trelvo::win_files {

// The lock that every run holds on the log while it appends a record and, when the append fails,
// takes its bytes back, so that runs side by side take turns. It is one byte far beyond any end
// a log reaches, used as a mutex: Windows' locks bar reading and writing the range they cover,
// and an editor that shows the log must not be barred from its bytes. Waits for a run that
// holds it. Where the file system keeps no locks, the record is appended without one.
class AppendLock {
  public:
    explicit AppendLock(HANDLE file);
    ~AppendLock() { unlock(); }
    AppendLock(const AppendLock&) = delete;
    AppendLock& operator=(const AppendLock&) = delete;

    // Before the handle is closed: the system frees the locks of a closed handle only when it
    // gets round to it, and the next run would wait until then.
    void unlock() noexcept;

    // Where the lock lies, for a test that holds it as another run would.
    static OVERLAPPED position();

  private:
    HANDLE file_;
    bool locked_ = false;
};

}  // namespace trelvo::win_files
