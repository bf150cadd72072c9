#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/interfaces/code_page.h"
#include "platform/interfaces/text_encoding.h"

namespace trelvo {

inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// As much of the log's beginning as is read to tell its encoding: the log grows without limit,
// and the lines an editor saved in UTF-8 show it in their first bytes.
inline constexpr std::size_t kLogBeginningBytes = 64u << 10;

// Whether a file without the mark is looked at for UTF-8: where the code page is UTF-8 itself
// (POSIX), such a file is in the code page already, however its bytes look.
enum class UnmarkedUtf8 { Recognised, IsTheCodePage };

// The encoding a program file's bytes show. The byte-order mark makes it UTF-8. Without a mark,
// bytes that are all valid UTF-8 and hold at least one character beyond ASCII are UTF-8 too,
// where `unmarked` recognises them: an editor saved them so (a code-page text almost never
// forms such sequences by chance). Anything else, pure ASCII included, is the code page, as the
// program writes it.
TextEncoding encodingOfContent(std::string_view content, UnmarkedUtf8 unmarked);
// The same for the first bytes of a longer file: a character cut off where they end is no
// fault of the file.
TextEncoding encodingOfBeginning(std::string_view firstBytes, UnmarkedUtf8 unmarked);

// The content behind its byte-order mark, in the file's encoding still.
std::string_view withoutMark(std::string_view content);

// One line ended by CR LF (never with the mark, which begins a file only). With the code page,
// a character it cannot hold is named in `unencodable` and the bytes are of no use.
EncodedText encodedLine(const std::string& line, TextEncoding encoding, const CodePage& codePage);
// The whole content of a file of these lines: the mark first where the encoding has one.
EncodedText encodedLines(const std::vector<std::string>& lines, TextEncoding encoding,
                         const CodePage& codePage);

}  // namespace trelvo
