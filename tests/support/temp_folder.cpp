/*
 * Gives a test its own folder and whole-file reading and writing. The constructor claims a new
 * folder, the members resolve names inside it, and the destructor deletes it. The free functions
 * at the end do the file work and throw when a file cannot be opened or written.
 */
#include "tests/support/temp_folder.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace trelvo::testing {

// A name nobody else has taken: create_directory fails for an existing folder, so two tests
// running at once never share one.
TempFolder::TempFolder() : TempFolder(std::filesystem::temp_directory_path()) {}

TempFolder::TempFolder(const std::filesystem::path& parent) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto candidate = parent / ("trelvo-test-" + std::to_string(random() % 100000000));
        std::error_code error;
        // False both for a name already taken and for an error; either way another random name is
        // tried, up to 100 in all.
        if (std::filesystem::create_directory(candidate, error)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // A test may have made the folder read-only, which would stop the removal of its files. The
    // error_code overloads keep the destructor from throwing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

void TempFolder::write(const std::string& name, const std::string& bytes) const {
    writeFile(file(name), bytes);
}

std::string TempFolder::read(const std::string& name) const {
    return readFile(file(name));
}

std::string TempFolder::listing() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
        names.push_back(entry.path().filename().string());
    }
    // The directory iterator promises no order. Files b and a give "a b", an empty folder gives an
    // empty string.
    std::sort(names.begin(), names.end());
    std::string result;
    for (const auto& name : names) {
        result += (result.empty() ? "" : " ") + name;
    }
    return result;
}

std::string readFile(const std::string& path) {
    // Binary mode keeps CR LF pairs and other bytes unchanged, so tests can compare exact
    // contents.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Flushing brings out errors that buffering would hide until the destructor, where they would
    // be lost. A failed open is reported here too.
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + path);
    }
}

}  // namespace trelvo::testing
