// A close request and the end of the session that come while the window's run is in progress:
// in the test program, on scripted boxes and real files. Each request is sent at a chosen
// moment of the run: while a box is open (the box's own message loop would deliver it), or
// while the engine works, from another thread (the run delivers it where it polls).
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "core/run_messages.h"
#include "platform/windows/wide_text.h"
#include "tests/windows_window/window_fixture.h"

namespace trelvo {
namespace {

using testing::ExpectedBox;
using testing::Win32WindowTest;

// Where in the run the request comes.
enum class Moment { WhileTheEngineWorks, LargeSourceQuestion, ResultBox, OverwriteQuestion };

struct RunCase {
    const char* name;
    Moment moment;
};

std::string nameOf(const ::testing::TestParamInfo<RunCase>& info) {
    return info.param.name;
}

constexpr RunCase kMoments[] = {
    {"WhileTheEngineWorks", Moment::WhileTheEngineWorks},
    {"WhileTheLargeSourceQuestionIsOpen", Moment::LargeSourceQuestion},
    {"WhileTheResultBoxIsOpen", Moment::ResultBox},
    {"WhileTheOverwriteQuestionIsOpen", Moment::OverwriteQuestion},
};

// Sends `message` to the window from another thread, as another program does, and waits until
// it waits in this thread's queue: the run's next poll delivers it.
class SenderThread {
  public:
    SenderThread(HWND window, UINT message, LPARAM lParam)
        : thread_([this, window, message, lParam] {
              DWORD_PTR result = 0;
              delivered_ =
                  SendMessageTimeoutW(window, message, 0, lParam, SMTO_NORMAL, 60000, &result) != 0;
              result_ = static_cast<LRESULT>(result);
          }) {
        const ULONGLONG limit = GetTickCount64() + 60000;
        while ((HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE) == 0 &&
               GetTickCount64() < limit) {
            std::this_thread::yield();
        }
    }
    ~SenderThread() { join(); }
    SenderThread(const SenderThread&) = delete;
    SenderThread& operator=(const SenderThread&) = delete;

    void join() {
        if (thread_.joinable()) {
            thread_.join();
        }
    }
    bool delivered() const { return delivered_; }
    LRESULT result() const { return result_; }

  private:
    std::atomic<bool> delivered_{false};
    std::atomic<LRESULT> result_{-1};
    std::thread thread_;
};

class Win32WindowRunRequestTest : public Win32WindowTest,
                                  public ::testing::WithParamInterface<RunCase> {
  protected:
    static constexpr std::size_t kLargeSourceBytes = 2 * 1024 * 1024 + 1;

    Win32WindowRunRequestTest() {
        // Large enough for many polls of the engine, and for the large-file question where
        // that is the moment.
        source = std::string(
            GetParam().moment == Moment::LargeSourceQuestion ? kLargeSourceBytes : 20000, 'a');
        for (std::size_t i = 0; i < source.size(); ++i) {
            source[i] = i % 2 == 0 ? 'a' : ' ';
        }
        folder.write("a.txt", source);
        window.setText(Field::Source, folder.file("a.txt"));
        window.setText(Field::Target, folder.file("a.txt"));
        window.setText(Field::Search, "a");
        window.setText(Field::Replace, "b");
        replaced = source;
        for (char& byte : replaced) {
            byte = byte == 'a' ? 'b' : byte;
        }
    }

    // The boxes of an in-place run up to the moment's box, whose `whileOpen` does `request`.
    void expectBoxesUntil(Moment moment, const std::function<void()>& request, bool runGoesOn) {
        const auto box = [&](const char* title, Icon icon, Buttons buttons, Answer answer,
                             Moment at) {
            ExpectedBox expected{"", title, icon, buttons, answer, true};
            if (at == moment) {
                expected.whileOpen = request;
            }
            services.dialogs.expect(expected);
        };
        if (moment == Moment::LargeSourceQuestion) {
            box("grosse Datei!", Icon::Information, Buttons::YesNo, Answer::Yes, moment);
            if (!runGoesOn) {
                return;
            }
        }
        if (moment == Moment::WhileTheEngineWorks) {
            services.keys.pressedOnPoll = [this, request](int poll) {
                if (poll == 1) {
                    request();
                }
                return false;
            };
            if (!runGoesOn) {
                return;
            }
        }
        box("fertig...", Icon::Information, Buttons::Ok, Answer::Ok, Moment::ResultBox);
        if (!runGoesOn && moment == Moment::ResultBox) {
            return;
        }
        box("Warnung", Icon::None, Buttons::YesNo, Answer::Yes, Moment::OverwriteQuestion);
    }

    void execute() { SendMessageW(control("CommandExecute"), BM_CLICK, 0, 0); }

    bool quitPosted() {
        MSG quit;
        return PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != FALSE;
    }

    std::string source;
    std::string replaced;
};

// A close request (the title bar, alt+F4, taskkill) never cuts the run short: the run, its
// questions and its record complete, and the request is dropped: the window stays open.
TEST_P(Win32WindowRunRequestTest, ACloseRequestDuringTheRunIsDroppedAndTheRunCompletes) {
    const Moment moment = GetParam().moment;
    bool openAfterTheRequest = false;
    std::unique_ptr<SenderThread> sender;
    expectBoxesUntil(
        moment,
        [&] {
            if (moment == Moment::WhileTheEngineWorks) {
                sender = std::make_unique<SenderThread>(window.handle(), WM_CLOSE, 0);
            } else {
                SendMessageW(window.handle(), WM_CLOSE, 0, 0);
                openAfterTheRequest = IsWindow(window.handle()) != FALSE;
            }
        },
        true);

    execute();

    if (sender) {
        sender->join();
        EXPECT_TRUE(sender->delivered()) << "the run let the close request through";
    } else {
        EXPECT_TRUE(openAfterTheRequest) << "the window stayed while the box was open";
    }
    services.dialogs.verify();
    EXPECT_EQ(folder.read("a.txt"), replaced) << "the overwrite question was asked and answered";
    const std::string record = folder.read("trelvo.log");
    EXPECT_EQ(record.find("21.12.2024 14:03:05 - 21.12.2024 14:03:05|a| wurde durch |b| "), 0u)
        << record;
    EXPECT_NE(window.handle(), nullptr) << "the window stays open";
    EXPECT_FALSE(quitPosted());
    EXPECT_EQ(folder.listing(), "a.txt trelvo.log") << "no settings were stored";

    SendMessageW(window.handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(window.handle(), nullptr) << "once the run is over, closing closes";
    EXPECT_EQ(folder.read("trelvo.ini").substr(0, 20), "suchen=a\r\nersetzen=b");
}

// The end of the session during a run: the run ends as an abort does, the settings are stored
// without a box, and the window ends the program.
TEST_P(Win32WindowRunRequestTest, TheEndOfTheSessionEndsTheRunAsAnAbortAndThenTheProgram) {
    const Moment moment = GetParam().moment;
    LRESULT answer = -1;
    std::unique_ptr<SenderThread> sender;
    expectBoxesUntil(
        moment,
        [&] {
            if (moment == Moment::WhileTheEngineWorks) {
                sender = std::make_unique<SenderThread>(window.handle(), WM_QUERYENDSESSION,
                                                        ENDSESSION_LOGOFF);
            } else {
                answer = SendMessageW(window.handle(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
            }
        },
        false);

    execute();

    if (sender) {
        sender->join();
        ASSERT_TRUE(sender->delivered()) << "the run let the end of the session through";
        answer = sender->result();
    }
    EXPECT_EQ(answer, FALSE) << "the session's end is held until the run has cleaned up";
    services.dialogs.verify();
    EXPECT_EQ(folder.read("a.txt"), source);
    EXPECT_EQ(folder.listing(), "a.txt trelvo.ini") << "no temporary file, no run record";
    EXPECT_EQ(folder.read("trelvo.ini").substr(0, 20), "suchen=a\r\nersetzen=b");
    EXPECT_EQ(window.handle(), nullptr);
    EXPECT_TRUE(quitPosted());
}

INSTANTIATE_TEST_SUITE_P(Moments, Win32WindowRunRequestTest, ::testing::ValuesIn(kMoments), nameOf);

class Win32WindowSessionTest : public Win32WindowTest {};

TEST_F(Win32WindowSessionTest, OutsideARunTheSessionMayEndAtOnce) {
    EXPECT_EQ(SendMessageW(window.handle(), WM_QUERYENDSESSION, 0, 0), TRUE);
    EXPECT_NE(window.handle(), nullptr);
    EXPECT_EQ(folder.listing(), "") << "the settings are stored at WM_ENDSESSION";
}

TEST_F(Win32WindowSessionTest, InCommandLineModeTheRunEndsAsAnAbortAndNoSettingsAreStored) {
    folder.write("a.txt", std::string(20000, 'a'));
    services.program.commandLine =
        "-q \"" + folder.file("a.txt") + "\" -z \"" + folder.file("a.txt") + "\" -s a -e b -h 1";
    std::unique_ptr<SenderThread> sender;
    services.keys.pressedOnPoll = [&](int poll) {
        if (poll == 1) {
            SendMessageW(window.handle(), WM_CLOSE, 0, 0);
            sender = std::make_unique<SenderThread>(window.handle(), WM_QUERYENDSESSION, 0);
        }
        return false;
    };
    std::ostringstream warnings;

    const StartUpResult result =
        window.startUp(splitCommandLine(services.program.commandLine), warnings);

    ASSERT_TRUE(sender);
    sender->join();
    EXPECT_TRUE(sender->delivered());
    EXPECT_EQ(sender->result(), FALSE);
    EXPECT_EQ(result.runOutcome, RunOutcome::Interrupted);
    EXPECT_EQ(folder.read("a.txt"), std::string(20000, 'a'));
    EXPECT_NE(window.handle(), nullptr) << "the close request was no reason to close";
    EXPECT_EQ(folder.read("trelvo.ini").find("suchen=a"), std::string::npos)
        << "command-line mode stores no settings";
    EXPECT_EQ(folder.listing(), "a.txt editor.ini trelvo.ini");
}

// In window mode start-up shows a box only for a command-line error; the end of the session
// that comes while it is open is carried out once start-up is over, and the window is never
// shown; a close request then is dropped, as during a run.
struct StartUpCase {
    const char* name;
    UINT message;
    LRESULT answer;
    bool windowCloses;
};

class Win32WindowStartUpTest : public Win32WindowTest,
                               public ::testing::WithParamInterface<StartUpCase> {};

TEST_P(Win32WindowStartUpTest, ARequestDuringStartUpsBoxIsCarriedOutOrDroppedAfterwards) {
    services.program.commandLine = "-s Haus -x \"y\"";
    LRESULT answer = -1;
    services.dialogs.expect({"", "trelvo", Icon::None, Buttons::Ok, Answer::Ok, true, [&] {
                                 answer = SendMessageW(window.handle(), GetParam().message, 0, 0);
                             }});
    std::ostringstream warnings;

    const StartUpResult result =
        window.startUp(splitCommandLine(services.program.commandLine), warnings);

    services.dialogs.verify();
    EXPECT_FALSE(result.runOutcome.has_value()) << "window mode";
    EXPECT_EQ(answer, GetParam().answer);
    if (GetParam().windowCloses) {
        EXPECT_EQ(window.handle(), nullptr) << "the window is not to be shown";
        EXPECT_EQ(folder.read("trelvo.ini").substr(0, 13), "suchen=Haus\r\n");
    } else {
        EXPECT_NE(window.handle(), nullptr) << "the window is still to be shown";
    }
}

INSTANTIATE_TEST_SUITE_P(Requests, Win32WindowStartUpTest,
                         ::testing::Values(StartUpCase{"CloseRequest", WM_CLOSE, 0, false},
                                           StartUpCase{"EndOfTheSession", WM_QUERYENDSESSION, FALSE,
                                                       true}),
                         [](const auto& info) { return std::string(info.param.name); });

// While the run reads the source, another program that tries to write it is refused (and may
// try again later): nothing it writes can land in the result or be lost under it.
TEST_F(Win32WindowSessionTest, AWriterIsRefusedWhileTheRunReadsTheSource) {
    std::string source;
    for (int i = 0; i < 10000; ++i) {
        source += "a ";
    }
    folder.write("a.txt", source);
    window.setText(Field::Source, folder.file("a.txt"));
    window.setText(Field::Target, folder.file("a.txt"));
    window.setText(Field::Search, "a");
    window.setText(Field::Replace, "b");
    DWORD writerError = ERROR_SUCCESS;
    services.keys.pressedOnPoll = [&](int poll) {
        if (poll == 1) {
            const HANDLE writer =
                CreateFileW(widen(folder.file("a.txt")).c_str(), FILE_APPEND_DATA,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
            writerError = writer == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
            if (writer != INVALID_HANDLE_VALUE) {
                CloseHandle(writer);
            }
        }
        return false;
    };
    services.dialogs.expect({"", "fertig...", Icon::Information, Buttons::Ok, Answer::Ok, true});
    services.dialogs.expect({"", "Warnung", Icon::None, Buttons::YesNo, Answer::Yes, true});

    SendMessageW(control("CommandExecute"), BM_CLICK, 0, 0);

    services.dialogs.verify();
    EXPECT_EQ(writerError, static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    std::string replaced = source;
    for (char& byte : replaced) {
        byte = byte == 'a' ? 'b' : byte;
    }
    EXPECT_EQ(folder.read("a.txt"), replaced);
    EXPECT_EQ(window.text(Field::Status), kStatusDone);
}

// The source is closed while the boxes of an in-place run are open: a write that another
// program makes then is seen by the source's version, and the result is not put in place.
TEST_F(Win32WindowSessionTest, AWriteToTheSourceWhileTheResultBoxIsOpenIsKept) {
    folder.write("a.txt", "Hut und Hut");
    window.setText(Field::Source, folder.file("a.txt"));
    window.setText(Field::Target, folder.file("a.txt"));
    window.setText(Field::Search, "Hut");
    window.setText(Field::Replace, "Brot");
    services.dialogs.expect({"", "fertig...", Icon::Information, Buttons::Ok, Answer::Ok, true,
                             [&] { folder.write("a.txt", "Hut und Hut und Hut"); }});
    services.dialogs.expect({"", "Warnung", Icon::None, Buttons::YesNo, Answer::Yes, true});
    services.dialogs.expect({sourceChangedMessage(folder.file("a.txt")), "Fehler", Icon::Critical,
                             Buttons::Ok, Answer::Ok});

    SendMessageW(control("CommandExecute"), BM_CLICK, 0, 0);

    services.dialogs.verify();
    EXPECT_EQ(folder.read("a.txt"), "Hut und Hut und Hut");
    EXPECT_EQ(folder.listing(), "a.txt") << "no temporary file, no run record";
    EXPECT_EQ(window.text(Field::Status), kStatusFailed);
}

}  // namespace
}  // namespace trelvo
