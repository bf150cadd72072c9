#pragma once

#include <filesystem>
#include <string>

namespace trelvo::testing {

// Copies the program into `folder` as a user would for portable use: the executable and its
// window module (TRELVO_EXECUTABLE and TRELVO_WINDOW_MODULE, defined for each test program that
// runs them). A command-line run that shows nothing needs the executable alone.
inline void copyProgramWithItsWindow(const std::string& folder) {
    const std::filesystem::path module = TRELVO_WINDOW_MODULE;
    std::filesystem::copy_file(TRELVO_EXECUTABLE, folder + "/trelvo");
    std::filesystem::copy_file(module, folder + "/" + module.filename().string());
}

}  // namespace trelvo::testing
