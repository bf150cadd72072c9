#pragma once

// One run of the run procedure in a fresh folder, with scripted boxes and a file system that
// fails or changes where a test says so.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/memory_job_fields.h"
#include "core/run_procedure.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/native_file_system.h"
#include "tests/support/scripted_services.h"
#include "tests/support/temp_folder.h"

namespace trelvo {

using testing::ExpectedBox;

inline const ExpectedBox kOverwriteYes{"Soll Die Datei {src} Überschrieben werden?", "Warnung",
                                       Icon::None, Buttons::YesNo, Answer::Yes};
inline const ExpectedBox kOverwriteNo{"Soll Die Datei {src} Überschrieben werden?", "Warnung",
                                      Icon::None, Buttons::YesNo, Answer::No};
inline const ExpectedBox kResultHausHof{
    "|Haus| wurde durch |Hof| 2 mal  ersetzt.\n\rStartzeit 21.12.2024 14:03:05\n\r"
    "Endzeit 21.12.2024 14:03:05",
    "fertig...", Icon::Information, Buttons::Ok, Answer::Ok};
inline const ExpectedBox kNotFoundBox{"Datei nicht gefunden!", "Fehler", Icon::Critical,
                                      Buttons::Ok, Answer::Ok};

// One run in a fresh folder: the program folder holds the log, the job folder the files.
// Public, so that the tables of cases can arrange a run through it.
class RunProcedureTest : public ::testing::Test {
  public:
    RunProcedureTest() {
        program.folder = folder.file("");
        program.folder.pop_back();
        fields.setText(Field::Search, "Haus");
        fields.setText(Field::Replace, "Hof");
    }

    void useSource(const std::string& bytes, bool inPlace = true) {
        folder.write("a.txt", bytes);
        fields.setText(Field::Source, source());
        fields.setText(Field::Target, inPlace ? source() : folder.file("b.txt"));
    }
    std::string source() const { return folder.file("a.txt"); }
    void commandLineMode() { session.commandLine.modeFlag = "1"; }
    void expect(ExpectedBox box) {
        const auto at = box.text.find("{src}");
        if (at != std::string::npos) {
            box.text.replace(at, 5, source());
        }
        dialogs.expect(box);
    }
    std::vector<std::string> logLines() {
        if (!realFiles.exists(program.file("trelvo.log"))) {
            return {};
        }
        return realFiles.readLines(program.file("trelvo.log"));
    }
    RunOutcome run() {
        const RunOutcome outcome = runProcedure(fields, session, platform).outcome;
        dialogs.verify();
        return outcome;
    }

    testing::TempFolder folder;
    testing::NativeFileSystem realFiles;
    testing::FaultyFileSystem files{realFiles};
    testing::ScriptedServices services;
    testing::ScriptedDialogs& dialogs = services.dialogs;
    testing::FakeClock& clock = services.clock;
    testing::FakeKeys& keys = services.keys;
    testing::FakeSleeper& sleeper = services.sleeper;
    ProgramInfo& program = services.program;
    MemoryJobFields fields;
    SessionValues session;
    Platform platform = services.with(files);
};

inline const char* kRecordHausHof2 =
    "21.12.2024 14:03:05 - 21.12.2024 14:03:05|Haus| wurde durch |Hof| 2 mal ersetzt";

}  // namespace trelvo
