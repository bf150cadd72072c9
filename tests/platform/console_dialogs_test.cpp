/*
 * Checks how message text is cut into lines and what the console dialogs print and answer. The
 * fixture's two string streams take the place of a terminal: a test puts typed text into `input`,
 * calls `message` on a dialogs object made for that one call, and compares the answer and
 * everything gathered in `output`. Whether a question may be asked is passed in as `canAsk`, so
 * the tests need no real terminal.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/console/console_dialogs.h"
#include "platform/console/message_lines.h"

namespace trelvo {
namespace {

using Lines = std::vector<std::string>;

TEST(MessageLines, EachKindOfLineBreakIsOneBreak) {
    struct Case {
        const char* name;
        std::string text;
        Lines lines;
    };
    // CR and LF side by side make one break in either order, two equal characters make two. So
    // "a\r\n\rb" is a pair plus a single CR and has an empty line in the middle. A break always
    // opens another line, even at the end, and empty text is still one line.
    const Case cases[] = {
        {"no break", "Fertig", {"Fertig"}},
        {"CR LF", "a\r\nb", {"a", "b"}},
        {"LF CR", "a\n\rb", {"a", "b"}},
        {"CR alone", "a\rb", {"a", "b"}},
        {"LF alone", "a\nb", {"a", "b"}},
        {"two CR LF", "a\r\n\r\nb", {"a", "", "b"}},
        {"two LF CR", "a\n\r\n\rb", {"a", "", "b"}},
        {"two CR", "a\r\rb", {"a", "", "b"}},
        {"CR LF then CR", "a\r\n\rb", {"a", "", "b"}},
        {"break at the end", "a\r", {"a", ""}},
        {"empty text", "", {""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(splitMessageLines(c.text), c.lines) << c.name;
    }
}

class ConsoleDialogsTest : public ::testing::Test {
  protected:
    ConsoleDialogs dialogs(bool canAsk) { return ConsoleDialogs(output, input, canAsk); }

    std::ostringstream output;
    std::istringstream input;
};

TEST_F(ConsoleDialogsTest, OkBoxShowsTitleThenEveryLine) {
    // The double space before "ersetzt" must reach the output unchanged.
    const std::string text =
        "|a| wurde durch |b| 3 mal  ersetzt.\n\rStartzeit 01.02.2025 10:00:00\n\rEndzeit x";

    EXPECT_EQ(dialogs(false).message(text, "fertig...", Icon::Information, Buttons::Ok),
              Answer::Ok);
    EXPECT_EQ(output.str(),
              "fertig...\n"
              "|a| wurde durch |b| 3 mal  ersetzt.\n"
              "Startzeit 01.02.2025 10:00:00\n"
              "Endzeit x\n");
}

TEST_F(ConsoleDialogsTest, EmptyTitleGivesNoTitleLine) {
    dialogs(false).message("Text", "", Icon::None, Buttons::Ok);
    EXPECT_EQ(output.str(), "Text\n");
}

TEST_F(ConsoleDialogsTest, QuestionWithoutTerminalIsAnsweredNoAtOnce) {
    // A yes is waiting in the input, so the expected No shows that it is not taken.
    input.str("j\n");

    EXPECT_EQ(dialogs(false).message("Soll Die Datei a Überschrieben werden?", "Warnung",
                                     Icon::None, Buttons::YesNo),
              Answer::No);
    EXPECT_EQ(output.str(),
              "Warnung\n"
              "Soll Die Datei a Überschrieben werden?\n"
              "(keine Eingabe möglich: Nein)\n");
}

TEST_F(ConsoleDialogsTest, QuestionOnATerminalTakesTheFirstValidAnswer) {
    struct Case {
        const char* typed;
        Answer answer;
        int prompts;
    };
    // Each rejected line costs one more prompt: "jaa", "x", the empty line and "n" make four. The
    // end of the input means No: with nothing typed that is met at the first prompt, while "maybe"
    // is rejected first and the end comes at the second.
    const Case cases[] = {
        {"j\n", Answer::Yes, 1},
        {"J\n", Answer::Yes, 1},
        {"ja\n", Answer::Yes, 1},
        {"JA\n", Answer::Yes, 1},
        {"Ja\n", Answer::Yes, 1},
        {"y\n", Answer::Yes, 1},
        {"Y\n", Answer::Yes, 1},
        {"yes\n", Answer::Yes, 1},
        {"YeS\n", Answer::Yes, 1},
        {"n\n", Answer::No, 1},
        {"N\n", Answer::No, 1},
        {"nein\n", Answer::No, 1},
        {"NEIN\n", Answer::No, 1},
        {"no\n", Answer::No, 1},
        {"No\n", Answer::No, 1},
        {" j \r\n", Answer::Yes, 1},
        {"\t Ja \t\r\n", Answer::Yes, 1},
        {"  nein\n", Answer::No, 1},
        // Not one of the words: asked again until one comes.
        {"jaa\nx\n\nn\n", Answer::No, 4},
        {"j a\nja bitte\njein\nJa\n", Answer::Yes, 4},
        {"nee\nnope\nyes\n", Answer::Yes, 3},
        {"\xC3\xA4\nNein\n", Answer::No, 2},
        {"", Answer::No, 1},
        {"maybe", Answer::No, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.typed)));
        output.str("");
        // A row that read to the end leaves the stream's end and failure flags set, and `str` does
        // not reset them; the next row could then read nothing.
        input.clear();
        input.str(c.typed);

        EXPECT_EQ(dialogs(true).message("Frage", "Titel", Icon::None, Buttons::YesNo), c.answer);

        const std::string shown = output.str();
        // Searching backwards from position 0 can match only at the start, so this is a test for a
        // prefix.
        EXPECT_EQ(shown.rfind("Titel\nFrage\n[j/n] ", 0), 0u) << shown;
        int prompts = 0;
        for (std::size_t at = shown.find("[j/n]"); at != std::string::npos;
             at = shown.find("[j/n]", at + 1)) {
            ++prompts;
        }
        EXPECT_EQ(prompts, c.prompts) << shown;
    }
}

}  // namespace
}  // namespace trelvo
