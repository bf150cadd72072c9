/*
 * Puts a wrapper around every file that the real file system opens or creates here. The wrappers
 * count the bytes that pass and throw a FileError with a German text once a limit or flag says so;
 * otherwise the real file does the work. Limits and flags are taken over when a file is wrapped,
 * so a test sets them before the code under test opens it.
 */
#include "tests/support/faulty_file_system.h"

#include <algorithm>

namespace trelvo::testing {
namespace {

// The reads of an input, failing as the test asks; `Base` is InputFile or ReplacedFile.
template <typename Base>
class FaultyReads : public Base {
  public:
    FaultyReads(std::unique_ptr<Base> real, std::optional<std::uint64_t> failAfter,
                std::function<void()> afterRead)
        : real_(std::move(real)), failAfter_(failAfter), afterRead_(std::move(afterRead)) {}

    // With a limit of 10 and a buffer of 4 the reads deliver 4, 4 and 2 bytes and the next one
    // throws. With a limit of 0 the first read throws, and a file shorter than the limit is read
    // to its end without a failure.
    std::size_t read(char* buffer, std::size_t capacity) override {
        if (failAfter_ && delivered_ >= *failAfter_) {
            throw FileError("Fehler beim Lesen der Datei: Eingabe-/Ausgabefehler.");
        }
        if (failAfter_) {
            // At least one byte is left here, because the check above has thrown otherwise, so the
            // cap never turns a read into one of zero bytes.
            capacity = std::min<std::uint64_t>(capacity, *failAfter_ - delivered_);
        }
        const std::size_t n = real_->read(buffer, capacity);
        delivered_ += n;
        // Runs after the bytes were taken, so a change the hook makes to the file can affect only
        // later reads. It is also called after the read that finds the end.
        if (afterRead_) {
            afterRead_();
        }
        return n;
    }
    std::uint64_t size() const override { return real_->size(); }
    std::optional<FileVersion> version() const override { return real_->version(); }

  protected:
    // Protected, since FaultyReplacedFile needs the real file to create the replacement.
    std::unique_ptr<Base> real_;

  private:
    std::optional<std::uint64_t> failAfter_;
    std::function<void()> afterRead_;
    std::uint64_t delivered_ = 0;
};

using FaultyInput = FaultyReads<InputFile>;

// Keeps a reference to the file system besides the copied read limits, so that file system must
// outlive it.
class FaultyReplacedFile : public FaultyReads<ReplacedFile> {
  public:
    FaultyReplacedFile(std::unique_ptr<ReplacedFile> real, FaultyFileSystem& files)
        : FaultyReads(std::move(real), files.failReadAfterBytes, files.afterRead), files_(files) {}

    std::unique_ptr<OutputFile> createReplacement() override {
        // Looked up at the time of the call, unlike the read limit, so a test can still set it
        // while the source is open.
        if (files_.failCreateOutput) {
            throw FileError("Die temporäre Datei kann nicht angelegt werden: Zugriff verweigert.");
        }
        // Wrapped too, so that failures of writing, closing and committing reach the replacement
        // of a file as well.
        return files_.wrap(real_->createReplacement());
    }

  private:
    FaultyFileSystem& files_;
};

class FaultyOutput : public OutputFile {
  public:
    FaultyOutput(std::unique_ptr<OutputFile> real, std::optional<std::uint64_t> failAfter,
                 bool failClose, bool failCommit)
        : real_(std::move(real)),
          failAfter_(failAfter),
          failClose_(failClose),
          failCommit_(failCommit) {}

    void write(const char* data, std::size_t size) override {
        // A write that ends exactly at the limit succeeds. With a limit of 10 and 8 bytes written,
        // a write of 4 puts 2 bytes into the real file and then throws, leaving a partly written
        // file as a full disk does.
        if (failAfter_ && written_ + size > *failAfter_) {
            const std::size_t fits = *failAfter_ - written_;
            real_->write(data, fits);
            written_ += fits;
            throw FileError("Fehler beim Schreiben der Datei \"" + real_->path() +
                            "\": Kein Speicherplatz auf dem Gerät.");
        }
        real_->write(data, size);
        written_ += size;
    }
    const std::string& path() const override { return real_->path(); }
    void close() override {
        // Throws before the real close, so the real file is still open when the caller handles the
        // error.
        if (failClose_) {
            throw FileError("Fehler beim Schließen der Datei \"" + real_->path() +
                            "\": Eingabe-/Ausgabefehler.");
        }
        real_->close();
    }
    void commit() override {
        // The real commit is not reached, so the caller is left with a written but uncommitted
        // file to discard.
        if (failCommit_) {
            throw FileError("Die Datei \"" + real_->path() +
                            "\" kann nicht ersetzt werden: Zugriff verweigert.");
        }
        real_->commit();
    }
    // Never made to fail, so the clean-up after a simulated failure really happens on the disk.
    void discard() noexcept override { real_->discard(); }

  private:
    std::unique_ptr<OutputFile> real_;
    std::optional<std::uint64_t> failAfter_;
    std::uint64_t written_ = 0;
    bool failClose_;
    bool failCommit_;
};

}  // namespace

std::unique_ptr<InputFile> FaultyFileSystem::openInput(const std::string& path) {
    // Checked before the real file system is asked, so the failure does not depend on whether the
    // file exists.
    if (failOpenInput) {
        throw FileError("Die Datei \"" + path +
                        "\" kann nicht zum Lesen geöffnet werden: Zugriff verweigert.");
    }
    return std::make_unique<FaultyInput>(real_.openInput(path), failReadAfterBytes, afterRead);
}

std::unique_ptr<OutputFile> FaultyFileSystem::createOutput(const std::string& path) {
    if (failCreateOutput) {
        throw FileError("Die Datei \"" + path +
                        "\" kann nicht angelegt werden: Datei oder Verzeichnis nicht gefunden.");
    }
    return wrap(real_.createOutput(path));
}

std::unique_ptr<ReplacedFile> FaultyFileSystem::openForReplacement(const std::string& path) {
    // Shares its flag with openInput, so a test need not know which of the two ways the code opens
    // its source.
    if (failOpenInput) {
        throw FileError("Die Datei \"" + path +
                        "\" kann nicht zum Lesen geöffnet werden: Zugriff verweigert.");
    }
    return std::make_unique<FaultyReplacedFile>(real_.openForReplacement(path), *this);
}

void FaultyFileSystem::appendLine(const std::string& path, const std::string& line) {
    // Nothing of the line is written in this case.
    if (failAppend) {
        throw FileError("Fehler beim Schreiben der Datei \"" + path +
                        "\": Kein Speicherplatz auf dem Gerät.");
    }
    real_.appendLine(path, line);
}

std::unique_ptr<OutputFile> FaultyFileSystem::wrap(std::unique_ptr<OutputFile> output) {
    // Each output gets its own count, starting at 0: the write limit holds per file and not for
    // all files together.
    return std::make_unique<FaultyOutput>(std::move(output), failWriteAfterBytes, failClose,
                                          failCommit);
}

}  // namespace trelvo::testing
