#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "tests/support/native_file_system.h"

namespace trelvo::testing {

// A program file's text in one of the forms Notepad saves it in (CR LF lines in `text`): UTF-8
// with the byte-order mark, UTF-8 without it (Notepad's default), and the code page ("ANSI").
struct SavedForm {
    const char* name;
    std::function<std::string(const std::string& text)> bytesOf;
};

inline const SavedForm kSavedForms[] = {
    {"Utf8WithMark", [](const std::string& text) { return "\xEF\xBB\xBF" + text; }},
    {"Utf8WithoutMark", [](const std::string& text) { return text; }},
    {"CodePage", [](const std::string& text) { return programFileBytes(text); }},
};

inline void PrintTo(const SavedForm& form, std::ostream* out) {
    *out << form.name;
}

inline std::string nameOfForm(const ::testing::TestParamInfo<SavedForm>& info) {
    return info.param.name;
}

}  // namespace trelvo::testing
