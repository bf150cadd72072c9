#pragma once

#include <string>

namespace trelvo::win_files {

// Whether Wine's ReplaceFileW can be handed `replaced`. Without a backup name it moves the old
// file to a name of its own, made with GetTempFileNameW in a buffer of MAX_PATH characters from
// the part of `replaced` before its last "\": a folder of more than MAX_PATH - 12 characters
// leaves no room for "\rfNNNN.tmp" and its end, so that the name used is cut short and goes on
// with whatever the memory past the buffer holds (or is written past it). A name without a "\"
// gives no folder (refused) or a drive's root, and one with a "/" after its last "\" a folder
// other than its own. Windows has none of these limits.
bool wineReplaceFileTakes(const std::wstring& replaced);

// True when the program runs under Wine rather than on Windows: Wine's ntdll has an export that
// Windows' lacks.
bool runsUnderWine();

}  // namespace trelvo::win_files
