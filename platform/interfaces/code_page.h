#pragma once

#include <string>

namespace trelvo {

// The search and replace texts as the engine sees them: in the system's code page, one byte per
// character, as the files to search are written.
struct EncodedText {
    std::string bytes;
    // The first character of the text that the code page cannot hold (UTF-8), empty when every
    // character could be encoded. Such a text is never used with a stand-in such as "?".
    std::string unencodable;
};

class CodePage {
  public:
    virtual ~CodePage() = default;
    // How messages name the code page: "1252", "UTF-8".
    virtual std::string name() const = 0;
    // `text` is UTF-8, as every text inside the program.
    virtual EncodedText encode(const std::string& text) const = 0;
};

}  // namespace trelvo
