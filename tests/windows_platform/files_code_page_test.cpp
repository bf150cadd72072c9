/*
 * Pins down two text conversions: widen and narrow between UTF-8 and UTF-16, and AnsiCodePage
 * between UTF-8 and the bytes of one code page. They treat input without a counterpart
 * differently: widen puts U+FFFD in its place, while encode hands the character back in
 * unencodable. The tests share no state, and those with expected bytes name their code page, so
 * the machine's own setting does not decide them.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/windows/wide_text.h"
#include "platform/windows/windows_code_page.h"

namespace trelvo {
namespace {

TEST(WideText, ConvertsEveryKindOfCharacterBothWays) {
    struct Case {
        const char* name;
        std::string utf8;
        std::wstring utf16;
    };
    // The NUL case passes its length of 3, because a string built from the bare literal would end
    // after "a".
    const Case cases[] = {
        {"empty", "", L""},
        {"ASCII", "C:\\a b.txt", L"C:\\a b.txt"},
        {"umlaut", "K\xC3\xA4se", L"K\u00E4se"},
        {"euro sign", "\xE2\x82\xAC", L"\u20AC"},
        {"outside the basic plane", "\xF0\x9F\x98\x80", L"\xD83D\xDE00"},
        {"NUL inside", std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(widen(c.utf8), c.utf16);
        EXPECT_EQ(narrow(c.utf16), c.utf8);
    }
}

// A lone high surrogate before a letter, a lone low one, and a high one at the end. Only the round
// trip is checked, so the bytes in between may take any form that widen can undo.
TEST(WideText, UnpairedSurrogateOfAFileNameSurvivesTheRoundTrip) {
    for (const std::wstring& name :
         {std::wstring(L"a\xD800z"), std::wstring(L"\xDC00"), std::wstring(L"x\xDBFF")}) {
        EXPECT_EQ(widen(narrow(name)), name);
    }
}

TEST(WideText, BytesThatAreNoUtf8BecomeTheReplacementCharacter) {
    struct Case {
        const char* name;
        std::string bytes;
        std::wstring utf16;
    };
    // A broken sequence gives one U+FFFD as a whole, not one per byte: the two bytes C0 AF and the
    // four bytes F4 90 80 80 each become a single character.
    const Case cases[] = {
        {"lone continuation byte", "a\x80z", L"a\uFFFDz"},
        {"Windows-1252 umlaut", "K\xE4se", L"K\uFFFDse"},
        {"cut off at the end", "a\xC3", L"a\uFFFD"},
        {"overlong slash", "\xC0\xAF", L"\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", L"\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(widen(c.bytes), c.utf16);
    }
}

TEST(AnsiCodePage, NamesItsNumberOrUtf8) {
    EXPECT_EQ(AnsiCodePage(1252).name(), "1252");
    EXPECT_EQ(AnsiCodePage(65001).name(), "UTF-8");
    EXPECT_EQ(AnsiCodePage().number(), ::GetACP());
}

TEST(AnsiCodePage, Encodes1252OrNamesTheFirstCharacterItLacks) {
    const AnsiCodePage codePage(1252);
    struct Case {
        const char* name;
        std::string text;
        std::string bytes;        // when every character fits
        std::string unencodable;  // the first one that does not
    };
    const Case cases[] = {
        {"empty", "", "", ""},
        {"ASCII and control characters", "a\r\n\tz", "a\r\n\tz", ""},
        {"German umlauts and sharp s", "K\xC3\xA4se \xC3\x96l \xC3\x9F", "K\xE4se \xD6l \xDF", ""},
        {"euro sign in 0x80", "\xE2\x82\xAC", "\x80", ""},
        {"l with stroke", "\xC5\x82", "", "\xC5\x82"},
        {"first of two it lacks", "K\xC3\xA4se \xC5\x82 \xC5\x91", "", "\xC5\x82"},
        {"character outside the basic plane", "a\xF0\x9F\x98\x80", "", "\xF0\x9F\x98\x80"},
        // Best fit would make "l" of it and find the wrong text.
        {"no best fit", "\xC4\xB1", "", "\xC4\xB1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EncodedText encoded = codePage.encode(c.text);
        EXPECT_EQ(encoded.unencodable, c.unencodable);
        // What bytes holds after a refusal is left open, so a caller has to look at unencodable
        // first.
        if (c.unencodable.empty()) {
            EXPECT_EQ(encoded.bytes, c.bytes);
        }
    }
}

TEST(AnsiCodePage, EveryByteOf1252ComesBackFromItsCharacter) {
    const AnsiCodePage codePage(1252);
    std::string allBytes;
    // Starts at 1, so NUL is left out and allBytes has 255 bytes. The first 127 are ASCII and
    // decode to themselves, which is why both sides can be cut at 127 below. The round trip also
    // covers the bytes to which 1252 assigns no character, such as 0x81.
    for (int byte = 1; byte < 256; ++byte) {
        allBytes += static_cast<char>(byte);
    }
    const std::string text = codePage.decode(allBytes);
    EXPECT_EQ(text.substr(0, 127), allBytes.substr(0, 127));
    EXPECT_NE(text.find("\xC3\xA4"), std::string::npos) << "E4 is a";

    const EncodedText again = codePage.encode(text);
    EXPECT_EQ(again.unencodable, "");
    EXPECT_EQ(again.bytes, allBytes);
}

TEST(AnsiCodePage, Utf8SystemPassesEveryByteUnchanged) {
    const AnsiCodePage codePage(65001);
    // FF 80 at the end is not valid UTF-8, yet it has to pass both ways without being reported as
    // unencodable.
    const std::string bytes("K\xC3\xA4se \xC5\x82 \xFF\x80", 11);
    EXPECT_EQ(codePage.encode(bytes).bytes, bytes);
    EXPECT_EQ(codePage.encode(bytes).unencodable, "");
    EXPECT_EQ(codePage.decode(bytes), bytes);
}

}  // namespace
}  // namespace trelvo
