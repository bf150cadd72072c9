#pragma once

// The service tests start this test program a second time as the program under test: with the
// variable kChildModeVariable set, it does one job before GoogleTest starts and ends.
//   "info|<file>":      writes what windowsProgramInfo(7, 8, 9) tells, one value a line;
//   "arguments|<file>": writes the arguments that its C runtime split from its command line.
//   "claim|<file>":     claims the file for an in-place replacement and waits to be killed.
// The file is written under a temporary name and then renamed, so that a reader never sees
// half of it.

namespace trelvo::testing {

inline constexpr const wchar_t* kChildModeVariable = L"TRELVO_SERVICES_CHILD";

}  // namespace trelvo::testing
