/*
 * Replays queued file dialog answers, one for each opening.
 */
#include "tests/support/scripted_desktop.h"

#include <gtest/gtest.h>

namespace trelvo::testing {

void ScriptedFileDialog::show(bool save) {
    shown.push_back({save, filter_, folder_, fileName_});
    if (answers_.empty()) {
        ADD_FAILURE() << "unexpected file dialog";
        return;
    }
    const std::optional<std::string> chosen = answers_.front();
    answers_.pop_front();
    // A cancel keeps the previous name, so fileName() still returns the last choice.
    if (chosen) {
        fileName_ = *chosen;
    }
}

}  // namespace trelvo::testing
