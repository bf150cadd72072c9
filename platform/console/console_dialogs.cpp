/*
 * Shows message boxes as text on an output stream and reads yes or no from an input stream. The
 * title and lines go out first; an Ok box ends there, and any other box leads to a prompt loop, or
 * straight to No when asking is impossible. The loop runs until a reply parses, the wait fails or
 * the input ends, and the last two also count as No. Both streams are held as functions and called
 * when a message needs them, not at construction.
 */
#include "platform/console/console_dialogs.h"

#include <istream>
#include <optional>
#include <ostream>
#include <utility>

#include "platform/console/message_lines.h"

namespace trelvo {

namespace {

constexpr const char* kPrompt = "[j/n] ";
constexpr const char* kNoInput = "(keine Eingabe möglich: Nein)";

std::string trimmed(const std::string& text) {
    const char* blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return {};
    }
    // For " ja\r" first is 1 and the last non-blank is at 2, so 2 - 1 + 1 = 2 characters remain.
    // The "\r" matters because getline cuts only at "\n".
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The answers are plain Latin words: only A to Z need lowering, and a character of another
// alphabet is no answer anyway.
std::string lowerCase(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

// The question is German, but a user who answers in English out of habit ("y", "yes", "no")
// means the same; the case does not matter.
std::optional<Answer> parseAnswer(const std::string& reply) {
    const std::string word = lowerCase(trimmed(reply));
    if (word == "j" || word == "ja" || word == "y" || word == "yes") {
        return Answer::Yes;
    }
    if (word == "n" || word == "nein" || word == "no") {
        return Answer::No;
    }
    return std::nullopt;
}

}  // namespace

// Keeps references to both streams, so they must outlive this object.
ConsoleDialogs::ConsoleDialogs(std::ostream& output, std::istream& input, bool canAsk,
                               std::function<void()> beforeQuestion,
                               std::function<bool()> awaitAnswer)
    : ConsoleDialogs([&output]() -> std::ostream& { return output; },
                     [&input]() -> std::istream& { return input; }, canAsk,
                     std::move(beforeQuestion), std::move(awaitAnswer)) {}

ConsoleDialogs::ConsoleDialogs(std::function<std::ostream&()> output,
                               std::function<std::istream&()> input, bool canAsk,
                               std::function<void()> beforeQuestion,
                               std::function<bool()> awaitAnswer)
    : output_(std::move(output)),
      input_(std::move(input)),
      canAsk_(canAsk),
      beforeQuestion_(std::move(beforeQuestion)),
      awaitAnswer_(std::move(awaitAnswer)) {}

Answer ConsoleDialogs::message(const std::string& text, const std::string& title, Icon /*icon*/,
                               Buttons buttons) {
    writeBox(text, title);
    if (buttons == Buttons::Ok) {
        output_().flush();
        return Answer::Ok;
    }
    if (!canAsk_) {
        output_() << kNoInput << '\n' << std::flush;
        return Answer::No;
    }
    return ask();
}

void ConsoleDialogs::writeBox(const std::string& text, const std::string& title) {
    std::ostream& output = output_();
    if (!title.empty()) {
        output << title << '\n';
    }
    for (const std::string& line : splitMessageLines(text)) {
        output << line << '\n';
    }
}

Answer ConsoleDialogs::ask() {
    if (beforeQuestion_) {
        beforeQuestion_();
    }
    // Fetched after the hook has run, so that a stream it changes is picked up here.
    std::ostream& output = output_();
    std::istream& input = input_();
    std::string reply;
    for (;;) {
        output << kPrompt << std::flush;
        // Characters already buffered may hold a full reply, so the wait is skipped for them;
        // waiting could then stall or give up despite an answer.
        if (awaitAnswer_ && input.rdbuf()->in_avail() <= 0 && !awaitAnswer_()) {
            output << '\n' << std::flush;
            return Answer::No;
        }
        if (!std::getline(input, reply)) {
            // Nobody left to answer: take the answer that changes nothing.
            output << '\n' << std::flush;
            return Answer::No;
        }
        // An empty or unknown reply gives nullopt and the prompt appears again.
        if (const std::optional<Answer> answer = parseAnswer(reply)) {
            return *answer;
        }
    }
}

}  // namespace trelvo
