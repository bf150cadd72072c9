#include "platform/shared/program_file_text.h"

namespace trelvo {
namespace {

// The range the second byte of a sequence must lie in: the lead byte alone rules out the
// overlong forms, the surrogates and what lies beyond U+10FFFF.
struct SequenceForm {
    std::size_t length;  // 0: the byte begins no sequence
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
};

SequenceForm formOf(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) {
        return {2};
    }
    if (lead == 0xE0) {
        return {3, 0xA0, 0xBF};
    }
    if (lead == 0xED) {
        return {3, 0x80, 0x9F};
    }
    if (lead >= 0xE1 && lead <= 0xEF) {
        return {3};
    }
    if (lead == 0xF0) {
        return {4, 0x90, 0xBF};
    }
    if (lead >= 0xF1 && lead <= 0xF3) {
        return {4};
    }
    if (lead == 0xF4) {
        return {4, 0x80, 0x8F};
    }
    return {0};
}

bool isContinuation(unsigned char byte) {
    return byte >= 0x80 && byte <= 0xBF;
}

enum class CutEnd { Fault, Allowed };

// True when `bytes` are valid UTF-8 with at least one sequence of more than one byte.
bool isUtf8BeyondAscii(std::string_view bytes, CutEnd cutEnd) {
    bool beyondAscii = false;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        if (lead < 0x80) {
            ++at;
            continue;
        }
        const SequenceForm form = formOf(lead);
        if (form.length == 0) {
            return false;
        }
        for (std::size_t next = 1; next < form.length; ++next) {
            if (at + next == bytes.size()) {
                return cutEnd == CutEnd::Allowed && beyondAscii;
            }
            const auto byte = static_cast<unsigned char>(bytes[at + next]);
            const bool fits = next == 1 ? byte >= form.secondLow && byte <= form.secondHigh
                                        : isContinuation(byte);
            if (!fits) {
                return false;
            }
        }
        beyondAscii = true;
        at += form.length;
    }
    return beyondAscii;
}

TextEncoding encodingOf(std::string_view bytes, UnmarkedUtf8 unmarked, CutEnd cutEnd) {
    if (bytes.starts_with(kUtf8Mark)) {
        return TextEncoding::Utf8WithMark;
    }
    const bool unmarkedUtf8 =
        unmarked == UnmarkedUtf8::Recognised && isUtf8BeyondAscii(bytes, cutEnd);
    return unmarkedUtf8 ? TextEncoding::Utf8 : TextEncoding::CodePage;
}

}  // namespace

TextEncoding encodingOfContent(std::string_view content, UnmarkedUtf8 unmarked) {
    return encodingOf(content, unmarked, CutEnd::Fault);
}

TextEncoding encodingOfBeginning(std::string_view firstBytes, UnmarkedUtf8 unmarked) {
    return encodingOf(firstBytes, unmarked, CutEnd::Allowed);
}

std::string_view withoutMark(std::string_view content) {
    return content.starts_with(kUtf8Mark) ? content.substr(kUtf8Mark.size()) : content;
}

EncodedText encodedLine(const std::string& line, TextEncoding encoding, const CodePage& codePage) {
    // UTF-8 is the program's own form of every text: a UTF-8 file can hold whatever it holds.
    EncodedText encoded = isUtf8(encoding) ? EncodedText{line, {}} : codePage.encode(line);
    encoded.bytes += "\r\n";
    return encoded;
}

EncodedText encodedLines(const std::vector<std::string>& lines, TextEncoding encoding,
                         const CodePage& codePage) {
    EncodedText content;
    if (encoding == TextEncoding::Utf8WithMark) {
        content.bytes = kUtf8Mark;
    }
    for (const std::string& line : lines) {
        EncodedText encoded = encodedLine(line, encoding, codePage);
        if (!encoded.unencodable.empty()) {
            return encoded;
        }
        content.bytes += encoded.bytes;
    }
    return content;
}

}  // namespace trelvo
