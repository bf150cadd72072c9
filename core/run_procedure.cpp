#include "core/run_procedure.h"

#include <memory>
#include <optional>
#include <string>

#include "core/control_sequences.h"
#include "core/log_records.h"
#include "core/replace_engine.h"
#include "core/run_messages.h"
#include "core/utf8.h"

namespace trelvo {
namespace {

// What the engine asks of the run, answered with the fields and the platform.
class RunHooks : public EngineHooks {
  public:
    RunHooks(JobFields& fields, Platform& platform, std::string status, bool windowShown)
        : fields_(fields),
          platform_(platform),
          status_(std::move(status)),
          windowShown_(windowShown) {}

    void showReplacingStatus() override { fields_.setText(Field::Status, status_); }
    // The pause gives a shown window time to be drawn. Command-line mode never shows the window,
    // and there the pause would only slow the run down (5 ms per 20000 replacements: seconds on
    // a large file).
    void yieldToWindow() override {
        if (windowShown_) {
            platform_.sleeper.sleepMilliseconds(5);
        }
        fields_.repaintWindow();
    }
    bool escapePressed() override { return platform_.keys.escapePressed(); }
    bool confirmAbort() override {
        return platform_.dialogs.message("Suchvorgang abbrechen?", "Abbruch", Icon::Exclamation,
                                         Buttons::YesNo) == Answer::Yes;
    }

  private:
    JobFields& fields_;
    Platform& platform_;
    std::string status_;
    bool windowShown_;
};

class Run {
  public:
    Run(JobFields& fields, SessionValues& session, Platform& platform)
        : fields_(fields), session_(session), platform_(platform) {}

    RunOutcome execute() {
        start();
        if (auto tooLong = checkAndExpandTexts()) {
            return *tooLong;
        }
        chooseTarget();
        if (!sourceExists()) {
            return reportSourceNotFound();
        }
        try {
            return replaceAndReport();
        } catch (const FileError& error) {
            return reportFailure(error);
        }
    }

  private:
    std::string source() const { return fields_.text(Field::Source); }
    bool guiMode() const { return !session_.commandLineMode(); }

    void setAndRepaint(Field field, const std::string& text) {
        fields_.setText(field, text);
        fields_.repaint(field);
    }

    void start() {
        setAndRepaint(Field::StartTime, platform_.clock.time());
        startDate_ = platform_.clock.date();
        setAndRepaint(Field::EndTime, "");
        setAndRepaint(Field::Status, kStatusSearching);
        session_.searchText.clear();
        session_.replaceText.clear();
    }

    std::optional<RunOutcome> checkAndExpandTexts() {
        search_ = fields_.text(Field::Search);
        if (const auto n = utf8::length(search_); n > kMaxTextLength) {
            showError(searchTooLongMessage(n), "Fehler!");
            return RunOutcome::SearchTooLong;
        }
        if (!encodeForEngine(search_, TextRole::Search, session_.searchText)) {
            return RunOutcome::TextNotInCodePage;
        }
        replace_ = fields_.text(Field::Replace);
        if (const auto n = utf8::length(replace_); n > kMaxTextLength) {
            showError(replaceTooLongMessage(n), "Fehler!");
            return RunOutcome::ReplaceTooLong;
        }
        if (!encodeForEngine(replace_, TextRole::Replace, session_.replaceText)) {
            return RunOutcome::TextNotInCodePage;
        }
        return std::nullopt;
    }

    // The engine compares bytes of the file with bytes of the text, so the text must be in the
    // code page the file was written in. A character that the code page lacks is reported:
    // searching for a stand-in such as "?" would silently find and replace something else.
    bool encodeForEngine(const std::string& typed, TextRole role, std::string& expanded) {
        const EncodedText encoded = platform_.codePage.encode(expandControlSequences(typed));
        if (!encoded.unencodable.empty()) {
            showError(
                notInCodePageMessage(role, typed, encoded.unencodable, platform_.codePage.name()),
                "Fehler!");
            return false;
        }
        expanded = encoded.bytes;
        return true;
    }

    // The same file under two names (a link, a relative and an absolute path) is treated like
    // the same name: reading and writing one file at once would destroy it.
    void chooseTarget() {
        const std::string target = fields_.text(Field::Target);
        inPlace_ = target == source() || (!target.empty() && !source().empty() &&
                                          platform_.files.sameFile(target, source()));
        if (inPlace_) {
            fields_.setText(Field::Target, source() + ".tmp");
        }
    }

    bool sourceExists() {
        const std::string name = source();
        const bool wildcard = name.find_first_of("*?") != std::string::npos;
        return !name.empty() && !wildcard && platform_.files.isFile(name);
    }

    RunOutcome reportSourceNotFound() {
        fields_.setText(Field::Source, "");
        fields_.setText(Field::Target, "");
        fields_.setText(Field::Status, kStatusNotFound);
        fields_.setText(Field::StartTime, "");
        showError(kStatusNotFound, "Fehler");
        return RunOutcome::SourceNotFound;
    }

    RunOutcome replaceAndReport() {
        input_ = platform_.files.openInput(source());
        if (guiMode() && input_->size() > kLargeSourceBytes) {
            if (platform_.dialogs.message(largeSourceQuestion(), "grosse Datei!", Icon::Information,
                                          Buttons::YesNo) != Answer::Yes) {
                input_.reset();
                return RunOutcome::LargeSourceDeclined;
            }
            fields_.focusWindow();
        }
        fields_.setBusyCursor(true);
        openTarget();

        RunHooks hooks(fields_, platform_, replacingStatus(search_, replace_), guiMode());
        const EngineResult result =
            replaceAll(*input_, *output_, session_.searchText, session_.replaceText, hooks);
        if (result.aborted) {
            return abort();
        }
        count_ = result.count;
        closeFiles();
        setAndRepaint(Field::EndTime, platform_.clock.time());
        endDate_ = platform_.clock.date();
        showResult();
        putResultInPlace();
        appendRunRecord();
        fields_.setText(Field::Status, kStatusDone);
        fields_.setBusyCursor(false);
        return RunOutcome::Completed;
    }

    void openTarget() {
        if (inPlace_) {
            output_ = platform_.files.createReplacement(source());
            // The temporary name may differ from the preferred one when that name is taken.
            fields_.setText(Field::Target, output_->path());
        } else {
            output_ = platform_.files.createOutput(fields_.text(Field::Target));
        }
    }

    void closeFiles() {
        input_.reset();
        output_->close();
        if (!inPlace_) {
            output_->commit();
        }
    }

    RunOutcome abort() {
        input_.reset();
        output_->discard();
        fields_.setText(Field::EndTime, platform_.clock.time());
        fields_.setText(Field::Status, kStatusAborted);
        restoreTargetField();
        fields_.setBusyCursor(false);
        return RunOutcome::Aborted;
    }

    void showResult() {
        if (!guiMode()) {
            return;
        }
        if (count_ == 0) {
            platform_.dialogs.message(notFoundMessage(search_), "...uuups...", Icon::Information,
                                      Buttons::Ok);
            return;
        }
        const ResultMessageValues values{search_,
                                         replace_,
                                         count_,
                                         startDate_,
                                         fields_.text(Field::StartTime),
                                         endDate_,
                                         fields_.text(Field::EndTime)};
        platform_.dialogs.message(resultMessage(values), "fertig...", Icon::Information,
                                  Buttons::Ok);
    }

    void putResultInPlace() {
        if (!inPlace_) {
            return;
        }
        bool overwrite = true;
        if (guiMode() && fields_.confirmation() == 1) {
            overwrite = platform_.dialogs.message(overwriteQuestion(source()), "Warnung",
                                                  Icon::None, Buttons::YesNo) == Answer::Yes;
        }
        // Without a replacement the source already holds the result: it keeps its file, its
        // inode and its modification time.
        if (overwrite && count_ > 0) {
            output_->commit();
        } else {
            output_->discard();
        }
        restoreTargetField();
    }

    // The log comes after the target has been written, which stays as written: a log that
    // cannot be written is reported and undoes nothing.
    void appendRunRecord() {
        const RunRecordValues values{startDate_, fields_.text(Field::StartTime),
                                     endDate_,   fields_.text(Field::EndTime),
                                     search_,    replace_,
                                     count_};
        try {
            appendLogRecord(platform_.files, platform_.program, runRecord(values));
        } catch (const FileError& error) {
            platform_.dialogs.message(
                std::string(error.what()) + "\r\n" + "Der Lauf wurde nicht protokolliert.",
                "Fehler", Icon::Exclamation, Buttons::Ok);
        }
    }

    RunOutcome reportFailure(const FileError& error) {
        input_.reset();
        if (output_) {
            output_->discard();
        }
        fields_.setText(Field::Status, kStatusFailed);
        restoreTargetField();
        fields_.setBusyCursor(false);
        showError(std::string(error.what()) + "\r\n" + "Die Quelldatei ist unverändert.", "Fehler");
        return RunOutcome::Failed;
    }

    void restoreTargetField() {
        if (inPlace_) {
            fields_.setText(Field::Target, source());
        }
    }

    void showError(const std::string& text, const std::string& title) {
        platform_.dialogs.message(text, title, Icon::Critical, Buttons::Ok);
    }

    JobFields& fields_;
    SessionValues& session_;
    Platform& platform_;

    std::string startDate_;
    std::string endDate_;
    std::string search_;   // as typed
    std::string replace_;  // as typed
    bool inPlace_ = false;
    std::int64_t count_ = 0;
    std::unique_ptr<InputFile> input_;
    std::unique_ptr<OutputFile> output_;
};

}  // namespace

RunOutcome runProcedure(JobFields& fields, SessionValues& session, Platform& platform) {
    return Run(fields, session, platform).execute();
}

}  // namespace trelvo
