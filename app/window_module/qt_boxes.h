#pragma once

#include <memory>
#include <string>

#include "platform/interfaces/dialogs.h"
#include "platform/interfaces/interruption.h"

namespace trelvo {

// Qt message boxes for a command-line run on Qt's platform `qtPlatform`, which was checked to
// be usable: a QApplication of their own, no window. They live as long as this object.
std::unique_ptr<Dialogs> openQtBoxes(char* programPath, const std::string& qtPlatform,
                                     Interruption& interruption);

}  // namespace trelvo
