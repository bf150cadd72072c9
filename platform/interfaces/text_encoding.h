#pragma once

namespace trelvo {

// How one of the program's own text files (settings, editor map, log) holds its text. An editor
// may save them in UTF-8 where the program writes its code page; each file keeps the form it
// has, so that neither the editor nor the program misreads what the other wrote.
enum class TextEncoding {
    CodePage,      // the system's code page: what a new file gets
    Utf8,          // UTF-8 without a byte-order mark
    Utf8WithMark,  // UTF-8 behind the byte-order mark EF BB BF
};

inline bool isUtf8(TextEncoding encoding) {
    return encoding != TextEncoding::CodePage;
}

}  // namespace trelvo
