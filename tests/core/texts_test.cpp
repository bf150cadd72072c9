// The small text rules of a run: control sequences, character counting, records and messages.
#include <gtest/gtest.h>

#include "core/control_sequences.h"
#include "core/log_records.h"
#include "core/run_messages.h"
#include "core/utf8.h"

namespace trelvo {
namespace {

// Expansion works in one sweep over the typed text and never rescans its own output: in
// "<!<!Tab!>Tab!>" the inner sequence becomes a tab, and the "<!" and "Tab!>" left around it stay
// literal. Names are case-sensitive, and an unclosed sequence is kept as typed. The NUL case
// passes its length, 8, because a plain literal would end at the NUL.
TEST(ControlSequences, ExpandInOnePass) {
    struct Case {
        std::string typed;
        std::string expanded;
    };
    for (const Case& c : std::vector<Case>{
             {"a<!Tab!>b", "a\tb"},
             {"<!wCR!><!uCR!><!LiF!>", "\r\n\r\n"},
             {"<<!LiF!>", "<\n"},
             {"<!tab!>", "<!tab!>"},
             {"<!Tab!", "<!Tab!"},
             {"<!Tab", "<!Tab"},
             {"<!<!Tab!>Tab!>", "<!\tTab!>"},
             {"", ""},
             {"ä<!Tab!>ö", "ä\tö"},
             {std::string("\0<!LiF!>", 8), std::string("\0\n", 2)},
         }) {
        EXPECT_EQ(expandControlSequences(c.typed), c.expanded) << c.typed;
    }
}

// Counts are in code points, not bytes. "bestätigung=" is 12 code points but 13 bytes, so dropping
// 12 leaves "1", where a byte count would leave "=1". Asking for more than there is returns the
// whole text.
TEST(Utf8, CountsCodePointsAndEveryStrayByteAsOne) {
    EXPECT_EQ(utf8::length("bestätigung"), 11u);
    EXPECT_EQ(utf8::length("\xff\xfe"), 2u);
    EXPECT_EQ(utf8::length("\xc3"), 1u) << "a cut sequence";
    EXPECT_EQ(utf8::length("€"), 1u);
    EXPECT_EQ(utf8::dropFirst("bestätigung=1", 12), "1");
    EXPECT_EQ(utf8::takeLast("/x/äöü", 3), "äöü");
    EXPECT_EQ(utf8::takeLast("ab", 3), "ab");
    EXPECT_EQ(utf8::takeFirst("äb", 1), "ä");
}

// Empty texts keep their bars, so the layout stays the same. The count of 3000000000 does not fit
// a signed 32-bit integer and guards against narrowing.
TEST(LogRecords, HaveTheirThreeLayouts) {
    EXPECT_EQ(runRecord({"21.12.2024", "14:03:05", "21.12.2024", "14:03:07", "Haus", "Hof", 3}),
              "21.12.2024 14:03:05 - 21.12.2024 14:03:07|Haus| wurde durch |Hof| 3 mal ersetzt");
    EXPECT_EQ(runRecord({"d", "t", "d", "t", "", "", 0}),
              "d t - d t|| wurde durch || 0 mal ersetzt");
    EXPECT_EQ(runRecord({"d", "t", "d", "t", "a", "b", 3000000000LL}),
              "d t - d t|a| wurde durch |b| 3000000000 mal ersetzt");
    EXPECT_EQ(commandLineErrorRecord("21.12.2024 14:03:05", "b"),
              "21.12.2024 14:03:05 | Fehler in Commandlineparameter 'b'");
    EXPECT_EQ(editorFailureRecord("14:03:05", 2, "txt"),
              "14:03:05 | Fehler 2 Der Editor für *.txt Dateien konnte nicht gefunden werden");
}

TEST(RunMessages, JoinTheirLinesEachTheirOwnWay) {
    // 1025 is the smallest length over the limit of 1024.
    EXPECT_EQ(searchTooLongMessage(1025),
              "Suchstring auf 1024 Bytes beschränkt!\r\nSie haben 1025 eingegeben!");
    EXPECT_EQ(largeSourceQuestion(),
              "Die Suche könnte länger dauern, da die Quelldatei länger als 2 Mb ist!\rwollen Sie "
              "trotzem weitermachen?");
    EXPECT_EQ(resultMessage({"a", "b", 3, "1.1.2025", "10:00:00", "2.1.2025", "10:00:01"}),
              "|a| wurde durch |b| 3 mal  ersetzt.\n\rStartzeit 1.1.2025 10:00:00\n\rEndzeit "
              "2.1.2025 10:00:01");
    // The message shows the sequence as typed, not the tab it expands to.
    EXPECT_EQ(notFoundMessage("<!Tab!>"), "\"<!Tab!>\" wurde nicht gefunden.");
    EXPECT_EQ(replacingStatus("a", "b"), "Ersetze |a| durch |b|");
}

}  // namespace
}  // namespace trelvo
