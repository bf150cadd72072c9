#pragma once

#include <string>

#include "core/job_fields.h"
#include "core/session_values.h"
#include "platform/interfaces/platform.h"

namespace trelvo {

// The commands of the window's buttons and labels other than Execute and the edit buttons.

inline constexpr const char* kAllFilesFilter = "Alle Dateien (*.*)|*.*";
inline constexpr const char* kCreditCaption = "trelvo-Team";
inline constexpr const char* kWebAddress = "https://trelvo.example.org/";

void swapTexts(JobFields& fields);
// Both take the dialog's file name whether it was confirmed or cancelled.
void chooseSourceFile(JobFields& fields, const SessionValues& session, Platform& platform);
void chooseTargetFile(JobFields& fields, const SessionValues& session, Platform& platform);

void answerDoubleClick(Platform& platform);
void viewEditorMap(Platform& platform);
void viewLog(Platform& platform);
void showInfo(Platform& platform);
void openWebPage(Platform& platform);
void showHelp(Platform& platform);

std::string helpText();
std::string infoText(const ProgramInfo& program);

}  // namespace trelvo
