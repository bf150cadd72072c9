// The program's own files in odd states: a log that cannot be written, settings files that are
// empty, binary, without line ends or huge, editor maps with lines the lookup does not expect.
// The command line must start, run and leave each file as it was.
#include "tests/faults/fault_case.h"

namespace trelvo::testing {
namespace {

constexpr std::size_t kTenMiB = 10u << 20;

std::function<void(Workspace&)> settings(std::string bytes) {
    return [bytes](Workspace& w) { w.write("{prog}/trelvo.ini", bytes); };
}

std::function<void(Workspace&)> editorMap(std::string bytes) {
    return [bytes](Workspace& w) { w.write("{prog}/editor.ini", bytes); };
}

std::string everyByte(int rounds) {
    std::string bytes;
    for (int round = 0; round < rounds; ++round) {
        for (int value = 0; value < 256; ++value) {
            bytes += static_cast<char>(value);
        }
    }
    return bytes;
}

// Ten MiB of lines the reader does not know, then the replace text.
std::string hugeSettings() {
    const std::string line = "kommentar=" + std::string(1000, 'k') + "\r\n";
    std::string bytes;
    while (bytes.size() + line.size() < kTenMiB) {
        bytes += line;
    }
    return bytes + "ersetzen=Hof\r\n";
}

// A search text of ten MiB, less its key, on one line without a line end.
std::string hugeStoredSearch() {
    return "suchen=" + std::string(kTenMiB - 7, 'x');
}

// Only the search text on the command line: the replace text must come from the settings.
const std::vector<std::string> kSearchOnly = {"-h", "1", "-q", "{dir}/a.txt", "-s", "Haus"};

INSTANTIATE_TEST_SUITE_P(
    ProgramFiles, FaultCases,
    ::testing::Values(
        FaultCase{"LogIsAFolder",
                  [](Workspace& w) { w.makeFolder("{prog}/trelvo.log"); },
                  job("{dir}/a.txt"),
                  {.logged = false, .named = "{prog}/trelvo.log", .reason = "Ist ein Verzeichnis"}},
        FaultCase{"LogWriteProtected",
                  [](Workspace& w) {
                      w.write("{prog}/trelvo.log", "alter Eintrag\r\n", 0444);
                      w.runAsNobody();
                  },
                  job("{dir}/a.txt"),
                  {.logged = false, .named = "{prog}/trelvo.log", .reason = "Keine Berechtigung"}},
        // Neither the settings file nor the editor map can be created, beside the program or
        // in the user's folder (here inside the write-protected one); the run still works.
        FaultCase{
            "ProgramFolderAndUserFolderWriteProtected",
            [](Workspace& w) {
                w.moveProgramTo("programm");
                w.remove("{prog}/trelvo.ini");
                w.remove("{prog}/editor.ini");
                w.setMode("programm", 0555);
                w.setEnvironment("XDG_CONFIG_HOME", "{prog}/konfig");
                w.runAsNobody();
            },
            job("{dir}/a.txt"),
            {.logged = false, .named = "{prog}/konfig/trelvo", .reason = "Keine Berechtigung"}},
        FaultCase{"SettingsIsAFolder",
                  [](Workspace& w) {
                      w.remove("{prog}/trelvo.ini");
                      w.makeFolder("{prog}/trelvo.ini");
                  },
                  job("{dir}/a.txt"),
                  {.named = "{prog}/trelvo.ini", .reason = "Ist ein Verzeichnis"}},
        FaultCase{"SettingsEmpty", settings(""), job("{dir}/a.txt"), {}},
        FaultCase{"SettingsBinary", settings(everyByte(16)), job("{dir}/a.txt"), {}},
        FaultCase{"SettingsWithoutLineEnd", settings("ersetzen=Hof"), kSearchOnly, {}},
        FaultCase{"SettingsWithOnlyCarriageReturns",
                  settings("suchen=Dach\rersetzen=Hof\rbestätigung=0\r"),
                  kSearchOnly,
                  {}},
        FaultCase{"SettingsTenMiBLong", settings(hugeSettings()), kSearchOnly, {}},
        FaultCase{"SettingsWithATenMiBSearchText",
                  settings(hugeStoredSearch()),
                  {"-h", "1", "-q", "{dir}/a.txt"},
                  {.exitStatus = 2,
                   .destination = Holds::OldBytes,
                   .reason = "Suchstring auf 1024 Bytes beschränkt!\nSie haben " +
                             std::to_string(kTenMiB - 7) + " eingegeben!"}},
        FaultCase{"EditorMapLinesWithoutSemicolon",
                  editorMap("txt notepad.exe\r\nlog\r\n#kommentar\r\n"),
                  job("{dir}/a.txt"),
                  {}},
        FaultCase{"EditorMapEmptyLines",
                  editorMap("\r\n\r\n\n\ntxt;notepad.exe\r\n\r\n"),
                  job("{dir}/a.txt"),
                  {}},
        FaultCase{"EditorMapVeryLongLines",
                  editorMap(std::string(1 << 20, 'x') + "\r\ntxt;" + std::string(1 << 20, 'e') +
                            "\r\n" + std::string(1 << 20, ';')),
                  job("{dir}/a.txt"),
                  {}},
        FaultCase{"EditorMapBinary", editorMap(everyByte(16)), job("{dir}/a.txt"), {}}),
    caseName);

}  // namespace
}  // namespace trelvo::testing
