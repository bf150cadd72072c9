#include "platform/windows/standard_error.h"

#include <string_view>

#include "platform/windows/handle_writes.h"

namespace trelvo {
namespace {

// A text that ends inside a UTF-8 character waits for its rest, so that the UTF-16 conversion
// of a console write never splits one.
std::size_t completeCharacters(const std::string& bytes) {
    std::size_t end = bytes.size();
    std::size_t back = 0;
    // Steps back over trailing continuation bytes to the lead byte before them. For text ending in
    // E2 82, back becomes 1 and the lead E2 asks for 3 bytes where 2 are present, so the result is
    // the size less 2 and both bytes stay pending.
    while (back < 4 && end > back &&
           (static_cast<unsigned char>(bytes[end - back - 1]) & 0xC0) == 0x80) {
        ++back;
    }
    if (end > back) {
        const auto lead = static_cast<unsigned char>(bytes[end - back - 1]);
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (length > back + 1) {
            return end - back - 1;
        }
    }
    return end;
}

}  // namespace

HANDLE standardErrorHandle() {
    const HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
    return isUsableHandle(handle) ? handle : nullptr;
}

HandleStream::Buffer::Buffer(HANDLE handle) : handle_(handle), console_(isConsoleHandle(handle)) {}

HandleStream::Buffer::int_type HandleStream::Buffer::overflow(int_type c) {
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        pending_ += traits_type::to_char_type(c);
        if (traits_type::to_char_type(c) == '\n') {
            sync();
        }
    }
    return traits_type::not_eof(c);
}

// Standard error is read as it is written (a log tailed while a task runs), so every complete
// line goes out at once.
std::streamsize HandleStream::Buffer::xsputn(const char* data, std::streamsize count) {
    const std::string_view text(data, static_cast<std::size_t>(count));
    pending_.append(text);
    if (text.find('\n') != std::string_view::npos) {
        sync();
    }
    return count;
}

int HandleStream::Buffer::sync() {
    const std::size_t ready = console_ ? completeCharacters(pending_) : pending_.size();
    // The bytes leave pending_ before the write, so a failed write is not repeated by the next
    // sync().
    const std::string bytes = pending_.substr(0, ready);
    pending_.erase(0, ready);
    return writeOut(bytes) ? 0 : -1;
}

bool HandleStream::Buffer::writeOut(const std::string& bytes) {
    if (bytes.empty() || !isUsableHandle(handle_)) {
        return true;
    }
    return writeAll(handle_, bytes, console_);
}

HandleStream::HandleStream(HANDLE handle) : std::ostream(nullptr), buffer_(handle) {
    // The base class is built before buffer_, so it starts with no buffer; rdbuf() attaches the
    // finished one and clears the error state that the null buffer set.
    rdbuf(&buffer_);
}

HandleStream::~HandleStream() {
    // Sends a last line that has no line feed, while buffer_ still exists.
    buffer_.pubsync();
}

}  // namespace trelvo
