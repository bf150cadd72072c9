// The checks every fault case ends with: nothing lost, every failure reported.
#include <filesystem>

#include "tests/faults/fault_case.h"
#include "tests/support/reference_engine.h"

namespace trelvo::testing {
namespace {

// The size test keeps the subtraction from wrapping when the text is shorter than the ending.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Works on the path's text alone, so the file need not exist and links are not followed. The
// outcome has the form of the names in a snapshot, which it is compared with.
std::string relativeToFolder(const Workspace& workspace, const std::string& name) {
    return std::filesystem::path(workspace.path(name))
        .lexically_relative(workspace.path("{dir}"))
        .string();
}

std::string beforeAndAfter(const FileState& before, const FileState& after) {
    return "\n  before: " + describe(before) + "\n  after:  " + describe(after);
}

// Works out the wanted result from the source's bytes before the run, using the reference engine,
// and compares fingerprints. The ASSERT lines leave only this function; the caller's other checks
// still run.
void expectResultIn(const Expected& expected, const Snapshot& before, const Snapshot& after) {
    const FileState& was = before.destination;
    const FileState& is = after.destination;
    if (expected.destination == Holds::OldBytes) {
        EXPECT_TRUE(is.sameAs(was))
            << "the file meant for the result changed" << beforeAndAfter(was, is);
        return;
    }
    ASSERT_TRUE(before.source.bytes) << "the source is too large for this check";
    const std::string result = replaceEverywhere(*before.source.bytes, expected.replaced.search,
                                                 expected.replaced.replace);
    // If the search text did not occur, an in-place run that wrote nothing would pass the
    // comparison below.
    ASSERT_NE(result, *before.source.bytes) << "a case of this table must change its source";
    EXPECT_EQ(is.content, fingerprintOf(result))
        << "the result is not there" << beforeAndAfter(was, is);
    // A link stays a link, and says where it said; what it leads to gets the result.
    EXPECT_EQ(is.type, was.exists ? was.type : 'f') << beforeAndAfter(was, is);
    EXPECT_EQ(is.linkText, was.linkText);
    // A target that was not there before has no old mode to compare with.
    if (was.reachable) {
        EXPECT_EQ(is.mode, was.mode)
            << "the permission bits are not kept" << beforeAndAfter(was, is);
    }
    if (expected.ownerKept) {
        EXPECT_TRUE(is.owner == was.owner && is.group == was.group)
            << "the owner and group are not kept" << beforeAndAfter(was, is);
    }
    // A source with a second hard link goes from 2 links to 1. The changed inode shows that the
    // name got a new file; writing into the old one would have changed the other name's bytes too.
    if (expected.resultLinks != 0) {
        EXPECT_EQ(is.links, expected.resultLinks) << beforeAndAfter(was, is);
        EXPECT_NE(is.inode, was.inode) << "the name should have a file of its own";
    } else if (was.reachable) {
        EXPECT_EQ(is.links, was.links) << beforeAndAfter(was, is);
    }
}

// Compares the names before and after the run. Old names must all remain; the only new ones
// accepted are the log and, after a successful run, the separate target.
void expectNamesKept(const Expected& expected, const Snapshot& before, const Snapshot& after,
                     const Workspace& workspace) {
    std::set<std::string> allowed = {relativeToFolder(workspace, "{prog}/trelvo.log")};
    if (expected.exitStatus == 0 && !expected.resultIn.empty()) {
        allowed.insert(relativeToFolder(workspace, expected.resultIn));
    }
    for (const std::string& name : before.names) {
        EXPECT_TRUE(after.names.count(name) == 1) << name << " has gone";
    }
    for (const std::string& name : after.names) {
        if (before.names.count(name) == 1) {
            continue;
        }
        // Tested ahead of the allowed names, so a new name ending in .tmp fails in every case.
        if (endsWith(name, ".tmp")) {
            ADD_FAILURE() << "a temporary file is left behind: " << name;
        } else if (allowed.count(name) == 0) {
            ADD_FAILURE() << "a new name appeared: " << name;
        }
    }
    // These are files the setup singles out with keep(), such as the other hard link of a source.
    for (const auto& [name, state] : before.kept) {
        EXPECT_TRUE(after.kept.at(name).sameAs(state))
            << name << " changed" << beforeAndAfter(state, after.kept.at(name));
    }
}

void expectOneRecordAppended(const Texts& texts, const FileState& before, const FileState& after) {
    ASSERT_TRUE(after.bytes) << "the log is missing" << beforeAndAfter(before, after);
    // With no log before the run, old is empty and the whole file counts as the new record.
    const std::string old = before.bytes.value_or("");
    // A log now shorter than before fails here as well, so substr() below never starts past the
    // end.
    ASSERT_EQ(after.bytes->compare(0, old.size(), old), 0) << "the log lost its old records";
    const std::string record = after.bytes->substr(old.size());
    EXPECT_NE(record.find("|" + texts.search + "| wurde durch |" + texts.replace + "| "),
              std::string::npos)
        << record;
    EXPECT_TRUE(endsWith(record, " mal ersetzt\r\n")) << record;
    // The first line end must be the one that closes the record; an earlier one would mean a
    // second record.
    EXPECT_EQ(record.find("\r\n"), record.size() - 2) << "more than one record: " << record;
}

void expectProgramFilesIntact(const Expected& expected, const Snapshot& before,
                              const Snapshot& after) {
    EXPECT_TRUE(after.settings.sameAs(before.settings))
        << "the settings file changed" << beforeAndAfter(before.settings, after.settings);
    EXPECT_TRUE(after.editorMap.sameAs(before.editorMap))
        << "the editor map changed" << beforeAndAfter(before.editorMap, after.editorMap);
    // A run can succeed and still have logged set to false, when only the log could not be
    // written. Such a case, like a failing one, expects the log as it was.
    if (expected.exitStatus == 0 && expected.logged) {
        expectOneRecordAppended(expected.replaced, before.log, after.log);
    } else {
        EXPECT_TRUE(after.log.sameAs(before.log))
            << "the log changed" << beforeAndAfter(before.log, after.log);
    }
}

// Looks for the file name and the reason separately, so the wording around them is free. Both are
// expanded first, because the message holds real paths and not placeholders. A successful run may
// expect a message too, for instance about the log.
void expectMessage(const Expected& expected, const ProgramRun& run, const Workspace& workspace) {
    const std::string& text = run.standardError;
    if (expected.exitStatus != 0) {
        // Otherwise a case that names only a file would accept whatever reason the program gives.
        ASSERT_FALSE(expected.reason.empty()) << "a failing case states the reason it expects";
    }
    if (!expected.named.empty()) {
        const std::string file = workspace.expanded(expected.named);
        EXPECT_NE(text.find(file), std::string::npos)
            << "the message does not name " << file << ":\n"
            << text;
    }
    if (!expected.reason.empty()) {
        const std::string reason = workspace.expanded(expected.reason);
        EXPECT_NE(text.find(reason), std::string::npos)
            << "the message does not say \"" << reason << "\":\n"
            << text;
    }
    if (expected.named.empty() && expected.reason.empty()) {
        EXPECT_EQ(text, "");
    }
}

}  // namespace

// The -e switch is there even for default texts, since paddedToLength() throws without one to
// insert its filler before. job("{dir}/a.txt") gives -h 1 -q {dir}/a.txt -s Haus -e Hof, without
// -z.
std::vector<std::string> job(const std::string& source, const std::string& target,
                             const std::string& search, const std::string& replace) {
    std::vector<std::string> arguments = {"-h", "1", "-q", source};
    if (!target.empty()) {
        arguments.insert(arguments.end(), {"-z", target});
    }
    arguments.insert(arguments.end(), {"-s", search, "-e", replace});
    return arguments;
}

// GoogleTest builds the test's name from this, so names must be unique within a suite and hold
// only letters, digits and underscores.
std::string caseName(const ::testing::TestParamInfo<FaultCase>& info) {
    return info.param.name;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FaultCase.
void PrintTo(const FaultCase& faultCase, std::ostream* out) {
    *out << faultCase.name;
}

// Runs every group of checks even after one has failed, so a single run shows all that went wrong.
// Both snapshots must cover the same source and destination, one taken before the program ran and
// one after.
void expectNothingLost(const Expected& expected, const Snapshot& before, const Snapshot& after,
                       const ProgramRun& run, const Workspace& workspace) {
    EXPECT_EQ(run.exitStatus, expected.exitStatus) << run.standardError;
    // Without a separate target the source is itself the destination, and expectResultIn() judges
    // it.
    if (!expected.resultIn.empty()) {
        EXPECT_TRUE(after.source.sameAs(before.source))
            << "the source changed" << beforeAndAfter(before.source, after.source);
    }
    expectResultIn(expected, before, after);
    expectNamesKept(expected, before, after, workspace);
    expectProgramFilesIntact(expected, before, after);
    expectMessage(expected, run, workspace);
}

}  // namespace trelvo::testing
