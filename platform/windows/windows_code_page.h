#pragma once

#include <string>

#include "platform/interfaces/code_page.h"

namespace trelvo {

// The Windows ANSI code page: the code page of the search and replace texts the engine compares
// with the bytes of a file, and of the program's three text files. 1252 on a German Windows;
// UTF-8 (65001) only where the system itself is set to UTF-8, and then nothing is converted.
class AnsiCodePage : public CodePage {
  public:
    // The system's ANSI code page, GetACP().
    AnsiCodePage();
    // A code page of the caller's choice, so that tests see 1252 whatever the system's is.
    explicit AnsiCodePage(unsigned number);

    unsigned number() const { return number_; }
    // "1252", or "UTF-8" for 65001.
    std::string name() const override;
    // UTF-8 to the code page. A character the code page lacks is never written as a stand-in:
    // it is reported in `unencodable` and `bytes` is then of no use.
    EncodedText encode(const std::string& text) const override;
    // The code page to UTF-8. Every byte has a character in a single-byte code page, so nothing
    // is lost; bytes that are no character of a multi-byte code page become U+FFFD.
    std::string decode(const std::string& bytes) const;

  private:
    bool isUtf8() const;

    unsigned number_;
};

}  // namespace trelvo
