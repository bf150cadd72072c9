/*
 * Checks that toFieldText() turns arbitrary bytes into valid UTF-8 and that fromFieldText() gives
 * the same bytes back. Valid UTF-8 stays as it is, and a byte that is not part of it becomes one
 * code point between U+F780 and U+F7FF.
 */
#include <gtest/gtest.h>

#include "core/field_text.h"

namespace trelvo {
namespace {

TEST(FieldText, EveryByteGoesThroughABoxAndBack) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string field;  // what the box holds, as UTF-8
    };
    // A byte b is carried as U+F700 + b: E4 becomes U+F7E4, in UTF-8 EF 9F A4. Input that already
    // holds such a code point is escaped too, or the way back would turn it into a single byte.
    const Case cases[] = {
        {"ASCII", "Haus", "Haus"},
        {"valid UTF-8 stays", "Häus €𝄞", "Häus €𝄞"},
        {"Latin-1 ä", "H\xe4us", "H\xEF\x9F\xA4us"},
        {"lone continuation byte", "\x80", "\xEF\x9E\x80"},
        {"byte FF", "\xff", "\xEF\x9F\xBF"},
        {"cut sequence", "\xc3", "\xEF\x9F\x83"},
        {"cut three-byte sequence", "\xe2\x82", "\xEF\x9F\xA2\xEF\x9E\x82"},
        {"overlong slash", "\xc0\xaf", "\xEF\x9F\x80\xEF\x9E\xAF"},
        {"surrogate", "\xed\xa0\x80", "\xEF\x9F\xAD\xEF\x9E\xA0\xEF\x9E\x80"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", "\xEF\x9F\xB4\xEF\x9E\x90\xEF\x9E\x80\xEF\x9E\x80"},
        {"a real escape code point is carried byte by byte", "\xEF\x9F\xA4",
         "\xEF\x9F\xAF\xEF\x9E\x9F\xEF\x9E\xA4"},
        {"U+F77F and U+F800, just outside the range, stay", "\xEF\x9D\xBF\xEF\xA0\x80",
         "\xEF\x9D\xBF\xEF\xA0\x80"},
        {"NUL", std::string("a\0b", 3), std::string("a\0b", 3)},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        const std::string field = toFieldText(c.bytes);
        EXPECT_EQ(field, c.field) << c.name;
        EXPECT_EQ(fromFieldText(field), c.bytes) << c.name;
    }
}

// Every byte string of up to two bytes, and every single byte after a valid prefix.
TEST(FieldText, RoundTripOfAllShortByteStrings) {
    for (int first = 0; first < 256; ++first) {
        // -1 means no second byte, so the inner loop makes 257 strings for each first byte.
        for (int second = -1; second < 256; ++second) {
            std::string bytes(1, static_cast<char>(first));
            if (second >= 0) {
                bytes += static_cast<char>(second);
            }
            ASSERT_EQ(fromFieldText(toFieldText(bytes)), bytes) << first << " " << second;
            // The neighbours matter: a lead byte such as C3 now stands before the E2 of the euro
            // sign and must not swallow it.
            ASSERT_EQ(fromFieldText(toFieldText("ä" + bytes + "€")), "ä" + bytes + "€");
        }
    }
}

}  // namespace
}  // namespace trelvo
