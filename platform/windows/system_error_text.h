#pragma once

#include <string>

namespace trelvo {

// The system's own text of a Win32 error code in one language (a LANGID), as UTF-8, without the
// full stop and line break it ends with and with the line breaks inside it made blanks. Empty
// when the system has no text of that code in that language: asked for a language by its id,
// FormatMessageW answers in that language or not at all (ERROR_RESOURCE_LANG_NOT_FOUND).
std::string systemErrorText(unsigned long errorCode, unsigned short language);

}  // namespace trelvo
