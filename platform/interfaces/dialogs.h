#pragma once

#include <string>

namespace trelvo {

enum class Icon { None, Critical, Exclamation, Information };
enum class Buttons { Ok, YesNo };
enum class Answer { Ok, Yes, No };

// The title of a message box that names none of its own.
inline constexpr const char* kApplicationTitle = "trelvo";

// Modal message boxes. A text may break its lines with CR LF, LF CR or CR alone; each of them
// is shown as one line break.
class Dialogs {
  public:
    virtual ~Dialogs() = default;
    virtual Answer message(const std::string& text, const std::string& title, Icon icon,
                           Buttons buttons) = 0;
};

}  // namespace trelvo
