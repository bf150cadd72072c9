/*
 * Computes the mode for a file that loses its ACL by checking the attribute's bytes, picking out
 * the owning group's entry and the mask, and rebuilding the group bits from those two while the
 * other bits stay as they were.
 */
#include "platform/linux/access_list_mode.h"

#include <cstdint>
#include <optional>

namespace trelvo {

namespace {

// The layout of the attribute: a 32-bit version, then entries of a 16-bit tag, 16-bit
// permissions and a 32-bit user or group number, all little-endian.
constexpr std::uint32_t kVersion = 2;
constexpr std::size_t kHeaderSize = 4;
constexpr std::size_t kEntrySize = 8;
constexpr std::uint16_t kOwningGroupTag = 0x04;
constexpr std::uint16_t kMaskTag = 0x10;
constexpr mode_t kGroupBits = 070;

std::uint32_t littleEndian(std::string_view bytes, std::size_t at, std::size_t length) {
    std::uint32_t value = 0;
    // Starts at the highest byte, so the bytes 04 00 give 0x0004.
    for (std::size_t index = length; index-- > 0;) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + index]);
    }
    return value;
}

struct GroupEntries {
    std::optional<mode_t> owningGroup;
    std::optional<mode_t> mask;
};

std::optional<GroupEntries> groupEntriesOf(std::string_view accessList) {
    // The size test comes first, so the version and the entries read below lie inside the value;
    // an empty value fails here.
    if (accessList.size() < kHeaderSize || (accessList.size() - kHeaderSize) % kEntrySize != 0 ||
        littleEndian(accessList, 0, 4) != kVersion) {
        return std::nullopt;
    }
    GroupEntries entries;
    for (std::size_t at = kHeaderSize; at < accessList.size(); at += kEntrySize) {
        const std::uint32_t tag = littleEndian(accessList, at, 2);
        const auto permissions = static_cast<mode_t>(littleEndian(accessList, at + 2, 2) & 07);
        if (tag == kOwningGroupTag) {
            entries.owningGroup = permissions;
        } else if (tag == kMaskTag) {
            entries.mask = permissions;
        }
    }
    return entries.owningGroup ? std::optional(entries) : std::nullopt;
}

}  // namespace

mode_t modeWithoutAccessList(mode_t mode, std::string_view accessList) {
    const std::optional<GroupEntries> entries = groupEntriesOf(accessList);
    if (!entries) {
        return mode & ~kGroupBits;
    }
    // Without a mask, 07 leaves the group's entry as it is. With mode 0670, entry 4 and mask 7,
    // group is 4 and the result 0640.
    const mode_t group = *entries->owningGroup & entries->mask.value_or(07);
    return (mode & ~kGroupBits) | (group << 3);
}

}  // namespace trelvo
