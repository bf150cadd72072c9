#pragma once

#include <filesystem>

namespace trelvo::testing {

// Makes `folder` the process's current folder for as long as it lives, for tests of names
// relative to it; the folder before comes back afterwards, so that the other tests of the
// program see the one they started in.
class InCurrentFolder {
  public:
    explicit InCurrentFolder(const std::filesystem::path& folder)
        : before_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~InCurrentFolder() {
        std::error_code ignored;
        std::filesystem::current_path(before_, ignored);
    }
    InCurrentFolder(const InCurrentFolder&) = delete;
    InCurrentFolder& operator=(const InCurrentFolder&) = delete;

  private:
    std::filesystem::path before_;
};

}  // namespace trelvo::testing
