/*
 * Reads what a path holds on disk into a FileState that can be compared with another and printed.
 * stateOf looks at the name itself, then at what it leads to, and hands regular files to
 * readContent. FingerprintBuilder hashes file content and texts made in memory alike, so a large
 * file can be checked against fingerprintOf or fingerprintOfRepetition without keeping its bytes.
 * The fingerprints rest on std::hash, whose values hold within one run of the process, so they
 * must not be stored.
 */
#include "tests/faults/snapshot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace trelvo::testing {
namespace {

constexpr std::size_t kChunk = 1 << 20;
// Files up to this size are kept in full, so that a failed comparison can show the bytes.
constexpr std::uint64_t kKeptBytes = 32u << 20;

// Hashes fixed chunks, so that a file read in any pieces and a text built in memory give the
// same fingerprint.
class FingerprintBuilder {
  public:
    // pending_ is emptied as soon as it holds kChunk bytes, so `take` is at least 1 and the loop
    // ends. Adding 1.5 MiB and then 1 MiB hashes two full chunks and leaves 0.5 MiB for finish().
    void add(std::string_view bytes) {
        while (!bytes.empty()) {
            const std::size_t take = std::min(bytes.size(), kChunk - pending_.size());
            pending_.append(bytes.substr(0, take));
            bytes.remove_prefix(take);
            if (pending_.size() == kChunk) {
                mix();
            }
        }
    }
    Fingerprint finish() {
        if (!pending_.empty()) {
            mix();
        }
        return result_;
    }

  private:
    void mix() {
        result_.size += pending_.size();
        // Multiplying the earlier hash first makes the order of the chunks count; the unsigned
        // product may wrap.
        result_.hash = result_.hash * 0x100000001b3ULL ^ std::hash<std::string_view>{}(pending_);
        pending_.clear();
    }

    std::string pending_;
    Fingerprint result_;
};

char typeOf(mode_t mode) {
    if (S_ISREG(mode)) {
        return 'f';
    }
    if (S_ISDIR(mode)) {
        return 'd';
    }
    if (S_ISLNK(mode)) {
        return 'l';
    }
    return 'o';
}

std::string linkTextOf(const std::string& path) {
    std::vector<char> buffer(4096);
    const ssize_t length = ::readlink(path.c_str(), buffer.data(), buffer.size());
    return length < 0 ? std::string()
                      : std::string(buffer.data(), static_cast<std::size_t>(length));
}

// Reads the bytes behind a regular file's name; the fingerprint always, the bytes when small.
void readContent(const std::string& path, FileState& state) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // An unreadable file keeps the size that stateOf took from stat, with hash 0 and no bytes.
    if (fd < 0 && errno == EACCES) {
        return;
    }
    if (fd < 0) {
        throw std::runtime_error("cannot read " + path + " for the snapshot");
    }
    FingerprintBuilder builder;
    std::string kept;
    // A failed seek gives -1, which the cast turns into a huge value, so the bytes are not kept.
    const bool keep = static_cast<std::uint64_t>(::lseek(fd, 0, SEEK_END)) <= kKeptBytes;
    ::lseek(fd, 0, SEEK_SET);
    std::vector<char> buffer(kChunk);
    for (;;) {
        const ssize_t count = ::read(fd, buffer.data(), buffer.size());
        if (count < 0) {
            ::close(fd);
            throw std::runtime_error("cannot read " + path + " for the snapshot");
        }
        if (count == 0) {
            break;
        }
        const std::string_view piece(buffer.data(), static_cast<std::size_t>(count));
        builder.add(piece);
        if (keep) {
            kept.append(piece);
        }
    }
    ::close(fd);
    state.content = builder.finish();
    if (keep) {
        state.bytes = std::move(kept);
    }
}

std::string escaped(std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string shown;
    for (const char c : bytes) {
        // Where char is signed, a byte from 0x80 up would be negative and index before the start
        // of digits.
        const auto value = static_cast<unsigned char>(c);
        if (value >= 0x20 && value < 0x7f) {
            shown += c;
        } else {
            shown += std::string("\\x") + digits[value >> 4] + digits[value & 15];
        }
    }
    return shown;
}

// The beginning and the end, where a cut or appended record shows.
std::string printable(std::string_view bytes) {
    // Up to 96 bytes are shown whole; of 100 bytes, the middle 4 are left out.
    constexpr std::size_t kShown = 48;
    if (bytes.size() <= 2 * kShown) {
        return escaped(bytes);
    }
    return escaped(bytes.substr(0, kShown)) + "..." + escaped(bytes.substr(bytes.size() - kShown));
}

}  // namespace

void PrintTo(const Fingerprint& fingerprint, std::ostream* out) {
    *out << fingerprint.size << " bytes, hash " << std::hex << fingerprint.hash << std::dec;
}

Fingerprint fingerprintOf(std::string_view bytes) {
    FingerprintBuilder builder;
    builder.add(bytes);
    return builder.finish();
}

Fingerprint fingerprintOfRepetition(std::string_view line, std::uint64_t count) {
    FingerprintBuilder builder;
    std::string block;
    // Whole lines per block, at least one even if a line is longer than a chunk. A line of 10
    // bytes gives 104857 per block, so a count of 250000 takes two full blocks and one of 40286
    // lines.
    const std::uint64_t perBlock =
        std::max<std::uint64_t>(1, kChunk / std::max<std::size_t>(1, line.size()));
    for (std::uint64_t i = 0; i < perBlock; ++i) {
        block += line;
    }
    for (std::uint64_t done = 0; done < count; done += perBlock) {
        const std::uint64_t lines = std::min(perBlock, count - done);
        builder.add(std::string_view(block).substr(0, lines * line.size()));
    }
    return builder.finish();
}

bool FileState::sameAs(const FileState& other) const {
    // The inode tells a file rewritten in place from one replaced by an equal copy. The
    // fingerprint in content covers files too large for `bytes`.
    return exists == other.exists && type == other.type && linkText == other.linkText &&
           reachable == other.reachable && targetType == other.targetType && mode == other.mode &&
           inode == other.inode && content == other.content;
}

FileState stateOf(const std::string& path) {
    FileState state;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        return state;
    }
    state.exists = true;
    state.type = typeOf(info.st_mode);
    if (state.type == 'l') {
        state.linkText = linkTextOf(path);
    }
    // A link that leads nowhere stops here: it exists and has its text, but is not reachable.
    if (::stat(path.c_str(), &info) != 0) {
        return state;
    }
    state.reachable = true;
    state.targetType = typeOf(info.st_mode);
    state.mode = info.st_mode & 07777;
    state.owner = info.st_uid;
    state.group = info.st_gid;
    state.inode = info.st_ino;
    state.links = info.st_nlink;
    state.modified = info.st_mtim.tv_sec * 1'000'000'000LL + info.st_mtim.tv_nsec;
    state.content.size = static_cast<std::uint64_t>(info.st_size);
    // Other kinds are not opened, since opening a FIFO for reading would wait for a writer.
    if (state.targetType == 'f') {
        readContent(path, state);
    }
    return state;
}

std::string describe(const FileState& state) {
    if (!state.exists) {
        return "(missing)";
    }
    std::ostringstream text;
    text << "type " << state.type;
    if (state.type == 'l') {
        text << " -> " << state.linkText;
    }
    if (state.reachable) {
        text << ", leads to " << state.targetType << std::oct << " mode 0" << state.mode << std::dec
             << " owner " << state.owner << ":" << state.group << " inode " << state.inode
             << " links " << state.links << " size " << state.content.size;
        if (state.bytes) {
            text << " \"" << printable(*state.bytes) << "\"";
        }
    }
    return text.str();
}

}  // namespace trelvo::testing
