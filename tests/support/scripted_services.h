#pragma once

#include "platform/interfaces/platform.h"
#include "platform/interfaces/utf8_code_page.h"
#include "tests/support/fake_system.h"
#include "tests/support/native_file_system.h"
#include "tests/support/scripted_desktop.h"
#include "tests/support/scripted_dialogs.h"

namespace trelvo::testing {

// Every platform service but the file system, scripted; a test adds the file system it needs.
struct ScriptedServices {
    ScriptedDialogs dialogs;
    FakeClock clock;
    FakeKeys keys;
    FakeSleeper sleeper;
    ProgramInfo program{"trelvo", "", kNativeSeparator, 2, 0, 3, ""};
    ScriptedFileDialog fileDialog;
    RecordingStarter programs;
    Utf8CodePage codePage;
    FakeInterruption interruption;

    Platform with(FileSystem& files) { return with(files, codePage); }
    // With a code page of the test's own, one that cannot hold every character.
    Platform with(FileSystem& files, const CodePage& otherCodePage) {
        return {dialogs, files,      clock,    keys,          sleeper,
                program, fileDialog, programs, otherCodePage, interruption};
    }
};

}  // namespace trelvo::testing
