#pragma once

namespace trelvo {

// Owns one open file descriptor. The destructor closes it without a check, which is right only
// on paths that are failing or discarding anyway; a file whose bytes matter is closed with
// closeChecked().
class UniqueFd {
  public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() { reset(); }

    int get() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }
    int release();
    void reset() noexcept;
    // Closes the descriptor and returns 0, or the error number of a failed close.
    int closeChecked() noexcept;

  private:
    int fd_ = -1;
};

}  // namespace trelvo
