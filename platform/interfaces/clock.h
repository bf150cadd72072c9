#pragma once

#include <string>

namespace trelvo {

// The current date and time as text in the user's local formats.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual std::string date() = 0;  // short date format
    virtual std::string time() = 0;
    std::string now() { return date() + " " + time(); }
};

}  // namespace trelvo
