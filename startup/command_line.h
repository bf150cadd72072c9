#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace trelvo {

// What a command-line text asks for: the value of every recognised switch it gives, and the
// value of the first unrecognised switch, which ended the split. A switch the text does not give
// stays absent, so that the caller keeps what it had.
struct CommandLineSplit {
    std::optional<std::string> cmdSource{};    // -q
    std::optional<std::string> cmdTarget{};    // -z
    std::optional<std::string> searchText{};   // -s
    std::optional<std::string> replaceText{};  // -e
    std::optional<std::string> modeFlag{};     // -h
    // Blanks removed at both ends, quotes left as they were: the value the user is shown.
    std::optional<std::string> unrecognised{};
    // The same switch as it was written, its dash (where one came before it) and its key
    // included, blanks removed at both ends: what the user looks for in the command line when
    // the value alone says nothing, as the empty one.
    std::optional<std::string> unrecognisedSwitch{};
    // Set when the split ended quietly on a switch it could not read (a letter without a blank
    // before its value, a doubled "-", a double quote left open): the text from that switch to
    // the end of the line, as given, blanks removed at both ends. Nothing of it was assigned.
    std::optional<std::string> unread{};

    bool operator==(const CommandLineSplit&) const = default;
};

// Splits the argument text of the command line into switches ("-", one letter, a blank and a
// value). A "-" inside double quotes belongs to the value. A malformed text ends the split
// without a report, and `unread` says where; what was assigned before stays. A text too long
// to be split assigns nothing and sets nothing.
CommandLineSplit splitCommandLine(std::string_view text);

// The failure specialInStr raises of its own: a required argument is absent.
class SpecialInStrError : public std::runtime_error {
  public:
    SpecialInStrError(int number, std::string source, std::string description);

    int number() const { return number_; }
    const std::string& source() const { return source_; }
    const std::string& description() const { return description_; }

  private:
    int number_;
    std::string source_;
    std::string description_;
};

// One argument of specialInStr: a text or a number. Which of the two the function needs depends
// on the form the present arguments choose, so either may stand anywhere: a number that stands
// for a text reads as its decimal digits, and a text that stands for the start position counts
// when it reads as a number.
class SpecialInStrArgument {
  public:
    SpecialInStrArgument(const char* text) : value_(std::string(text)) {}
    SpecialInStrArgument(std::string_view text) : value_(std::string(text)) {}
    SpecialInStrArgument(std::string text) : value_(std::move(text)) {}
    SpecialInStrArgument(int number) : value_(static_cast<double>(number)) {}
    SpecialInStrArgument(double number) : value_(number) {}

    std::string text() const;
    // The number, or the number the text reads as (blanks around it allowed); none otherwise.
    std::optional<double> number() const;

  private:
    std::variant<std::string, double> value_;
};

using OptionalArgument = std::optional<SpecialInStrArgument>;

// The 1-based position (in characters) of the first separator that begins outside quotes, or 0.
// Every quote character flips between outside and inside, so a doubled quote inside a quoted
// section keeps it going and an open quote hides the rest of the text. The present arguments
// choose the form:
//   (text, separator)                    quote is the double quote, search from 1;
//   (text, separator, quote)             quote is the first character of `quote`;
//   (start, text, separator, quote)      start rounded half to even when numeric, else 1.
// A fourth argument without a third is ignored. Throws SpecialInStrError 513 when the first or
// the second argument is absent, std::invalid_argument for a start below 1 or an empty quote.
std::int32_t specialInStr(const OptionalArgument& first, const OptionalArgument& second,
                          const OptionalArgument& third = std::nullopt,
                          const OptionalArgument& fourth = std::nullopt);

// Removes one pair of quote characters that encloses the whole text and makes every doubled
// quote character single. Without a quote, the quote is the first character of the text when the
// text ends on it too (or is that one character). A quote that is empty or longer than one
// character leaves the text as it is.
std::string unquote(std::string_view text, std::optional<std::string_view> quote = std::nullopt);

}  // namespace trelvo
