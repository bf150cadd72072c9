#pragma once

#include <cstdint>
#include <string>

namespace trelvo::testing {

// A tmpfs of a given size mounted over one folder, so that a run meets a full disk. The mount is
// made in a mount namespace of this test process alone (as root, or as any user through a user
// namespace): the programs the test starts see it, the rest of the machine does not, and it
// goes with the process whatever happens to the test.
class SmallDisk {
  public:
    SmallDisk(const std::string& folder, std::uint64_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // Why the disk could not be mounted; empty when it is.
    const std::string& failure() const { return failure_; }
    // Writes a file of that name on the disk until no byte more fits.
    void fill(const std::string& name) const;

  private:
    std::string folder_;
    std::string failure_;
};

}  // namespace trelvo::testing
