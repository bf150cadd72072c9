#pragma once

#include <string>

#include "app/seam/window_module.h"

namespace trelvo {

// The window module of this executable, loaded at the first call of table(), never before:
// a run that needs neither the window nor a box maps no toolkit. Once loaded it stays loaded
// for the life of the process, since Qt keeps exit handlers and objects in it.
class WindowModuleLoader {
  public:
    explicit WindowModuleLoader(std::string path) : path_(std::move(path)) {}

    // The module's table, or nothing when the module cannot be loaded or belongs to another
    // build; failure() then says why, in German, naming the file.
    const WindowModuleTable* table();
    const std::string& failure() const { return failure_; }
    const std::string& path() const { return path_; }

  private:
    const WindowModuleTable* load();

    std::string path_;
    bool tried_ = false;
    const WindowModuleTable* table_ = nullptr;
    std::string failure_;
};

}  // namespace trelvo
