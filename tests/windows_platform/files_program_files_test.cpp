// The three program files on Windows: bounded as on Linux, never waited on, and a settings file
// that the code page cannot hold every value of.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "core/memory_job_fields.h"
#include "platform/shared/program_file_limit.h"
#include "platform/windows/file_system/windows_file_system.h"
#include "startup/start_up.h"
#include "startup/storable_settings.h"
#include "tests/support/scripted_services.h"
#include "tests/windows_platform/files_test_support.h"

namespace trelvo {
namespace {

using testing::WritableTempFolder;

using testing::messageOf;

class ProgramFilesTest : public ::testing::Test {
  protected:
    AnsiCodePage codePage{1252};
    WindowsFileSystem files{codePage};
    WritableTempFolder folder;
};

TEST_F(ProgramFilesTest, AFileOfTheLargestSizeIsReadAndOneByteMoreIsRefused) {
    std::string bytes = "suchen=alt\r\n";
    bytes.resize(kMaxProgramFileBytes, '#');
    folder.write("am-limit.ini", bytes);
    bytes.push_back('#');
    folder.write("zu-gross.ini", bytes);

    EXPECT_EQ(files.readLines(folder.file("am-limit.ini")).front(), "suchen=alt");
    EXPECT_EQ(messageOf([&] { files.readLines(folder.file("zu-gross.ini")); }),
              "Die Datei \"" + folder.file("zu-gross.ini") +
                  "\" kann nicht zum Lesen geöffnet werden: Die Datei ist größer als 16 MiB und "
                  "kann keine Programmdatei sein.");
}

// A pipe whose other end neither writes nor reads: a program file that waited on it would wait
// for ever. Each operation runs on a thread of its own; should one wait after all, the pipe is
// closed after a minute (which ends the wait) and the operation fails the test.
class SilentPipe {
  public:
    explicit SilentPipe(int number)
        : name_("\\\\.\\pipe\\trelvo-program-file-" + std::to_string(::GetCurrentProcessId()) +
                "-" + std::to_string(number)),
          server_(::CreateNamedPipeW(widen(name_).c_str(), PIPE_ACCESS_DUPLEX,
                                     PIPE_TYPE_BYTE | PIPE_WAIT, 1, 0, 0, 0, nullptr)) {}
    ~SilentPipe() { close(); }
    bool isOpen() const { return server_ != INVALID_HANDLE_VALUE; }
    const std::string& name() const { return name_; }
    void close() {
        if (isOpen()) {
            ::DisconnectNamedPipe(server_);
            ::CloseHandle(server_);
            server_ = INVALID_HANDLE_VALUE;
        }
    }

  private:
    std::string name_;
    HANDLE server_;
};

TEST_F(ProgramFilesTest, DevicesAndPipesAreRefusedWithoutWaiting) {
    struct Operation {
        const char* name;
        std::function<void(const std::string&)> run;
        const char* sentence;
    };
    const Operation operations[] = {
        {"read", [&](const std::string& p) { files.readLines(p); },
         "\" kann nicht zum Lesen geöffnet werden: "},
        {"write", [&](const std::string& p) { files.writeLines(p, {"suchen=a"}); },
         "\" kann nicht zum Schreiben geöffnet werden: "},
        {"append", [&](const std::string& p) { files.appendLine(p, "record"); },
         "\" kann nicht zum Anhängen geöffnet werden: "},
    };
    int pipes = 0;
    for (const Operation& operation : operations) {
        SilentPipe pipe(++pipes);
        ASSERT_TRUE(pipe.isOpen());
        for (const std::string& name : {std::string("NUL"), pipe.name()}) {
            SCOPED_TRACE(std::string(operation.name) + " " + name);
            auto refused = std::async(std::launch::async,
                                      [&] { return messageOf([&] { operation.run(name); }); });
            if (refused.wait_for(std::chrono::minutes(1)) != std::future_status::ready) {
                ADD_FAILURE() << "waited on " << name;
                pipe.close();
            }
            EXPECT_EQ(refused.get(), "Die Datei \"" + name + operation.sentence +
                                         "Es ist keine gewöhnliche Datei.");
        }
    }
}

// A folder that code page 1252 cannot name, for real: "Łódź" (of 8.3 length) and a longer name.
// Whether the system gives them a short name is its own affair (Wine gives both one, an NTFS
// volume where short names are switched on too, another volume none): the folder is stored by
// it where there is one, else as the folder above.
class FolderOutsideTheCodePage : public ::testing::TestWithParam<std::string> {
  protected:
    FolderOutsideTheCodePage() {
        EXPECT_TRUE(::CreateDirectoryW(widen(lodz).c_str(), nullptr));
        // The standard library's narrow names are in the code page: the file is made by its
        // UTF-16 name.
        const HANDLE file = ::CreateFileW(widen(lodz + "\\brief.txt").c_str(), GENERIC_WRITE, 0,
                                          nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_NE(file, INVALID_HANDLE_VALUE);
        ::CloseHandle(file);
    }

    // The names in the test's folder, by their UTF-16 names.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        WIN32_FIND_DATAW found{};
        const HANDLE search = ::FindFirstFileW((folder.path().wstring() + L"\\*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) {
            return names;
        }
        do {
            if (const std::wstring name = found.cFileName; name != L"." && name != L"..") {
                names.push_back(narrow(name));
            }
        } while (::FindNextFileW(search, &found));
        ::FindClose(search);
        return names;
    }

    bool held(const std::string& name) const { return codePage.encode(name).unencodable.empty(); }
    // What the system itself gives as the folder's short name.
    std::string systemShortName() const {
        wchar_t buffer[MAX_PATH] = {};
        const DWORD length = ::GetShortPathNameW(widen(lodz).c_str(), buffer, MAX_PATH);
        return length > 0 && length < MAX_PATH ? narrow(std::wstring(buffer, length)) : "";
    }
    // Where the settings store it: the short name when the code page holds it, else the folder
    // above, which this test may write.
    std::string expectedFolder() const {
        const std::string shortName = systemShortName();
        return shortName != lodz && !shortName.empty() && held(shortName) ? shortName
                                                                          : folder.path().string();
    }

    AnsiCodePage codePage{1252};
    WindowsFileSystem files{codePage};
    WritableTempFolder folder;
    const std::string lodz = folder.path().string() + "\\" + GetParam();
};

INSTANTIATE_TEST_SUITE_P(Names, FolderOutsideTheCodePage,
                         ::testing::Values("Łódź", "Stadtarchiv Łódź"),
                         [](const auto& info) { return info.index == 0 ? "Short" : "Long"; });

TEST_P(FolderOutsideTheCodePage, IsStoredByANameTheCodePageHolds) {
    const std::string stored = storableFolder(lodz, '\\', codePage, files);
    EXPECT_EQ(stored, expectedFolder()) << "short name " << systemShortName();
    EXPECT_TRUE(held(stored)) << stored;
    EXPECT_TRUE(files.takesNewFiles(stored)) << stored;
    if (stored != folder.path().string()) {
        EXPECT_TRUE(files.isFile(stored + "\\brief.txt")) << "the short name leads to the folder";
    }
}

TEST_P(FolderOutsideTheCodePage, ShortNamesAndFoldersThatTakeFiles) {
    EXPECT_EQ(files.shortName(lodz), systemShortName() == lodz ? "" : systemShortName());
    EXPECT_EQ(files.shortName(folder.file("fehlt")), "") << "a missing folder has none";
    EXPECT_TRUE(files.takesNewFiles(lodz));
    EXPECT_FALSE(files.takesNewFiles(folder.file("fehlt")));
    EXPECT_FALSE(files.takesNewFiles(lodz + "\\brief.txt")) << "a file is no folder";
    EXPECT_EQ(entries(), std::vector<std::string>{GetParam()}) << "the probes are gone";
}

TEST_P(FolderOutsideTheCodePage, ShutDownWritesTheOtherValuesAndSaysOnceWhatItKept) {
    testing::ScriptedServices services;
    services.program.folder = folder.path().string();
    Platform platform = services.with(files, codePage);
    MemoryJobFields fields;
    SessionValues session;
    folder.write("trelvo.ini", "suchen=alt\r\nersetzen=Dach\r\nbest\xe4tigung=1\r\n");
    fields.setText(Field::Source, lodz + "\\brief.txt");
    fields.setText(Field::Search, "łaska");
    fields.setText(Field::Replace, "Käse");
    fields.setConfirmation(0);

    std::string message;
    int notices = 0;
    try {
        shutDown(fields, session, platform);
    } catch (const SettingsPartlyStored& notice) {
        message = notice.what();
        ++notices;
    }

    EXPECT_EQ(notices, 1);
    EXPECT_EQ(folder.read("trelvo.ini"),
              "suchen=alt\r\nersetzen=K\xe4se\r\nbest\xe4tigung=0\r\n"
              "letzterpfad=" +
                  expectedFolder() + "\r\n");
    const std::string notHeld = "\", das die Codepage 1252 nicht darstellen kann; ";
    EXPECT_EQ(message, "Nicht alle Einstellungen konnten in der Datei \"" +
                           folder.file("trelvo.ini") + "\" gespeichert werden:\r\n" +
                           "Der Suchtext \"łaska\" enthält das Zeichen \"ł" + notHeld +
                           "der bisherige Wert \"alt\" bleibt gespeichert.\r\n" + "Der Ordner \"" +
                           lodz + "\" enthält das Zeichen \"Ł" + notHeld +
                           "gespeichert wurde der Ordner \"" + expectedFolder() + "\".\r\n" +
                           "Die übrigen Einstellungen wurden gespeichert.");
}

}  // namespace
}  // namespace trelvo
