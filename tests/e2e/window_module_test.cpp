// The executable and its window module: what the executable links, that a run which shows
// nothing never opens the module, and what happens when the module is missing or not its own.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/posix/elf_needed.h"
#include "tests/support/posix/run_program.h"
#include "tests/support/posix/wait_until.h"
#include "tests/support/posix/xvfb_display.h"
#include "tests/support/temp_folder.h"

namespace trelvo {
namespace {

namespace fs = std::filesystem;

const std::string kModuleName = fs::path(TRELVO_WINDOW_MODULE).filename().string();

TEST(Executable, LinksNoToolkitLibrary) {
    const std::vector<std::string> needed = testing::neededLibraries(TRELVO_EXECUTABLE);
    ASSERT_NE(std::find(needed.begin(), needed.end(), "libc.so.6"), needed.end())
        << "the dynamic section was read";
    for (const std::string& library : needed) {
        for (const char* toolkit :
             {"libQt", "libxcb", "libX", "libGL", "libEGL", "libOpenGL", "libwayland",
              "libxkbcommon", "libfontconfig", "libfreetype", "libglib", "libicu"}) {
            EXPECT_NE(library.rfind(toolkit, 0), 0u) << library;
        }
    }
    const std::vector<std::string> moduleNeeds = testing::neededLibraries(TRELVO_WINDOW_MODULE);
    EXPECT_NE(std::find(moduleNeeds.begin(), moduleNeeds.end(), "libQt6Widgets.so.6"),
              moduleNeeds.end())
        << "the window module is where Qt is";
}

// An executable that carries its own C++ runtime must export none of it: the module, which
// uses the shared one, would bind the calls that the executable exports to the executable's
// copy and the rest to its own, and so could throw with one runtime and unwind with the other
// (under a sanitizer, which exports its own throw, the module's first FileError aborted the
// program).
TEST(Executable, ExportsNoSymbolOfItsOwnCxxRuntime) {
    const std::vector<std::string> needed = testing::neededLibraries(TRELVO_EXECUTABLE);
    if (std::find(needed.begin(), needed.end(), "libstdc++.so.6") != needed.end()) {
        GTEST_SKIP() << "this build links the shared C++ runtime (a sanitized build)";
    }
    const testing::ProgramRun symbols =
        testing::runProgram("nm", {"-D", "--defined-only", TRELVO_EXECUTABLE});
    if (symbols.exitStatus == 127) {
        GTEST_SKIP() << "nm is not installed";
    }
    ASSERT_EQ(symbols.exitStatus, 0) << symbols.standardError;
    std::istringstream lines(symbols.standardOutput);
    for (std::string line; std::getline(lines, line);) {
        const std::string name = line.substr(line.rfind(' ') + 1);
        for (const char* runtime : {"_ZNS", "_ZNKS", "_ZSt", "_ZTVS", "_ZTIS", "_ZTSS", "__cxa_",
                                    "__gxx_", "_Unwind_", "__dynamic_cast", "_ZdlPv", "_Znwm"}) {
            EXPECT_NE(name.rfind(runtime, 0), 0u) << name;
        }
    }
}

// The program in a folder of its own, the source beside it.
class ProgramFolder {
  public:
    ProgramFolder() {
        fs::copy_file(TRELVO_EXECUTABLE, folder.file("trelvo"));
        folder.write("a.txt", "Haus");
    }
    std::string module() const { return folder.file(kModuleName); }
    std::vector<std::string> expanded(std::vector<std::string> arguments) const {
        for (std::string& argument : arguments) {
            if (argument.front() == '@') {
                argument = folder.file(argument.substr(1));
            }
        }
        return arguments;
    }

    testing::TempFolder folder;
};

struct UnopenedModuleCase {
    const char* name;
    bool withDisplay;
    std::vector<std::string> arguments;  // "@name" is a file in the program's folder
    int exitStatus;
    const char* source;       // a.txt afterwards
    const char* messagePart;  // on standard error, "" for none expected
};

void PrintTo(const UnopenedModuleCase& c, std::ostream* out) {
    *out << c.name;
}

class UnopenedModule : public ::testing::TestWithParam<UnopenedModuleCase> {};

// The module's place holds a FIFO, which would stop anyone who opens it (root too, whom no
// permission stops), in a folder nobody may list: a run that never opens the module ends as
// usual, one that did would wait until the time limit fails it.
TEST_P(UnopenedModule, CommandLineRunsThatNeedNoBoxNeverOpenIt) {
    const UnopenedModuleCase& c = GetParam();
    ProgramFolder program;
    ASSERT_EQ(::mkfifo(program.module().c_str(), 0600), 0);
    std::unique_ptr<testing::XvfbDisplay> display;
    if (c.withDisplay) {
        display = std::make_unique<testing::XvfbDisplay>();
        if (display->name().empty()) {
            GTEST_SKIP() << "Xvfb is not installed";
        }
    }
    fs::permissions(program.folder.path(), fs::perms::owner_write | fs::perms::owner_exec);
    testing::BackgroundProgram run(program.folder.file("trelvo"), program.expanded(c.arguments),
                                   display ? display->name() : "");
    const int status = run.waitForExit(testing::kPatienceSeconds);
    fs::permissions(program.folder.path(), fs::perms::owner_all);
    EXPECT_EQ(status, c.exitStatus) << run.standardError();
    EXPECT_EQ(program.folder.read("a.txt"), c.source);
    if (*c.messagePart == '\0') {
        EXPECT_EQ(run.standardError(), "");
    } else {
        EXPECT_NE(run.standardError().find(c.messagePart), std::string::npos)
            << run.standardError();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, UnopenedModule,
    ::testing::Values(UnopenedModuleCase{"ReplacedWithoutADisplay",
                                         false,
                                         {"-h", "1", "-q", "@a.txt", "-s", "Haus", "-e", "Hof"},
                                         0,
                                         "Hof",
                                         ""},
                      UnopenedModuleCase{"ReplacedWithADisplay",
                                         true,
                                         {"-h", "1", "-q", "@a.txt", "-s", "Haus", "-e", "Hof"},
                                         0,
                                         "Hof",
                                         ""},
                      UnopenedModuleCase{"NothingFoundWithADisplay",
                                         true,
                                         {"-h", "1", "-q", "@a.txt", "-s", "Maus", "-e", "Hof"},
                                         0,
                                         "Haus",
                                         ""},
                      UnopenedModuleCase{"SourceMissingWithoutADisplay",
                                         false,
                                         {"-h", "1", "-q", "@fehlt.txt"},
                                         3,
                                         "Haus",
                                         "Fehler\nDatei nicht gefunden!\n"},
                      UnopenedModuleCase{"WindowModeWithoutADisplay",
                                         false,
                                         {"-q", "@a.txt", "-s", "Haus", "-e", "Hof"},
                                         5,
                                         "Haus",
                                         "es ist keine Anzeige (DISPLAY) verfügbar"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ForeignModuleCase {
    const char* name;
    const char* module;  // copied to the module's place; nullptr: none, "": bytes of no ELF file
    const char* reasonPart;
};

void PrintTo(const ForeignModuleCase& c, std::ostream* out) {
    *out << c.name;
}

class ForeignModule : public ::testing::TestWithParam<ForeignModuleCase> {
  protected:
    void SetUp() override {
        if (display.name().empty()) {
            GTEST_SKIP() << "Xvfb is not installed";
        }
        const ForeignModuleCase& c = GetParam();
        if (c.module != nullptr && *c.module == '\0') {
            program.folder.write(kModuleName, "kein Modul");
        } else if (c.module != nullptr) {
            fs::copy_file(c.module, program.module());
        }
    }
    testing::ProgramRun trelvo(const std::vector<std::string>& arguments) {
        testing::BackgroundProgram run(program.folder.file("trelvo"), program.expanded(arguments),
                                       display.name());
        testing::ProgramRun result;
        result.exitStatus = run.waitForExit(testing::kPatienceSeconds);
        result.standardError = run.standardError();
        return result;
    }

    testing::XvfbDisplay display;
    ProgramFolder program;
};

TEST_P(ForeignModule, WindowModeSaysWhyInGermanAndEndsWithStatus5) {
    const testing::ProgramRun run = trelvo({"-q", "@a.txt", "-s", "Haus", "-e", "Hof"});
    EXPECT_EQ(run.exitStatus, 5) << run.standardError;
    for (const std::string& part :
         {std::string("kann kein Fenster geöffnet werden: das Fenstermodul \"") + program.module() +
              "\"",
          std::string(GetParam().reasonPart), std::string("-h 1")}) {
        EXPECT_NE(run.standardError.find(part), std::string::npos) << run.standardError;
    }
    EXPECT_EQ(program.folder.read("a.txt"), "Haus");
    EXPECT_EQ(program.folder.listing().find(".tmp"), std::string::npos);
}

// The box goes to standard error instead, so the run ends as it would have with its box.
TEST_P(ForeignModule, CommandLineModeShowsItsBoxOnStandardError) {
    const testing::ProgramRun run = trelvo({"-h", "1", "-q", "@fehlt.txt"});
    EXPECT_EQ(run.exitStatus, 3) << run.standardError;
    for (const std::string& part :
         {std::string("Die Meldung kann nicht als Fenster gezeigt werden, sie folgt hier: das "
                      "Fenstermodul \"") +
              program.module() + "\"",
          std::string(GetParam().reasonPart), std::string("Fehler\nDatei nicht gefunden!\n")}) {
        EXPECT_NE(run.standardError.find(part), std::string::npos) << run.standardError;
    }
    EXPECT_EQ(program.folder.read("a.txt"), "Haus");
}

INSTANTIATE_TEST_SUITE_P(
    Modules, ForeignModule,
    ::testing::Values(ForeignModuleCase{"Missing", nullptr, "kann nicht geladen werden: "},
                      ForeignModuleCase{"NoSharedObject", "", "kann nicht geladen werden: "},
                      ForeignModuleCase{"WithoutItsEntryPoint", TRELVO_TEST_no_entry_MODULE,
                                        "ist beschädigt: "},
                      ForeignModuleCase{"OfAnotherBuild", TRELVO_TEST_other_build_MODULE,
                                        "gehört zu einer anderen Ausgabe von trelvo"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trelvo
