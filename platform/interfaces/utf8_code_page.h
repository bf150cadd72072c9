#pragma once

#include <string>

#include "platform/interfaces/code_page.h"

namespace trelvo {

// The program's own encoding as a code page. It is kept beside the interface, not with a
// system's adapters, because start-up needs it on every system: a settings file that an editor
// saved in UTF-8 is read as such also where the system's code page is another.
// POSIX systems write their text files in UTF-8: nothing to convert, and every byte, valid
// UTF-8 or not, passes as it is.
class Utf8CodePage : public CodePage {
  public:
    std::string name() const override { return "UTF-8"; }
    EncodedText encode(const std::string& text) const override { return {text, {}}; }
};

}  // namespace trelvo
