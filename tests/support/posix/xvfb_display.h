#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/support/posix/run_program.h"

namespace trelvo::testing {

// A private X server for one test, on a display number the server picks itself.
class XvfbDisplay {
  public:
    // Empty name() when Xvfb is not installed or did not start.
    XvfbDisplay();
    const std::string& name() const { return name_; }

    // Runs xdotool on this display; its standard output, with the exit status checked.
    std::string xdotool(const std::vector<std::string>& arguments) const;
    // The id of the first window whose title matches `title`, waiting up to `seconds`.
    std::string waitForWindow(const std::string& title, double seconds = 10) const;
    // Saves a picture of one window (or of the whole screen: "root") as PNG, with ImageMagick's
    // import; false when that is not installed.
    bool screenshot(const std::string& window, const std::string& path) const;

  private:
    std::unique_ptr<BackgroundProgram> server_;
    std::string name_;
};

}  // namespace trelvo::testing
