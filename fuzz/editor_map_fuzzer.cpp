// The editor-map lookup over any map file and any path, through a file system held in memory.
// Found must mean that an entry line ends in the path's last three characters, and then the
// values hold the first such entry; not found leaves them at the last entry line examined, or as
// they were when the map has none. Creating the map leaves an existing file alone.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/utf8.h"
#include "editors/editor_map.h"
#include "fuzz/property.h"
#include "platform/interfaces/file_error.h"
#include "platform/interfaces/file_system.h"
#include "platform/shared/text_lines.h"

namespace trelvo {
namespace {

using fuzzing::require;

// In bytes. Three UTF-8 characters take at most 12, so even the longest ending leaves room for
// something before it.
constexpr std::size_t kLongestPath = 16;

// Files as texts under their names; lines are cut as the real file system cuts them.
class MemoryFileSystem : public FileSystem {
  public:
    // Public, so that the fuzz target can plant a map and compare its raw text afterwards.
    std::map<std::string, std::string> files;

    bool isFile(const std::string& path) override { return files.contains(path); }
    bool sameFile(const std::string& a, const std::string& b) override { return a == b; }
    // The editor map works through exists(), readLines() and writeLines() alone. The three openers
    // throw, so a call to one of them would not pass unnoticed as an empty file.
    std::unique_ptr<InputFile> openInput(const std::string& path) override {
        throw unsupported(path);
    }
    std::unique_ptr<OutputFile> createOutput(const std::string& path) override {
        throw unsupported(path);
    }
    std::unique_ptr<ReplacedFile> openForReplacement(const std::string& path) override {
        throw unsupported(path);
    }
    std::vector<std::string> readLines(const std::string& path) override {
        const auto file = files.find(path);
        if (file == files.end()) {
            // Has to be a FileError, the one type lookUpEditor catches; this is how a run without
            // a map reaches that branch.
            throw FileError("Fehler beim Öffnen der Datei \"" + path +
                            "\": Datei oder Verzeichnis nicht gefunden.");
        }
        return splitLines(file->second);
    }
    void writeLines(const std::string& path, const std::vector<std::string>& lines) override {
        // Creates the entry when the name is new, so the file exists from here on even if `lines`
        // is empty. An old text is cleared, as the new lines replace it.
        std::string& text = files[path];
        text.clear();
        for (const std::string& line : lines) {
            text.append(line).append("\r\n");
        }
    }
    void appendLine(const std::string& path, const std::string& line) override {
        files[path].append(line).append("\r\n");
    }
    bool exists(const std::string& path) override { return files.contains(path); }
    std::optional<FileVersion> versionOf(const std::string&) override { return std::nullopt; }
    std::string shortName(const std::string&) override { return {}; }
    std::string absolutePath(const std::string& path) override { return path; }
    bool takesNewFiles(const std::string&) override { return true; }

  private:
    static FileError unsupported(const std::string& path) {
        return FileError("Fehler beim Öffnen der Datei \"" + path +
                         "\": Vorgang wird nicht unterstützt.");
    }
};

struct Entry {
    std::string ending;
    std::string command;
};

// The entry lines in their order: not a comment, and holding a ";".
std::vector<Entry> entriesOf(const std::vector<std::string>& lines) {
    std::vector<Entry> entries;
    for (const std::string& line : lines) {
        const std::size_t separator = line.find(';');
        // The test for an empty line guards front(). A comment is passed over even when it holds a
        // ";", as "#xls;excel.exe" does.
        if ((!line.empty() && line.front() == '#') || separator == std::string::npos) {
            continue;
        }
        // Either half may be empty: ";a.exe" has an empty ending, which fits only an empty path,
        // and "txt;" has an empty command.
        entries.push_back({line.substr(0, separator), line.substr(separator + 1)});
    }
    return entries;
}

// Works out from the map's lines what the lookup should have done, then compares its return value
// and the session with that. `before` is the session as it was ahead of the call, `after` as the
// call left it.
void checkLookUp(const std::string& path, const std::vector<std::string>& lines, bool found,
                 const SessionValues& before, const SessionValues& after) {
    const std::string ending(utf8::takeLast(path, 3));
    const std::vector<Entry> entries = entriesOf(lines);
    std::optional<Entry> fitting;
    for (const Entry& entry : entries) {
        if (entry.ending == ending) {
            fitting = entry;
            // The first fitting entry counts, so a later duplicate of the same ending must not
            // show in the session.
            break;
        }
    }
    require(found == fitting.has_value(), "found exactly when an entry fits the path");
    std::optional<Entry> held = fitting;
    // With the entries "txt;a" and "log;b", the path "x.txt" expects "txt" and "a", while "x.ini"
    // fits neither and expects "log" and "b", the last ones examined.
    if (!held && !entries.empty()) {
        held = entries.back();
    }
    // A map without entries gives the lookup nothing to store, so the earlier values are expected
    // back.
    const Entry expected = held.value_or(Entry{before.editorExt, before.editorCmd});
    require(after.editorExt == expected.ending && after.editorCmd == expected.command,
            "the values hold the fitting entry, else the last one examined");
}

}  // namespace
}  // namespace trelvo

// Each input decides whether a map exists, whether ensureEditorMap runs first, the path and the
// map's text. One lookup then runs on a fresh file system and session, so no state passes from one
// input to the next.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace trelvo;
    FuzzedDataProvider input(data, size);
    // Seven of the eight values give a map; only 0 leaves it out, which is also what an input that
    // has run out of bytes yields.
    const bool mapExists = input.ConsumeIntegralInRange(0, 7) != 0;
    const bool ensureFirst = input.ConsumeBool();
    const std::string path = input.ConsumeRandomLengthString(kLongestPath);
    // Has to be the last draw, as it takes every byte that is left.
    const std::string map = input.ConsumeRemainingBytesAsString();

    ProgramInfo program;
    program.folder = "/programm";
    // Built by the same call as in the editor map's own functions, so both sides mean the same key
    // in `files`.
    const std::string mapPath = program.file(kEditorMapFileName);
    MemoryFileSystem files;
    if (mapExists) {
        files.files[mapPath] = map;
    }
    // Without a planted map this writes the default one, and the lookup below runs over that;
    // without either, the map is missing.
    if (ensureFirst) {
        ensureEditorMap(files, program);
        require(!mapExists || files.files[mapPath] == map, "an existing map stays as it was");
    }

    // Recognisable values, to tell a session the lookup left alone from one it wrote to.
    SessionValues before;
    before.editorExt = "vorher";
    before.editorCmd = "vorher.exe";
    SessionValues session = before;
    const bool found = lookUpEditor(path, files, program, session);
    // Reached only when no map was planted and none was created.
    if (!files.exists(mapPath)) {
        require(!found && session.editorExt == before.editorExt &&
                    session.editorCmd == before.editorCmd,
                "a map that cannot be read fits no path and changes nothing");
        return 0;
    }
    // Cut by the same splitLines() as in readLines(), so the check sees exactly the lines the
    // lookup saw.
    checkLookUp(path, splitLines(files.files[mapPath]), found, before, session);
    return 0;
}
