#pragma once

#include <windows.h>

#include <ostream>
#include <streambuf>
#include <string>

namespace trelvo {

// An output stream over a Windows handle, for the standard error of a GUI-subsystem program:
// such a program has no C runtime stream that reaches the handle a batch file redirects
// ("2> fehler.txt"), so the bytes go out with WriteFile. On a console they are written as
// UTF-16 with WriteConsoleW, so that umlauts show in any console code page; to a file or a
// pipe they go as the UTF-8 they are. Without a valid handle everything is dropped quietly:
// there is nobody to tell.
class HandleStream : public std::ostream {
  public:
    explicit HandleStream(HANDLE handle);
    ~HandleStream() override;
    HandleStream(const HandleStream&) = delete;
    HandleStream& operator=(const HandleStream&) = delete;

  private:
    class Buffer : public std::streambuf {
      public:
        explicit Buffer(HANDLE handle);
        int sync() override;

      protected:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char* data, std::streamsize count) override;

      private:
        bool writeOut(const std::string& bytes);

        HANDLE handle_;
        bool console_;
        std::string pending_;
    };

    Buffer buffer_;
};

// The process's standard error handle, or nullptr when it has none.
HANDLE standardErrorHandle();

}  // namespace trelvo
