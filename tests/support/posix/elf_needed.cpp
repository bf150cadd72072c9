/*
 * Lists the shared libraries an ELF file names as needed, by reading the whole file and following
 * its section headers to the dynamic section. Each structure is fetched through at(), which checks
 * the bounds, so a cut-off file ends in an exception.
 */
#include "tests/support/posix/elf_needed.h"

#include <elf.h>

#include <cstring>
#include <stdexcept>

#include "tests/support/temp_folder.h"

namespace trelvo::testing {
namespace {

// Compares by subtraction, since offset plus size could overflow. The copy avoids reading a
// structure at an unaligned address.
template <typename T>
T at(const std::string& bytes, std::size_t offset, const std::string& path) {
    if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) {
        throw std::runtime_error(path + ": truncated ELF file");
    }
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

}  // namespace

std::vector<std::string> neededLibraries(const std::string& path) {
    const std::string bytes = readFile(path);
    const auto header = at<Elf64_Ehdr>(bytes, 0, path);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64) {
        throw std::runtime_error(path + ": no 64-bit ELF file");
    }
    const auto section = [&](std::size_t index) {
        return at<Elf64_Shdr>(bytes, header.e_shoff + index * header.e_shentsize, path);
    };
    for (std::size_t i = 0; i < header.e_shnum; ++i) {
        const Elf64_Shdr dynamic = section(i);
        if (dynamic.sh_type != SHT_DYNAMIC) {
            continue;
        }
        // The names are offsets into the string table the dynamic section links to.
        const Elf64_Shdr strings = section(dynamic.sh_link);
        std::vector<std::string> needed;
        // DT_NULL ends the list, even if the section has room for more entries.
        for (std::size_t entry = 0; entry < dynamic.sh_size / sizeof(Elf64_Dyn); ++entry) {
            const auto tag =
                at<Elf64_Dyn>(bytes, dynamic.sh_offset + entry * sizeof(Elf64_Dyn), path);
            if (tag.d_tag == DT_NULL) {
                break;
            }
            if (tag.d_tag == DT_NEEDED) {
                const std::size_t name = strings.sh_offset + tag.d_un.d_val;
                if (name >= bytes.size()) {
                    throw std::runtime_error(path + ": NEEDED name outside the file");
                }
                // A std::string's buffer ends in a zero byte, so a name without its own terminator
                // stops at the end of the file.
                needed.emplace_back(bytes.c_str() + name);
            }
        }
        // May be empty: a dynamic section without needed libraries is no error, a missing section
        // is.
        return needed;
    }
    throw std::runtime_error(path + ": no dynamic section");
}

}  // namespace trelvo::testing
