// Where the program keeps its three files: beside itself in a folder it may write (a portable
// copy), in the user's folder where it may not (an installed program).
#include <sys/stat.h>

#include <filesystem>

#include "tests/faults/fault_case.h"
#include "tests/support/reference_engine.h"

namespace trelvo::testing {
namespace {

namespace fs = std::filesystem;

// Runs the program from a folder prepared for each case and looks where its files turn up. A
// FolderCase row gives the folder's permission, the environment and the expected place; the
// parameterized test builds that state, runs one replacement and inspects the result. The
// program's files are deleted beforehand, so those found afterwards were made by the run.
// Write-protected cases set mode 0555, then switch user, and end early if the switch skips the
// test. The last test uses the same setup for requests that only print information.
struct FolderCase {
    std::string name;
    bool programFolderWritable;
    // Values may begin with {dir}, the workspace; the bare "konfig" in the last row is relative on
    // purpose.
    std::vector<std::pair<std::string, std::string>> environment;
    std::string filesFolder;  // where the three files must be afterwards
};

// GoogleTest finds this through argument-dependent lookup and shows the row's name in place of its
// raw bytes.
void PrintTo(const FolderCase& row, std::ostream* out) {
    *out << row.name;
}

class ProgramFilesFolder : public ::testing::TestWithParam<FolderCase> {};

const char* const kProgramFiles[] = {"trelvo.ini", "editor.ini", "trelvo.log"};

TEST_P(ProgramFilesFolder, HoldsTheThreeFiles) {
    const FolderCase& row = GetParam();
    Workspace workspace;
    workspace.write("a.txt", kSourceText);
    workspace.moveProgramTo("programm");
    // Has to come before mode 0555, since deleting an entry needs write permission on the folder
    // that holds it.
    for (const char* file : kProgramFiles) {
        workspace.remove(std::string("{prog}/") + file);
    }
    // Only the HOME folder exists beforehand; konfig is left for the program to create.
    workspace.makeFolder("heim");
    for (const auto& [name, value] : row.environment) {
        workspace.setEnvironment(name, value);
    }
    if (!row.programFolderWritable) {
        workspace.setMode("programm", 0555);
        workspace.runAsNobody();
        // A skip raised inside a helper leaves only that helper, so the test body must return by
        // itself.
        if (IsSkipped()) {
            return;
        }
    }

    const ProgramRun run = workspace.run(job("{dir}/a.txt"));
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_EQ(run.standardError, "");
    EXPECT_EQ(readFile(workspace.path("a.txt")), replaceEverywhere(kSourceText, "Haus", "Hof"));

    const std::string folder = workspace.path(row.filesFolder);
    for (const char* file : kProgramFiles) {
        EXPECT_TRUE(fs::is_regular_file(folder + "/" + file)) << file << " is not in " << folder;
    }
    EXPECT_NE(readFile(folder + "/trelvo.log").find("|Haus| wurde durch |Hof| 100 mal ersetzt"),
              std::string::npos);
    // The run replaced Haus by Hof, yet both texts are empty here: texts from the command line are
    // not stored as settings.
    EXPECT_EQ(readFile(folder + "/trelvo.ini"),
              "suchen=\r\nersetzen=\r\nbestätigung=1\r\nletzterpfad=c:\r\n");
    const std::set<std::string> inProgramFolder = [&] {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(workspace.path("{prog}"))) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }();
    // This row sets XDG_CONFIG_HOME too, so a missing konfig shows that a writable program folder
    // takes precedence over the variable.
    if (row.programFolderWritable) {
        EXPECT_FALSE(fs::exists(workspace.path("{dir}/konfig"))) << "a user folder was made";
        return;
    }
    // Only the executable may remain: neither one of the three files nor a temporary one got into
    // the protected folder.
    EXPECT_EQ(inProgramFolder, std::set<std::string>{"trelvo"});
    struct stat status {};
    ASSERT_EQ(::stat(folder.c_str(), &status), 0);
    // The mask drops the file type bits from st_mode, leaving the permissions: all for the owner,
    // none for group and others.
    EXPECT_EQ(status.st_mode & 0777, 0700u) << "the user's folder is private";
}

// The last row sets both variables: the relative XDG_CONFIG_HOME must be ignored, as the XDG
// specification demands, and HOME used instead.
INSTANTIATE_TEST_SUITE_P(
    Folders, ProgramFilesFolder,
    ::testing::Values(FolderCase{"WritableProgramFolderKeepsThemBesideItself",
                                 true,
                                 {{"XDG_CONFIG_HOME", "{dir}/konfig"}},
                                 "{prog}"},
                      FolderCase{"WriteProtectedProgramFolderUsesXdgConfigHome",
                                 false,
                                 {{"XDG_CONFIG_HOME", "{dir}/konfig"}},
                                 "{dir}/konfig/trelvo"},
                      FolderCase{"WriteProtectedProgramFolderUsesHomeConfig",
                                 false,
                                 {{"HOME", "{dir}/heim"}},
                                 "{dir}/heim/.config/trelvo"},
                      FolderCase{"RelativeXdgConfigHomeIsPassedOver",
                                 false,
                                 {{"XDG_CONFIG_HOME", "konfig"}, {"HOME", "{dir}/heim"}},
                                 "{dir}/heim/.config/trelvo"}),
    [](const auto& info) { return info.param.name; });

// Asking for the usage or the version creates no user's folder where a start would create one.
TEST(InformationSwitches, MakeNoUserFolderForAWriteProtectedProgramFolder) {
    Workspace workspace;
    workspace.moveProgramTo("programm");
    for (const char* file : kProgramFiles) {
        workspace.remove(std::string("{prog}/") + file);
    }
    workspace.setEnvironment("XDG_CONFIG_HOME", "{dir}/konfig");
    workspace.setMode("programm", 0555);
    workspace.runAsNobody();
    if (::testing::Test::IsSkipped()) {
        return;
    }
    for (const char* request : {"--help", "-?", "--version"}) {
        const ProgramRun run = workspace.run({request});
        EXPECT_EQ(run.exitStatus, 0) << request << ": " << run.standardError;
        EXPECT_FALSE(run.standardOutput.empty()) << request;
    }
    // Checked before the run below, which creates this very folder.
    EXPECT_FALSE(fs::exists(workspace.path("{dir}/konfig"))) << "a user folder was made";
    std::set<std::string> inProgramFolder;
    for (const auto& entry : fs::directory_iterator(workspace.path("{prog}"))) {
        inProgramFolder.insert(entry.path().filename().string());
    }
    EXPECT_EQ(inProgramFolder, std::set<std::string>{"trelvo"});
    // The same program, started for a run (without a source), does make the user's folder.
    EXPECT_EQ(workspace.run({"-h", "1"}).exitStatus, 3);
    // Proves the setup can produce the folder, so its absence above was due to the switches.
    EXPECT_TRUE(fs::is_directory(workspace.path("{dir}/konfig/trelvo")));
}

}  // namespace
}  // namespace trelvo::testing
