#pragma once

#include <string>

#include "platform/interfaces/code_page.h"

namespace trelvo::testing {

// A single-byte code page as Windows has one, on every system: it holds the characters up to
// U+00FF (the letters of German, French, Spanish; "Ł", "ł", "ź" and "€" are missing), one byte
// each. Bytes that are no UTF-8 pass as they are.
class Latin1CodePage : public CodePage {
  public:
    std::string name() const override { return "1252"; }
    EncodedText encode(const std::string& text) const override {
        EncodedText encoded;
        for (std::size_t at = 0; at < text.size();) {
            const auto lead = static_cast<unsigned char>(text[at]);
            const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            if (length == 2 && lead <= 0xC3 && at + 1 < text.size()) {
                const auto trail = static_cast<unsigned char>(text[at + 1]);
                encoded.bytes += static_cast<char>(((lead & 0x03) << 6) | (trail & 0x3F));
            } else if (length > 1) {
                encoded.unencodable = text.substr(at, length);
                return encoded;
            } else {
                encoded.bytes += text[at];
            }
            at += length;
        }
        return encoded;
    }
};

}  // namespace trelvo::testing
