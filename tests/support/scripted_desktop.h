#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/interfaces/file_dialog.h"
#include "platform/interfaces/program_starter.h"

namespace trelvo::testing {

// A file dialog whose answers the test queues: a name that the user confirms, or a cancel
// (nullopt). Like the real one it keeps its file name between uses.
class ScriptedFileDialog : public FileDialog {
  public:
    struct Shown {
        bool save;
        std::string filter;
        std::string initialFolder;
        std::string nameShown;  // the file name in the box when it opened
    };

    void answer(std::optional<std::string> chosen) { answers_.push_back(std::move(chosen)); }
    void setFilter(const std::string& filter) override { filter_ = filter; }
    void setInitialFolder(const std::string& folder) override { folder_ = folder; }
    void showOpen() override { show(false); }
    void showSave() override { show(true); }
    std::string fileName() const override { return fileName_; }

    std::vector<Shown> shown;

  private:
    void show(bool save);

    std::deque<std::optional<std::string>> answers_;
    std::string filter_;
    std::string folder_;
    std::string fileName_;
};

// Records every program start and answers with the error number the test sets.
class RecordingStarter : public ProgramStarter {
  public:
    struct Start {
        std::string command;
        std::string file;
        bool operator==(const Start&) const = default;
    };
    StartResult start(const std::string& command, const std::string& file) override {
        starts.push_back({command, file});
        const int error = errorFor(command);
        return {error, error != 0 ? reason : std::string()};
    }
    // 0 starts every program; otherwise programs whose command is `failing` fail with it, and
    // with `reason`.
    std::string failing;
    int errorNumber = 2;
    std::string reason;
    std::vector<Start> starts;

  private:
    int errorFor(const std::string& command) const {
        return !failing.empty() && command == failing ? errorNumber : 0;
    }
};

}  // namespace trelvo::testing
