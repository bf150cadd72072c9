/*
 * Checks how the encoding of a program file is recognised from its bytes and how lines are turned
 * back into bytes. Recognition looks for the mark first and then for valid UTF-8 beyond ASCII;
 * what remains is CodePage. Encoding goes the other way: encodedLines and encodedLine return the
 * bytes together with the character the code page lacks, if there is one. A Latin-1 code page
 * supplied by the tests keeps the results independent of the system.
 */
#include "platform/shared/program_file_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/latin1_code_page.h"

namespace trelvo {
namespace {

// The two expectations differ when the bytes stop inside a character: that spoils a whole file,
// but a longer one may go on with the missing bytes.
struct EncodingCase {
    const char* name;
    std::string bytes;
    TextEncoding whole;      // the bytes as a whole file
    TextEncoding beginning;  // the bytes as the beginning of a longer one
};

TEST(ProgramFileEncoding, IsShownByTheMarkOrByValidUtf8BeyondAscii) {
    using enum TextEncoding;
    const EncodingCase cases[] = {
        {"empty", "", CodePage, CodePage},
        {"pure ASCII", "suchen=Haus\r\n", CodePage, CodePage},
        {"mark alone", "\xEF\xBB\xBF", Utf8WithMark, Utf8WithMark},
        {"mark and ASCII", "\xEF\xBB\xBFsuchen=Haus\r\n", Utf8WithMark, Utf8WithMark},
        {"mark before bytes that are no UTF-8", "\xEF\xBB\xBF\xE4", Utf8WithMark, Utf8WithMark},
        {"umlaut in UTF-8", "suchen=K\xC3\xA4se\r\n", Utf8, Utf8},
        {"three and four bytes", "\xE2\x82\xAC \xF0\x9F\x98\x80", Utf8, Utf8},
        {"umlaut in 1252", "suchen=K\xE4se\r\n", CodePage, CodePage},
        {"UTF-8 first, a 1252 byte later", "K\xC3\xA4se \xFC", CodePage, CodePage},
        {"lone continuation byte", "a\x80", CodePage, CodePage},
        {"overlong slash", "\xC0\xAF", CodePage, CodePage},
        {"overlong three bytes", "\xE0\x80\xAF", CodePage, CodePage},
        {"surrogate", "\xED\xA0\x80", CodePage, CodePage},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", CodePage, CodePage},
        {"cut off after a whole character", "\xC3\xA4 \xE2\x82", CodePage, Utf8},
        {"cut off and nothing else beyond ASCII", "abc\xC3", CodePage, CodePage},
        // A 1252 text that spells a UTF-8 sequence cannot be told from one; such pairs
        // ("Ã¤") hardly occur in German text.
        {"1252 text that spells UTF-8", "\xC3\xA4", Utf8, Utf8},
    };
    // In "\xC3\xA4 \xE2\x82" the last character lacks a byte. As a whole file that is invalid,
    // hence CodePage; as a beginning the complete first character already shows Utf8. "abc\xC3"
    // has no complete character beyond ASCII and stays CodePage both times.
    for (const EncodingCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(encodingOfContent(c.bytes, UnmarkedUtf8::Recognised), c.whole);
        EXPECT_EQ(encodingOfBeginning(c.bytes, UnmarkedUtf8::Recognised), c.beginning);
    }
}

// With UnmarkedUtf8::IsTheCodePage, valid UTF-8 without a mark is reported as CodePage, since both
// mean the same bytes. The mark still has to be reported, or it would be lost on writing.
TEST(ProgramFileEncoding, WhereTheCodePageIsUtf8OnlyTheMarkCounts) {
    EXPECT_EQ(encodingOfContent("K\xC3\xA4se", UnmarkedUtf8::IsTheCodePage),
              TextEncoding::CodePage);
    EXPECT_EQ(encodingOfContent("\xEF\xBB\xBFK\xC3\xA4se", UnmarkedUtf8::IsTheCodePage),
              TextEncoding::Utf8WithMark);
}

TEST(ProgramFileEncoding, TheMarkIsNoPartOfTheText) {
    EXPECT_EQ(withoutMark("\xEF\xBB\xBFtxt;a"), "txt;a");
    EXPECT_EQ(withoutMark("txt;a"), "txt;a");
    EXPECT_EQ(withoutMark("\xEF\xBB"), "\xEF\xBB") << "half a mark is text";
    EXPECT_EQ(withoutMark("\xEF\xBB\xBF\xEF\xBB\xBF"), "\xEF\xBB\xBF") << "only the first";
}

TEST(ProgramFileEncoding, LinesAreWrittenInTheEncodingWithTheMarkFirst) {
    const testing::Latin1CodePage codePage;
    const std::vector<std::string> lines{"suchen=K\xC3\xA4se", "ersetzen="};
    struct Case {
        const char* name;
        TextEncoding encoding;
        std::string bytes;
    };
    const Case cases[] = {
        {"code page", TextEncoding::CodePage, "suchen=K\xE4se\r\nersetzen=\r\n"},
        {"UTF-8", TextEncoding::Utf8, "suchen=K\xC3\xA4se\r\nersetzen=\r\n"},
        {"UTF-8 with mark", TextEncoding::Utf8WithMark,
         "\xEF\xBB\xBFsuchen=K\xC3\xA4se\r\nersetzen=\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EncodedText content = encodedLines(lines, c.encoding, codePage);
        // An empty string here means that every character could be encoded.
        EXPECT_EQ(content.unencodable, "");
        EXPECT_EQ(content.bytes, c.bytes);
    }
    EXPECT_EQ(encodedLines({}, TextEncoding::Utf8WithMark, codePage).bytes, "\xEF\xBB\xBF")
        << "an empty file keeps its mark";
}

TEST(ProgramFileEncoding, OnlyTheCodePageCanLackACharacter) {
    const testing::Latin1CodePage codePage;
    // The literal is split because "a" is a hexadecimal digit and would be read as part of the
    // escape \x82.
    const std::vector<std::string> lines{"a",
                                         "\xC5\x82"
                                         "aska"};
    // The missing character alone is reported, not its line: "\xC5\x82" out of the second line.
    EXPECT_EQ(encodedLines(lines, TextEncoding::CodePage, codePage).unencodable, "\xC5\x82");
    EXPECT_EQ(encodedLine("\xC5\x82", TextEncoding::CodePage, codePage).unencodable, "\xC5\x82");
    // Both UTF-8 forms can hold any character, so nothing is reported for them. They differ in the
    // mark, which encodedLines puts first and encodedLine leaves out, because its line may land in
    // the middle of a file.
    for (TextEncoding utf8 : {TextEncoding::Utf8, TextEncoding::Utf8WithMark}) {
        EXPECT_EQ(encodedLines(lines, utf8, codePage).unencodable, "");
        const EncodedText line = encodedLine("\xC5\x82", utf8, codePage);
        EXPECT_EQ(line.unencodable, "");
        EXPECT_EQ(line.bytes, "\xC5\x82\r\n") << "an appended line never has the mark";
    }
}

}  // namespace
}  // namespace trelvo
