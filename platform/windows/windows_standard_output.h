#pragma once

#include <windows.h>

#include "platform/interfaces/standard_output.h"

namespace trelvo {

// Standard output and standard error as the process's handles, or the two a test gives. A
// desktop program gets them only where its starter gave them (a service, a task, a batch file
// that redirects). On a console the text is written as UTF-16, so that umlauts show in any
// console code page; to a file or a pipe it goes as the UTF-8 it is.
class WindowsStandardOutput : public StandardOutput {
  public:
    WindowsStandardOutput();
    WindowsStandardOutput(HANDLE output, HANDLE error) : output_(output), error_(error) {}

    std::optional<std::string> writeWhole(std::string_view text) override;
    void writeToStandardError(std::string_view text) override;

  private:
    HANDLE output_;
    HANDLE error_;
};

}  // namespace trelvo
