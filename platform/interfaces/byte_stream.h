#pragma once

#include <cstddef>
#include <cstdint>

namespace trelvo {

// Where the replace engine reads its bytes from. A short read is allowed; only a read of 0 bytes
// means the end. Failures throw FileError (file_error.h).
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    virtual std::size_t read(char* buffer, std::size_t capacity) = 0;
};

// A piece of output that the writer only borrows: it must stay readable until the write that
// names it returns.
struct ByteSpan {
    const char* data;
    std::size_t size;
};

// Where the replace engine writes its bytes to. Every byte is taken or FileError is thrown.
class ByteSink {
  public:
    virtual ~ByteSink() = default;
    virtual void write(const char* data, std::size_t size) = 0;
    // Writes the spans in their order, as one write of all of them joined would. A sink that
    // can hand many pieces to the system in one call overrides this; the engine's spans point
    // into its read buffer, so the bytes are not first gathered into a buffer of their own.
    virtual void writeSpans(const ByteSpan* spans, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            write(spans[i].data, spans[i].size);
        }
    }
    // Told by the replace engine once, before it hands over the first byte that is not the
    // source's own: the bytes before `offset` are the source's first `offset` bytes, unchanged.
    // A sink that can bring them in from the source more cheaply (a copy inside the system) may
    // leave out what it is given of them.
    virtual void firstChangeAt(std::uint64_t /*offset*/) {}
};

}  // namespace trelvo
