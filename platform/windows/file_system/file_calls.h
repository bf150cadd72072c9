#pragma once

#include <windows.h>

#include <string>

namespace trelvo::win_files {

// The Win32 calls through which the file system writes, flushes and renames files, and its
// pause between retries. The real ones are the default; a test overrides one of them to fail
// as a full disk, a broken device or a virus scanner would, which Wine cannot be made to do.
// Each returns ERROR_SUCCESS or the error code of the failed call.
class FileCalls {
  public:
    virtual ~FileCalls() = default;

    virtual DWORD write(HANDLE file, const char* data, DWORD size, DWORD& written);
    // A write at the end of the file, wherever that is when the bytes arrive: records that two
    // programs append at once cannot overwrite each other.
    virtual DWORD append(HANDLE file, const char* data, DWORD size, DWORD& written);
    virtual DWORD flush(HANDLE file);
    // ReplaceFileW without a backup: `replacement` takes the place, the attributes, the
    // security and the streams of `replaced`.
    virtual DWORD replace(const std::wstring& replaced, const std::wstring& replacement);
    // Whether replace() can be given `replaced`: always on Windows, under Wine only when
    // wineReplaceFileTakes() says so. Otherwise the new file is moved into place.
    virtual bool replaceTakes(const std::wstring& replaced);
    // MoveFileExW with MOVEFILE_REPLACE_EXISTING and MOVEFILE_WRITE_THROUGH.
    virtual DWORD move(const std::wstring& from, const std::wstring& to);
    virtual void pause(DWORD milliseconds);
};

// How long a file that another program holds open (an editor, an indexer, a virus scanner that
// looks at a new file) is waited for before the failure is reported: about a second.
struct SharingRetry {
    int attempts = 20;
    DWORD pauseMilliseconds = 50;
};

// True when `error` of a call on `path` may go away by itself because another program holds
// the file: a sharing or lock violation, or a refused access to a file that is being deleted
// or that is neither read-only nor a folder.
bool isHeldByAnotherProgram(DWORD error, const std::wstring& path);

// Repeats `attempt` (a callable returning an error code) while its failure is one that
// isHeldByAnotherProgram() expects to pass, at most as often as `retry` says. Returns the
// last error code.
template <typename Attempt>
DWORD retryWhileHeld(FileCalls& calls, const SharingRetry& retry, const std::wstring& path,
                     Attempt attempt) {
    DWORD error = attempt();
    for (int round = 1;
         round < retry.attempts && error != ERROR_SUCCESS && isHeldByAnotherProgram(error, path);
         ++round) {
        calls.pause(retry.pauseMilliseconds);
        error = attempt();
    }
    return error;
}

}  // namespace trelvo::win_files
