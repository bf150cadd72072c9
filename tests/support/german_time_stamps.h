#pragma once

#include <string>

namespace trelvo::testing {

// Patterns of the date and the time as a German system writes them: day, month and year, and
// 24 hours. The program writes the system's short date, whose digits are the system's choice:
// Windows writes "02.01.2027", Wine's German locale "2.1.2027".
inline const std::string kGermanDate = R"(\d{1,2}\.\d{1,2}\.\d{4})";
inline const std::string kGermanTime = R"(\d\d:\d\d:\d\d)";
// "23.12.2026 20:05:30": the date and the time of a log record.
inline const std::string kGermanStamp = kGermanDate + " " + kGermanTime;
// "23.12.2026 20:05:30 - 23.12.2026 20:05:31": the start and the end of a run.
inline const std::string kGermanRunStamps = kGermanStamp + " - " + kGermanStamp;

}  // namespace trelvo::testing
