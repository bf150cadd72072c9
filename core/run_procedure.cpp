#include "core/run_procedure.h"

#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "core/control_sequences.h"
#include "core/log_records.h"
#include "core/replace_engine.h"
#include "core/run_job.h"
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

    // The text never changes during a run. A shown window gets it once per chunk as described;
    // without a window nobody sees the field, and setting it again would only copy the text
    // once per chunk (a copy per 1025 bytes where every byte is an occurrence).
    void showReplacingStatus() override {
        if (windowShown_ || !statusShown_) {
            fields_.setText(Field::Status, status_);
            statusShown_ = true;
        }
    }
    // The pause gives a shown window time to be drawn. Command-line mode never shows the window,
    // and there the pause would only slow the run down (5 ms per 20000 replacements: seconds on
    // a large file).
    void yieldToWindow() override {
        if (windowShown_) {
            platform_.sleeper.sleepMilliseconds(5);
        }
        fields_.repaintWindow();
    }
    // A request from outside is read at the same poll as the key, so that it ends the run at a
    // step of the scan, never inside a write.
    bool escapePressed() override {
        return platform_.interruption.requested() || platform_.keys.escapePressed();
    }
    // Nobody is asked when the request came from outside; one that comes while the question is
    // open (and ends it) ends the run as well.
    bool confirmAbort() override {
        if (platform_.interruption.requested()) {
            return true;
        }
        const Answer answer = platform_.dialogs.message("Suchvorgang abbrechen?", "Abbruch",
                                                        Icon::Exclamation, Buttons::YesNo);
        return answer == Answer::Yes || platform_.interruption.requested();
    }

  private:
    JobFields& fields_;
    Platform& platform_;
    std::string status_;
    bool windowShown_;
    bool statusShown_ = false;
};

// From the run's first step to its last, a signal or the end of the session is noted for the
// run instead of ending the program at once.
class InterruptionWatch {
  public:
    explicit InterruptionWatch(Interruption& interruption) : interruption_(interruption) {
        interruption_.beginRun();
    }
    ~InterruptionWatch() { interruption_.endRun(); }
    InterruptionWatch(const InterruptionWatch&) = delete;
    InterruptionWatch& operator=(const InterruptionWatch&) = delete;

  private:
    Interruption& interruption_;
};

// Whether a source name holds "*" or "?", which would name no file but a pattern. On Windows
// the "?" of a name that begins with "\\?\" (a path without a length limit) belongs to that
// prefix, as "." does to "\\.\" (a device path): the rest of the name counts.
bool holdsWildcard(std::string_view name, char separator) {
    if (separator == '\\' && (name.starts_with("\\\\?\\") || name.starts_with("\\\\.\\"))) {
        name.remove_prefix(4);
    }
    return name.find_first_of("*?") != std::string_view::npos;
}

class Run {
  public:
    Run(JobFields& fields, SessionValues& session, Platform& platform)
        : fields_(fields), session_(session), platform_(platform), job_(readRunJob(fields)) {}

    RunResult execute() {
        const RunOutcome outcome = endOfRun();
        return {outcome, outcome == RunOutcome::Completed ? count_ : 0};
    }

  private:
    RunOutcome endOfRun() {
        const InterruptionWatch watch(platform_.interruption);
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
            // A read or write that waited on a pipe or a terminal comes back failed when a
            // signal ends the run: that is the interruption, not a fault to report.
            return interrupted() ? abort() : reportFailure(error);
        } catch (const std::bad_alloc&) {
            // A memory limit the file's buffers do not fit into ends the run as a failed file
            // operation does: the temporary file goes, nothing is logged, the user is told.
            return endFailed(outOfMemoryMessage(source()));
        }
    }

    const std::string& source() const { return job_.source; }
    bool guiMode() const { return !session_.commandLineMode(); }

    void setAndRepaint(Field field, const std::string& text) {
        fields_.setText(field, text);
        fields_.repaint(field);
    }

    void start() {
        startTime_ = platform_.clock.time();
        setAndRepaint(Field::StartTime, startTime_);
        startDate_ = platform_.clock.date();
        setAndRepaint(Field::EndTime, "");
        setAndRepaint(Field::Status, kStatusSearching);
        session_.lastRun = {};
    }

    std::optional<RunOutcome> checkAndExpandTexts() {
        if (const auto n = utf8::length(job_.search); n > kMaxTextLength) {
            showError(searchTooLongMessage(n), "Fehler!");
            return RunOutcome::SearchTooLong;
        }
        if (!encodeForEngine(job_.search, TextRole::Search, session_.lastRun.search)) {
            return RunOutcome::TextNotInCodePage;
        }
        if (const auto n = utf8::length(job_.replace); n > kMaxTextLength) {
            showError(replaceTooLongMessage(n), "Fehler!");
            return RunOutcome::ReplaceTooLong;
        }
        if (!encodeForEngine(job_.replace, TextRole::Replace, session_.lastRun.replace)) {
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
        const std::string& target = job_.target;
        inPlace_ = target == source() || (!target.empty() && !source().empty() &&
                                          platform_.files.sameFile(target, source()));
        if (inPlace_) {
            fields_.setText(Field::Target, source() + ".tmp");
        }
    }

    bool sourceExists() {
        const std::string& name = source();
        return !name.empty() && !holdsWildcard(name, platform_.program.separator) &&
               platform_.files.isFile(name);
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
        openSource();
        if (guiMode() && input_->size() > kLargeSourceBytes) {
            const Answer answer = platform_.dialogs.message(largeSourceQuestion(), "grosse Datei!",
                                                            Icon::Information, Buttons::YesNo);
            if (interrupted()) {
                return abort();
            }
            if (answer != Answer::Yes) {
                closeSource();
                return RunOutcome::LargeSourceDeclined;
            }
            fields_.focusWindow();
        }
        fields_.setBusyCursor(true);
        openTarget();

        const EngineResult result = replaceWhileWatchingTheKey();
        if (result.aborted || interrupted()) {
            return abort();
        }
        count_ = result.count;
        closeFiles();
        endTime_ = platform_.clock.time();
        setAndRepaint(Field::EndTime, endTime_);
        endDate_ = platform_.clock.date();
        showResult();
        if (interrupted()) {
            return abort();
        }
        if (const std::optional<RunOutcome> early = putResultInPlace()) {
            return *early;
        }
        appendRunRecord();
        fields_.setText(Field::Status, kStatusDone);
        fields_.setBusyCursor(false);
        return RunOutcome::Completed;
    }

    // Only a press during the run counts: one left over from before (the Escape that closed a
    // file dialog) would otherwise ask the abort question at the first step.
    EngineResult replaceWhileWatchingTheKey() {
        platform_.keys.forgetEarlierPresses();
        RunHooks hooks(fields_, platform_, replacingStatus(job_.search, job_.replace), guiMode());
        const EngineResult result =
            replaceAll(*input_, *output_, session_.lastRun.search, session_.lastRun.replace, hooks);
        platform_.keys.stopWatching();
        return result;
    }

    bool interrupted() { return platform_.interruption.requested(); }

    // A source that is replaced in place is claimed against every other in-place run from here
    // on, before anything is written: two runs on one file would otherwise both read the old
    // bytes, and the later rename would silently throw the earlier result away.
    void openSource() {
        if (inPlace_) {
            std::unique_ptr<ReplacedFile> replaced = platform_.files.openForReplacement(source());
            replacedSource_ = replaced.get();
            input_ = std::move(replaced);
        } else {
            input_ = platform_.files.openInput(source());
        }
    }

    void closeSource() {
        replacedSource_ = nullptr;
        input_.reset();
    }

    void openTarget() {
        if (inPlace_) {
            output_ = replacedSource_->createReplacement();
            // The temporary name may differ from the preferred one when that name is taken.
            fields_.setText(Field::Target, output_->path());
        } else {
            output_ = platform_.files.createOutput(job_.target);
        }
        // The engine says where its output first differs from the source: a file system that
        // can then copies the unchanged beginning inside the system, and an in-place run that
        // replaces nothing writes nothing.
        output_->takeUnchangedBytesFrom(*input_);
    }

    // The written file is flushed and closed here but put in place only after the result
    // message, for a separate target as for the source: a run interrupted while the message is
    // open leaves an existing target as it was.
    void closeFiles() {
        closeSource();
        // An in-place run that replaced nothing discards its output in any case; closing it
        // would only write and flush a copy of the source.
        if (!(inPlace_ && count_ == 0)) {
            output_->close();
        }
    }

    // An abort, and a run interrupted from outside: the output is removed, the source and an
    // existing target keep their bytes, and nothing is logged.
    RunOutcome abort() {
        closeSource();
        if (output_) {
            output_->discard();
        }
        fields_.setText(Field::EndTime, platform_.clock.time());
        fields_.setText(Field::Status, kStatusAborted);
        restoreTargetField();
        fields_.setBusyCursor(false);
        return interrupted() ? RunOutcome::Interrupted : RunOutcome::Aborted;
    }

    void showResult() {
        if (!guiMode()) {
            return;
        }
        if (count_ == 0) {
            platform_.dialogs.message(notFoundMessage(job_.search), "...uuups...",
                                      Icon::Information, Buttons::Ok);
            return;
        }
        const ResultMessageValues values{job_.search, job_.replace, count_,  startDate_,
                                         startTime_,  endDate_,     endTime_};
        platform_.dialogs.message(resultMessage(values), "fertig...", Icon::Information,
                                  Buttons::Ok);
    }

    // Empty when the run goes on to its record; otherwise how it ended here.
    std::optional<RunOutcome> putResultInPlace() {
        if (!inPlace_) {
            output_->commit();
            return std::nullopt;
        }
        bool overwrite = true;
        if (guiMode() && job_.confirmation == 1) {
            overwrite = platform_.dialogs.message(overwriteQuestion(source()), "Warnung",
                                                  Icon::None, Buttons::YesNo) == Answer::Yes;
        }
        if (interrupted()) {
            return abort();
        }
        // Without a replacement the source already holds the result: it keeps its file, its
        // inode and its modification time.
        if (overwrite && count_ > 0) {
            // The check that nobody wrote the source meanwhile is the commit's own, made just
            // before the rename, so that as little time as the system allows lies between them.
            try {
                output_->commit();
            } catch (const SourceChangedError&) {
                return endFailed(sourceChangedMessage(source()));
            }
        } else {
            output_->discard();
        }
        restoreTargetField();
        return std::nullopt;
    }

    // The log comes after the target has been written, which stays as written: a log that
    // cannot be written is reported and undoes nothing.
    void appendRunRecord() {
        const RunRecordValues values{startDate_,  startTime_,   endDate_, endTime_,
                                     job_.search, job_.replace, count_};
        try {
            appendLogRecord(platform_.files, platform_.program, runRecord(values));
        } catch (const FileError& error) {
            reportUnloggedRun(error.what());
        } catch (const std::bad_alloc&) {
            // The result is in place by now: a record that cannot be made undoes nothing.
            reportUnloggedRun("Nicht genug Arbeitsspeicher für den Eintrag im Protokoll.");
        }
    }

    void reportUnloggedRun(const std::string& reason) {
        platform_.dialogs.message(reason + "\r\n" + "Der Lauf wurde nicht protokolliert.", "Fehler",
                                  Icon::Exclamation, Buttons::Ok);
    }

    RunOutcome reportFailure(const FileError& error) {
        return endFailed(std::string(error.what()) + "\r\n" + "Die Quelldatei ist unverändert.");
    }

    // The output is removed and the user is told why; nothing is logged.
    RunOutcome endFailed(const std::string& message) {
        closeSource();
        if (output_) {
            output_->discard();
        }
        fields_.setText(Field::Status, kStatusFailed);
        restoreTargetField();
        fields_.setBusyCursor(false);
        showError(message, "Fehler");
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
    const RunJob job_;

    // The times as the fields show them, and the dates taken with them.
    std::string startTime_;
    std::string startDate_;
    std::string endTime_;
    std::string endDate_;
    bool inPlace_ = false;
    std::int64_t count_ = 0;
    std::unique_ptr<InputFile> input_;
    // input_ itself when the source is replaced in place; it makes the replacement.
    ReplacedFile* replacedSource_ = nullptr;
    std::unique_ptr<OutputFile> output_;
};

}  // namespace

RunResult runProcedure(JobFields& fields, SessionValues& session, Platform& platform) {
    return Run(fields, session, platform).execute();
}

}  // namespace trelvo
