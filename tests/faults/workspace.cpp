/*
 * Builds one case's world on disk and turns its settings into a process to start. Construction
 * copies the executable and starts it once; the setup calls then lay out files or record how later
 * runs are to happen, and run or start reads those records through commandFor. File names go
 * through path, arguments only through expanded, so both see the same folders. Settings must
 * therefore be made before the run they are meant for, while snapshot can be taken on either side
 * of it for comparison.
 */
#include "tests/faults/workspace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "tests/support/posix/sanitizer_options.h"

namespace trelvo::testing {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
// Every run is ended after this long, so that a program that waits for ever fails its case
// (status 137) instead of stopping the suite. A run of these cases takes well under a second.
constexpr const char* kRunSeconds = "60";
constexpr int kSourceNotFound = 3;

// The search goes on behind the inserted value, so a value that itself contains the placeholder is
// not expanded again and cannot loop for ever.
void replaceAll(std::string& text, const std::string& placeholder, const std::string& value) {
    for (auto at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
}

void check(bool done, const std::string& what) {
    if (!done) {
        throw std::runtime_error(what + " failed");
    }
}

// In a user namespace (this process enters one for a small disk when it is not root) the
// process is root over its own files: permissions would not be what a real user meets.
bool insideOwnUserNamespace() {
    // The first line reads "0 0 4294967295" in the initial namespace; a line such as "0 1000 1"
    // gives true. If the file cannot be read, the zeros remain and the answer is true as well,
    // which leads to a skip.
    std::ifstream map("/proc/self/uid_map");
    uid_t inside = 0;
    uid_t outside = 0;
    unsigned long count = 0;
    map >> inside >> outside >> count;
    return !(inside == 0 && outside == 0 && count == 4294967295UL);
}

// GTEST_SKIP returns without a value, so a function that returns bool cannot use it directly and
// calls this instead.
void skipBecause(const std::string& reason) {
    GTEST_SKIP() << reason;
}

// Only the arguments for setpriv; the caller names setpriv itself as the executable.
std::vector<std::string> asNobody(const std::string& executable,
                                  const std::vector<std::string>& arguments) {
    std::vector<std::string> command = {"--reuid=" + std::to_string(kNobody),
                                        "--regid=" + std::to_string(kNobody), "--clear-groups",
                                        executable};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

}  // namespace

Workspace::Workspace() {
    prepareProgram(folder_.path().string());
}

Workspace::~Workspace() {
    // The small disks go before the walk and before folder_ is destroyed.
    disks_.clear();
    // Folders a case made unwritable must be emptied all the same.
    std::error_code ignored;
    // Each folder gets its permissions before increment descends into it, so a closed folder can
    // be entered. Links are left out because the change would reach their target, perhaps outside
    // the case. Errors are swallowed, since a destructor must not throw.
    for (auto it = fs::recursive_directory_iterator(folder_.path(), ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
    }
}

void Workspace::prepareProgram(const std::string& folder) {
    programFolder_ = folder;
    program_ = folder + "/trelvo";
    fs::copy_file(TRELVO_EXECUTABLE, program_, fs::copy_options::overwrite_existing);
    // The first start creates the settings file and the editor map; no source, nothing else.
    const ProgramRun first = runProgram(program_, {"-h", "1"});
    if (first.exitStatus != kSourceNotFound) {
        throw std::runtime_error("the program's first start ended with " +
                                 std::to_string(first.exitStatus) + ": " + first.standardError);
    }
}

std::string Workspace::expanded(const std::string& text) const {
    std::string result = text;
    replaceAll(result, "{dir}", folder_.path().string());
    replaceAll(result, "{out}", elsewhere_.path().string());
    replaceAll(result, "{prog}", programFolder_);
    return result;
}

std::string Workspace::path(const std::string& name) const {
    // An empty name stays empty instead of becoming the case's folder. "a.txt" lands in {dir},
    // while "{out}/a.txt" is only expanded.
    if (name.empty() || name.front() == '/' || name.front() == '{') {
        return expanded(name);
    }
    return folder_.path().string() + "/" + expanded(name);
}

std::vector<std::string> Workspace::paths(const std::vector<std::string>& texts) const {
    std::vector<std::string> result;
    for (const std::string& text : texts) {
        result.push_back(expanded(text));
    }
    return result;
}

void Workspace::write(const std::string& name, const std::string& bytes, mode_t mode) const {
    writeFile(path(name), bytes);
    // A separate chmod, because the umask would cut bits from the mode at creation.
    setMode(name, mode);
}

void Workspace::makeFolder(const std::string& name, mode_t mode) const {
    fs::create_directories(path(name));
    setMode(name, mode);
}

void Workspace::symlink(const std::string& name, const std::string& target) const {
    // The target does not go through path: a relative one stays relative to the link's own folder,
    // and it need not exist.
    fs::create_symlink(expanded(target), path(name));
}

void Workspace::hardLink(const std::string& name, const std::string& existing) const {
    fs::create_hard_link(path(existing), path(name));
}

void Workspace::setOwner(const std::string& name, uid_t owner, gid_t group) const {
    check(::chown(path(name).c_str(), owner, group) == 0, "chown " + path(name));
}

void Workspace::setMode(const std::string& name, mode_t mode) const {
    check(::chmod(path(name).c_str(), mode) == 0, "chmod " + path(name));
}

void Workspace::remove(const std::string& name) const {
    fs::remove_all(path(name));
}

void Workspace::setEnvironment(const std::string& name, const std::string& value) {
    environment_.push_back(name + "=" + expanded(value));
}

void Workspace::keep(const std::string& name) {
    kept_.push_back(path(name));
}

void Workspace::runAsNobody() {
    // Asked before geteuid, which may also report 0 inside such a namespace.
    if (insideOwnUserNamespace()) {
        GTEST_SKIP() << "this process runs in a user namespace (entered for a small disk, or "
                        "given by the machine), where file permissions do not hold as for an "
                        "ordinary user";
    }
    if (::geteuid() != 0) {
        return;  // an ordinary user meets the permissions already
    }
    // A harmless trial run shows whether setpriv may change the user here. A skip returns from
    // this function only and leaves asNobody_ false.
    const ProgramRun probe = runProgram("setpriv", asNobody("true", {}));
    if (probe.exitStatus != 0) {
        GTEST_SKIP() << "cannot run a program as nobody through setpriv: " << probe.standardError;
    }
    asNobody_ = true;
}

bool Workspace::mountSmallDisk(const std::string& name, std::uint64_t bytes) {
    fs::create_directories(path(name));
    auto disk = std::make_unique<SmallDisk>(path(name), bytes);
    if (!disk->failure().empty()) {
        skipBecause("no small disk on this machine: " + disk->failure());
        return false;
    }
    // Stored under the expanded path, which is what fillSmallDisk compares with.
    disks_.emplace_back(path(name), std::move(disk));
    return true;
}

void Workspace::fillSmallDisk(const std::string& name) const {
    for (const auto& [folder, disk] : disks_) {
        if (folder == path(name)) {
            disk->fill("füllung");
            return;
        }
    }
    throw std::logic_error("no small disk is mounted over " + path(name));
}

void Workspace::moveProgramTo(const std::string& name) {
    fs::create_directories(path(name));
    prepareProgram(path(name));
}

void Workspace::handOverToNobody() const {
    // lchown changes a link itself, so a file outside the folder that a link leads to keeps its
    // owner.
    check(::lchown(folder_.path().c_str(), kNobody, kNobody) == 0, "chown " + folder_.file(""));
    for (const auto& entry : fs::recursive_directory_iterator(folder_.path())) {
        check(::lchown(entry.path().c_str(), kNobody, kNobody) == 0,
              "chown " + entry.path().string());
    }
}

// Wraps the program from the inside out; each layer pushes the previous executable to the front of
// the arguments and takes its place. With everything set, the result is prlimit, env, setpriv,
// program, arguments. Limits are inherited across exec, so they reach the program through the
// other layers.
std::vector<std::string> Workspace::commandFor(const std::vector<std::string>& arguments,
                                               std::string& executable) const {
    executable = program_;
    std::vector<std::string> command = paths(arguments);
    std::vector<std::string> environment = environment_;
    if (asNobody_) {
        handOverToNobody();
        check(::chmod(forNobody_.path().c_str(), 0755) == 0, "chmod " + forNobody_.file(""));
        const std::vector<std::string> options = sanitizerOptionsForAnotherUser(forNobody_.path());
        // Placed before the case's own variables: env applies assignments in order, so the case's
        // value wins for the same name.
        environment.insert(environment.begin(), options.begin(), options.end());
        command = asNobody(executable, command);
        executable = "setpriv";
    }
    if (!environment.empty()) {
        command.insert(command.begin(), executable);
        command.insert(command.begin(), environment.begin(), environment.end());
        executable = "env";
    }
    std::vector<std::string> limits;
    // Zero stands for no limit.
    if (fileSizeLimit_ > 0) {
        limits.push_back("--fsize=" + std::to_string(fileSizeLimit_));
    }
    if (addressSpaceLimit_ > 0) {
        limits.push_back("--as=" + std::to_string(addressSpaceLimit_));
    }
    if (!limits.empty()) {
        command.insert(command.begin(), executable);
        command.insert(command.begin(), limits.begin(), limits.end());
        executable = "prlimit";
    }
    return command;
}

ProgramRun Workspace::run(const std::vector<std::string>& arguments) const {
    std::string executable;
    std::vector<std::string> command = commandFor(arguments, executable);
    // timeout becomes the outermost layer, so its clock covers the helpers too.
    command.insert(command.begin(), {"--signal=KILL", kRunSeconds, executable});
    return runProgram("timeout", command);
}

std::unique_ptr<BackgroundProgram> Workspace::start(
    const std::vector<std::string>& arguments) const {
    // No timeout is put in front here, so kRunSeconds does not bound a background program.
    std::string executable;
    const std::vector<std::string> command = commandFor(arguments, executable);
    return std::make_unique<BackgroundProgram>(executable, command);
}

std::set<std::string> Workspace::names() const {
    std::set<std::string> result;
    // A folder that may not be read is listed itself, but its contents are passed over instead of
    // throwing.
    for (const auto& entry : fs::recursive_directory_iterator(
             folder_.path(), fs::directory_options::skip_permission_denied)) {
        result.insert(entry.path().lexically_relative(folder_.path()).string());
    }
    return result;
}

Snapshot Workspace::snapshot(const std::string& source, const std::string& destination) const {
    Snapshot snapshot;
    snapshot.source = stateOf(path(source));
    snapshot.destination = stateOf(path(destination));
    for (const std::string& name : kept_) {
        // The kept names were expanded by keep and serve as they are, both as path and as key.
        snapshot.kept[name] = stateOf(name);
    }
    snapshot.names = names();
    // Read from programFolder_, so these follow the program after moveProgramTo.
    snapshot.settings = stateOf(programFolder_ + "/trelvo.ini");
    snapshot.editorMap = stateOf(programFolder_ + "/editor.ini");
    snapshot.log = stateOf(programFolder_ + "/trelvo.log");
    return snapshot;
}

}  // namespace trelvo::testing
