#include "platform/linux/extended_attributes.h"

#include <sys/xattr.h>

#include <cerrno>
#include <optional>
#include <string_view>

namespace trelvo {

namespace {

// Another process may add to a list or value between the call that measures it and the one
// that reads it; after a few such changes the attribute is left out.
constexpr int kReadAttempts = 4;

bool isTransferable(std::string_view name) {
    return name == kAccessListAttribute || name.starts_with("user.");
}

// Reads a text whose length `read(nullptr, 0)` gives first, as listxattr and getxattr do.
template <typename Read>
std::optional<std::string> readSized(Read read) {
    for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
        const ssize_t size = read(nullptr, 0);
        if (size < 0) {
            return std::nullopt;
        }
        if (size == 0) {
            return std::string();  // a second call with no room would only measure again
        }
        std::string text(static_cast<std::size_t>(size), '\0');
        const ssize_t got = read(text.data(), text.size());
        if (got >= 0) {
            text.resize(static_cast<std::size_t>(got));
            return text;
        }
        if (errno != ERANGE) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<std::string> attributeNamesOf(const std::string& path) {
    return readSized(
        [&](char* buffer, std::size_t size) { return ::listxattr(path.c_str(), buffer, size); });
}

std::optional<std::string> attributeValue(const std::string& path, const std::string& name) {
    return readSized([&](char* buffer, std::size_t size) {
        return ::getxattr(path.c_str(), name.c_str(), buffer, size);
    });
}

}  // namespace

std::vector<ExtendedAttribute> transferableAttributesOf(const std::string& path) {
    std::vector<ExtendedAttribute> attributes;
    const std::optional<std::string> names = attributeNamesOf(path);
    if (!names) {
        return attributes;
    }
    // The list holds the names one after the other, each ended by a NUL.
    for (std::size_t at = 0; at < names->size();) {
        const std::size_t end = names->find('\0', at);
        std::string name = names->substr(at, end - at);
        at = end == std::string::npos ? names->size() : end + 1;
        if (!isTransferable(name)) {
            continue;
        }
        if (std::optional<std::string> value = attributeValue(path, name)) {
            attributes.push_back({std::move(name), std::move(*value)});
        }
    }
    return attributes;
}

bool setAttribute(int fd, const ExtendedAttribute& attribute) {
    return ::fsetxattr(fd, attribute.name.c_str(), attribute.value.data(), attribute.value.size(),
                       0) == 0;
}

void removeAccessList(int fd) {
    ::fremovexattr(fd, kAccessListAttribute);
}

}  // namespace trelvo
