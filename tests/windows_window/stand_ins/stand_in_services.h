#pragma once

// Plain Win32 services for the window's own test harness, until the program's Windows adapters
// take their place: enough for a typed run of a small file, nothing more. They keep no promise
// of the real adapters (no safe write over a file another program holds, no long paths).

#include <windows.h>

#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/console/no_file_dialog.h"
#include "platform/dialogs.h"
#include "platform/file_system.h"
#include "platform/key_state.h"
#include "platform/platform.h"
#include "platform/program_info.h"
#include "platform/program_starter.h"
#include "platform/sleeper.h"

namespace trelvo::testing {

// MessageBoxW, owned by the thread's active window so that the window takes no input meanwhile.
class MessageBoxDialogs : public Dialogs {
  public:
    Answer message(const std::string& text, const std::string& title, Icon icon,
                   Buttons buttons) override;
};

// Files through the C++ library's wide paths: a new content goes to a temporary file beside the
// final name and is renamed over it.
class StandInFileSystem : public FileSystem {
  public:
    bool isFile(const std::string& path) override;
    bool sameFile(const std::string& a, const std::string& b) override;
    std::unique_ptr<InputFile> openInput(const std::string& path) override;
    std::unique_ptr<OutputFile> createOutput(const std::string& path) override;
    std::unique_ptr<OutputFile> createReplacement(const std::string& path) override;
    std::vector<std::string> readLines(const std::string& path) override;
    void writeLines(const std::string& path, const std::vector<std::string>& lines) override;
    void appendLine(const std::string& path, const std::string& line) override;
    bool exists(const std::string& path) override;
};

class LocalClock : public Clock {
  public:
    std::string date() override;
    std::string time() override;
};

class AsyncEscapeKey : public KeyState {
  public:
    bool escapePressed() override { return (GetAsyncKeyState(VK_ESCAPE) & 0x8001) != 0; }
};

class Win32Sleeper : public Sleeper {
  public:
    void sleepMilliseconds(int milliseconds) override { Sleep(static_cast<DWORD>(milliseconds)); }
};

// CreateProcessW of the command and the quoted file.
class SimpleProgramStarter : public ProgramStarter {
  public:
    int start(const std::string& command, const std::string& file) override;
};

// Windows-1252, the code page of a German Windows; a character it lacks is refused.
class Windows1252 : public CodePage {
  public:
    std::string name() const override { return "1252"; }
    EncodedText encode(const std::string& text) const override;
};

// The executable's name, folder and version 2.0.3, and the raw command line after its name.
ProgramInfo standInProgramInfo();

struct StandInServices {
    MessageBoxDialogs dialogs;
    StandInFileSystem files;
    LocalClock clock;
    AsyncEscapeKey keys;
    Win32Sleeper sleeper;
    ProgramInfo program = standInProgramInfo();
    NoFileDialog fileDialog;
    SimpleProgramStarter programs;
    Windows1252 codePage;

    Platform platform() {
        return {dialogs, files, clock, keys, sleeper, program, fileDialog, programs, codePage};
    }
};

}  // namespace trelvo::testing
