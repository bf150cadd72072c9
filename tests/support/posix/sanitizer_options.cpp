#include "tests/support/posix/sanitizer_options.h"

#include <cstdlib>
#include <filesystem>

namespace trelvo::testing {
namespace {

namespace fs = std::filesystem;

// The options whose value names a file for the sanitizer to read.
constexpr const char* kFileOptions[] = {"suppressions="};

// One option (name=value) of `variable`, with the file it names copied into `folder`.
std::string withCopiedFile(const std::string& option, const std::string& variable,
                           const fs::path& folder) {
    for (const std::string prefix : kFileOptions) {
        if (option.rfind(prefix, 0) != 0) {
            continue;
        }
        const fs::path original = option.substr(prefix.size());
        std::error_code error;
        if (!fs::is_regular_file(original, error)) {
            return option;  // the sanitizer reports a missing file itself
        }
        const fs::path copy = folder / (variable + "-" + original.filename().string());
        fs::copy_file(original, copy, fs::copy_options::overwrite_existing);
        fs::permissions(copy, fs::perms(0644));
        return prefix + copy.string();
    }
    return option;
}

// Options are separated by colons; none of the values this suite sets holds one.
std::string copiedOptions(const std::string& options, const std::string& variable,
                          const fs::path& folder) {
    std::string result;
    std::size_t start = 0;
    while (start <= options.size()) {
        std::size_t end = options.find(':', start);
        if (end == std::string::npos) {
            end = options.size();
        }
        const std::string option = options.substr(start, end - start);
        if (start != 0) {
            result += ':';
        }
        result += withCopiedFile(option, variable, folder);
        start = end + 1;
    }
    return result;
}

}  // namespace

std::vector<std::string> sanitizerOptionsForAnotherUser(const fs::path& folder) {
    std::vector<std::string> assignments;
    for (const char* variable : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
        const char* options = std::getenv(variable);
        if (options != nullptr && *options != '\0') {
            assignments.push_back(std::string(variable) + "=" +
                                  copiedOptions(options, variable, folder));
        }
    }
    return assignments;
}

}  // namespace trelvo::testing
