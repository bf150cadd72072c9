#pragma once

#include <string>

#include "core/session_values.h"
#include "platform/interfaces/file_system.h"
#include "platform/interfaces/program_info.h"

namespace trelvo {

inline constexpr const char* kEditorMapFileName = "editor.ini";

// Creates the editor map with its default content when no file of its name exists. An existing
// file is neither read nor changed. Throws FileError when it cannot be written.
void ensureEditorMap(FileSystem& files, const ProgramInfo& program);

// Looks `path` up by its last three characters, reading the map afresh. Every entry line examined
// sets session.editorExt and session.editorCmd, so after a miss they hold the last entry. Lines
// without ";" are no entries and are passed over. A map that cannot be read fits no path.
bool lookUpEditor(const std::string& path, FileSystem& files, const ProgramInfo& program,
                  SessionValues& session);

}  // namespace trelvo
