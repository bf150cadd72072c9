#pragma once

#include <string>

#include "platform/interfaces/clock.h"

namespace trelvo {

// The local date and time in the formats of a Windows locale: the short date of
// GetDateFormatEx and the time of GetTimeFormatEx, "23.12.2026" and "20:05:30" on a German
// system.
class WindowsClock : public Clock {
  public:
    // The user's own locale, as the control panel sets it.
    WindowsClock() = default;
    // A named locale ("de-DE"), so that a test can see a known format on any system.
    explicit WindowsClock(std::wstring localeName) : localeName_(std::move(localeName)) {}

    std::string date() override;
    std::string time() override;

  private:
    const wchar_t* locale() const;

    std::wstring localeName_;
};

}  // namespace trelvo
