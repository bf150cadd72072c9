#include "platform/windows/command_line_quoting.h"

namespace trelvo {
namespace {

bool needsQuotes(const std::wstring& argument) {
    return argument.empty() || argument.find_first_of(L" \t\"") != std::wstring::npos;
}

// Characters that cmd.exe reads as its own outside double quotes, or at the ends of words.
bool cmdReadsSpecially(const std::wstring& argument) {
    return argument.empty() || argument.find_first_of(L" \t&|<>^()%!,;=") != std::wstring::npos;
}

}  // namespace

std::wstring quotedArgument(const std::wstring& argument, bool alwaysQuote) {
    if (!alwaysQuote && !needsQuotes(argument)) {
        return argument;
    }
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        if (c == L'"') {
            // n backslashes and a literal quote: 2n + 1 backslashes, then the quote.
            quoted.append(backslashes * 2 + 1, L'\\');
        } else {
            quoted.append(backslashes, L'\\');
        }
        backslashes = 0;
        quoted += c;
    }
    // Before the closing quote, backslashes are doubled so that it stays a closing quote.
    quoted.append(backslashes * 2, L'\\');
    quoted += L'"';
    return quoted;
}

std::optional<std::wstring> cmdArgument(const std::wstring& argument, bool alwaysQuote) {
    if (argument.find_first_of(std::wstring(L"\"\r\n\0", 4)) != std::wstring::npos) {
        return std::nullopt;
    }
    // cmd expands %NAME% even inside double quotes. "%%cd:~,%" is a plain % followed by an
    // empty part of the variable CD, and an expansion that ends there cannot join the next %
    // into a variable name, so every % stays a %.
    std::wstring escaped;
    for (const wchar_t c : argument) {
        if (c == L'%') {
            escaped += L"%%cd:~,%";
        } else {
            escaped += c;
        }
    }
    if (!alwaysQuote && !cmdReadsSpecially(argument)) {
        return escaped;
    }
    return L"\"" + escaped + L"\"";
}

}  // namespace trelvo
