/*
 * A file system for tests that passes calls on to a real one and can make opening, creating,
 * reading, writing, closing, committing and appending fail. A test sets the public switches and
 * hands the object to the code under test. With no switch set it behaves like the real one.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/interfaces/file_system.h"

namespace trelvo::testing {

// Wraps a real file system and fails the operations a test names, as a full disk, a locked
// file or a failing rename would.
class FaultyFileSystem : public FileSystem {
  public:
    // The real file system is only referred to and must outlive this object.
    explicit FaultyFileSystem(FileSystem& real) : real_(real) {}

    bool failOpenInput = false;
    bool failCreateOutput = false;
    // Without a value there is no limit, while 0 fails the first read. Counted separately for each
    // opened file.
    std::optional<std::uint64_t> failReadAfterBytes;
    std::optional<std::uint64_t> failWriteAfterBytes;
    bool failClose = false;
    bool failCommit = false;
    bool failAppend = false;
    // Called after each read of an input: another program that writes the file meanwhile.
    std::function<void()> afterRead;

    bool isFile(const std::string& path) override { return real_.isFile(path); }
    bool sameFile(const std::string& a, const std::string& b) override {
        return real_.sameFile(a, b);
    }
    std::unique_ptr<InputFile> openInput(const std::string& path) override;
    std::unique_ptr<OutputFile> createOutput(const std::string& path) override;
    std::unique_ptr<ReplacedFile> openForReplacement(const std::string& path) override;
    // Reading and writing whole lines is passed on unchanged; the limits and flags above do not
    // apply to it.
    std::vector<std::string> readLines(const std::string& path) override {
        return real_.readLines(path);
    }
    void writeLines(const std::string& path, const std::vector<std::string>& lines) override {
        real_.writeLines(path, lines);
    }
    void appendLine(const std::string& path, const std::string& line) override;
    TextEncoding textEncodingOf(const std::string& path) override {
        return real_.textEncodingOf(path);
    }
    bool exists(const std::string& path) override { return real_.exists(path); }
    std::optional<FileVersion> versionOf(const std::string& path) override {
        return real_.versionOf(path);
    }
    std::string shortName(const std::string& path) override { return real_.shortName(path); }
    std::string absolutePath(const std::string& path) override { return real_.absolutePath(path); }
    bool takesNewFiles(const std::string& folder) override { return real_.takesNewFiles(folder); }

    // Public because the wrapper of a replaced file calls it for the replacement it creates.
    std::unique_ptr<OutputFile> wrap(std::unique_ptr<OutputFile> output);

  private:
    FileSystem& real_;
};

}  // namespace trelvo::testing
