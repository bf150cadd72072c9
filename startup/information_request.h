#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trelvo {

// A command line that asks for nothing but the program's usage or its version. It is answered
// before anything else happens, so that asking reads, creates and writes no program file.
enum class InformationRequest { Usage, Version };

// Linux: the arguments as the shell split them. The program joins them into its command-line
// text (argumentText), and that text is the request alone when it is the one argument
// "--help", "-?" or "--version" (joined as "\"--help\"", and so on); every other command line,
// a second argument or a blank inside this one included, is parsed as always.
std::optional<InformationRequest> informationRequestOfArguments(
    const std::vector<std::string>& arguments);

// Windows: the command-line text after the program's name, with the blanks and tabs that follow
// the name dropped, as the parser is given it (ProgramInfo::commandLine). It is the request when
// it is exactly "--help", "-?", "/?" (what every Windows program answers with its usage) or
// "--version"; nothing else is trimmed, so a blank after the word makes it a command line of
// the parser's again.
std::optional<InformationRequest> informationRequestOfCommandText(std::string_view text);

}  // namespace trelvo
