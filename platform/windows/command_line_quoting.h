#pragma once

#include <optional>
#include <string>

namespace trelvo {

// One argument written so that a program's C runtime (CommandLineToArgvW's rules) reads it back
// as exactly this text: in double quotes when it is empty or holds a blank, a tab or a quote (or
// always, with `alwaysQuote`); a quote inside as \", and the backslashes before a quote or
// before the closing quote doubled.
std::wstring quotedArgument(const std::wstring& argument, bool alwaysQuote = false);

// One argument for a command line that cmd.exe reads (a batch file's), where it may run
// nothing: in double quotes, inside which & | < > ^ ( ) are plain characters, and every % in a
// form that cmd turns back into a plain % instead of expanding a variable. `alwaysQuote` quotes
// an argument that needs no quotes too. A quote, a line break or a NUL cannot be handed through
// cmd safely: nothing then (the start is refused).
std::optional<std::wstring> cmdArgument(const std::wstring& argument, bool alwaysQuote);

}  // namespace trelvo
