#pragma once

#include <cstddef>

namespace trelvo {

// Where the replace engine reads its bytes from. A short read is allowed; only a read of 0 bytes
// means the end. Failures throw FileError (file_error.h).
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    virtual std::size_t read(char* buffer, std::size_t capacity) = 0;
};

// Where the replace engine writes its bytes to. Every byte is taken or FileError is thrown.
class ByteSink {
  public:
    virtual ~ByteSink() = default;
    virtual void write(const char* data, std::size_t size) = 0;
};

}  // namespace trelvo
