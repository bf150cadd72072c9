#pragma once

#include <functional>

#include "core/job_fields.h"
#include "core/session_values.h"
#include "platform/interfaces/platform.h"

namespace trelvo {

enum class EditButton { Source, Target };

// Opens the source's or the target's file in the editor that the editor map names for it, or in
// notepad.exe when no entry fits. An empty field is filled by `chooseFile` first. A mapped
// editor that cannot be started is shown in a message box and logged.
void editFile(EditButton button, JobFields& fields, SessionValues& session, Platform& platform,
              const std::function<void()>& chooseFile);

}  // namespace trelvo
