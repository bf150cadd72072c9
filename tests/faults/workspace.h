#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/faults/small_disk.h"
#include "tests/faults/snapshot.h"
#include "tests/support/posix/run_program.h"
#include "tests/support/temp_folder.h"

namespace trelvo::testing {

// One case's world: a fresh folder holding a copy of the real executable with the files it
// creates on its first start, a second folder standing for "somewhere else", and the way the
// program is to be run (as whom, with which file-size limit).
//
// Names given to its functions may use {dir} (the case's folder), {out} (the other folder) and
// {prog} (the program's folder, {dir} unless moved); a name without a leading "/" or "{" is
// taken inside {dir}.
class Workspace {
  public:
    Workspace();
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    std::string path(const std::string& name) const;
    // The copy of the executable that the runs start.
    const std::string& executable() const { return program_; }
    // Placeholders filled in; nothing else is changed (an argument is no name in {dir}).
    std::string expanded(const std::string& text) const;
    std::vector<std::string> paths(const std::vector<std::string>& texts) const;

    void write(const std::string& name, const std::string& bytes, mode_t mode = 0644) const;
    void makeFolder(const std::string& name, mode_t mode = 0755) const;
    // A link at `name` that says `target` (placeholders filled in, nothing else).
    void symlink(const std::string& name, const std::string& target) const;
    void hardLink(const std::string& name, const std::string& existing) const;
    void setMode(const std::string& name, mode_t mode) const;
    void setOwner(const std::string& name, uid_t owner, gid_t group) const;
    void remove(const std::string& name) const;
    // The name must come out of the run exactly as it went in.
    void keep(const std::string& name);

    // The run as user nobody, with {dir} handed to it; skips the test where that is impossible.
    // Root ignores file permissions, so every permission case runs this way.
    void runAsNobody();
    void limitFileSize(std::uint64_t bytes) { fileSizeLimit_ = bytes; }
    // The run's address space (ulimit -v): every mapping counts, the program's own files too.
    void limitAddressSpace(std::uint64_t bytes) { addressSpaceLimit_ = bytes; }
    // The run sees this variable (placeholders filled in); the harness clears DISPLAY,
    // WAYLAND_DISPLAY and QT_QPA_PLATFORM, so only what a case sets reaches the program.
    void setEnvironment(const std::string& name, const std::string& value);
    // A tmpfs of `bytes` over the folder `name` (made if missing); false, with the test skipped,
    // where this machine cannot mount one.
    bool mountSmallDisk(const std::string& name, std::uint64_t bytes);
    // Fills the small disk mounted over `name` to its last byte.
    void fillSmallDisk(const std::string& name) const;
    // Copies the executable into `name` and lets it create its files there; the runs use it.
    void moveProgramTo(const std::string& name);

    ProgramRun run(const std::vector<std::string>& arguments) const;
    // The program started in the background, as `run` would start it.
    std::unique_ptr<BackgroundProgram> start(const std::vector<std::string>& arguments) const;
    // `destination` is the file meant to receive the result (the source for an in-place run).
    Snapshot snapshot(const std::string& source, const std::string& destination) const;
    // Every name below {dir}, relative to it.
    std::set<std::string> names() const;

  private:
    void prepareProgram(const std::string& folder);
    std::vector<std::string> commandFor(const std::vector<std::string>& arguments,
                                        std::string& executable) const;
    void handOverToNobody() const;

    TempFolder folder_;
    TempFolder elsewhere_;
    // What a run as nobody needs besides its own files, outside the checkout, which may be
    // private to this user: the sanitizers' files, when the options name any.
    TempFolder forNobody_;
    std::string programFolder_;
    std::string program_;
    std::vector<std::string> kept_;
    std::vector<std::pair<std::string, std::unique_ptr<SmallDisk>>> disks_;
    std::vector<std::string> environment_;
    bool asNobody_ = false;
    std::uint64_t fileSizeLimit_ = 0;
    std::uint64_t addressSpaceLimit_ = 0;
};

}  // namespace trelvo::testing
