/*
 * Checks how a lone Escape press is told from the key sequences that begin with the same byte, and
 * how the terminal's mode is changed for reading keys and put back. Most tests run on a
 * pseudo-terminal: the test types at the master end while the code under test reads and sets the
 * slave end. The fixture saves the slave's mode before a test changes it, and tests compare
 * against that copy afterwards. Time comes from a clock the fixture moves by hand, so polling
 * intervals pass without sleeping.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <sstream>
#include <string>

#include "platform/console/console_dialogs.h"
#include "platform/posix/await_input.h"
#include "platform/posix/posix_key_state.h"
#include "platform/posix/terminal_mode.h"
#include "tests/support/fake_system.h"

namespace trelvo {
namespace {

TEST(HoldsEscapePress, LoneEscapeIsAPressAndKeySequencesAreNot) {
    struct Case {
        const char* name;
        std::string bytes;
        bool press;
    };
    // The second literal is split because a \x escape takes in every hex digit that follows, and c
    // and d are hex digits. In "\x1b\x1b[C" the first Escape counts as a press, while the second
    // only opens the arrow key's sequence.
    const Case cases[] = {
        {"escape alone", "\x1b", true},
        {"escape among letters",
         "ab\x1b"
         "cd",
         true},
        {"arrow key", "\x1b[A", false},
        {"function key", "\x1bOP", false},
        {"long sequence", "\x1b[15~", false},
        {"two escapes", "\x1b\x1b", true},
        {"arrow key then escape", "\x1b[B\x1b", true},
        {"escape then arrow key", "\x1b\x1b[C", true},
        {"letters only", "q[O", false},
        {"nothing", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(holdsEscapePress(c.bytes.data(), c.bytes.size()), c.press) << c.name;
    }
}

// A pseudo-terminal that is not the test's controlling terminal: a test can type into it and
// look at its mode without touching the terminal the tests run in.
class PseudoTerminal {
  public:
    PseudoTerminal() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0) {
            // O_NOCTTY keeps the open from making this the controlling terminal. If any earlier
            // step fails, slave_ stays at -1.
            slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
        }
    }
    // Closing a descriptor that is still -1 only fails with EBADF, so a pair that was opened
    // halfway needs no special case.
    ~PseudoTerminal() {
        ::close(slave_);
        ::close(master_);
    }
    // A copy would close the same two descriptors a second time.
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // The slave is opened last, so a valid slave means that the master is valid too.
    bool isOpen() const { return slave_ >= 0; }
    int slave() const { return slave_; }
    termios mode() const {
        termios settings{};
        ::tcgetattr(slave_, &settings);
        return settings;
    }
    // Types the bytes and waits until the program side can read them.
    bool type(const std::string& bytes) {
        if (::write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
            return false;
        }
        pollfd readable{slave_, POLLIN, 0};
        // In line mode the slave becomes readable only after a whole line, so raw mode has to be
        // on before a bare Escape is typed; otherwise this waits the full five seconds and returns
        // false.
        return ::poll(&readable, 1, 5000) == 1;
    }

  private:
    int master_ = -1;
    int slave_ = -1;
};

// Compares the four flag words and the two control characters that decide how long a raw read
// waits; the other control characters and the line speeds are left out.
bool sameMode(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && a.c_cc[VMIN] == b.c_cc[VMIN] && a.c_cc[VTIME] == b.c_cc[VTIME];
}

class TerminalTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!terminal.isOpen()) {
            // A skip in SetUp also keeps the test body from running.
            GTEST_SKIP() << "no pseudo-terminal available";
        }
        normal = terminal.mode();
    }

    // The key state's clock: it moves only when a test moves it.
    TerminalKeyState::Now fakeClock() {
        // The lambda reads the member at each call, so a key state that is already built sees
        // later calls of advance().
        return [this] { return now; };
    }
    void advance(std::chrono::milliseconds step) { now += step; }

    PseudoTerminal terminal;
    termios normal{};
    TerminalKeyState::Clock::time_point now{};
};

TEST_F(TerminalTest, RawModeKeepsCtrlCAndDoesNotWaitAndIsUndoneExactly) {
    {
        TerminalMode mode(terminal.slave());
        ASSERT_TRUE(mode.isTerminal());
        ASSERT_TRUE(mode.enterRaw());

        const termios raw = terminal.mode();
        EXPECT_EQ(raw.c_lflag & (ICANON | ECHO), 0u);
        // With ISIG left on, Ctrl+C still raises SIGINT; VMIN and VTIME at 0 make a read return at
        // once even when nothing was typed.
        EXPECT_NE(raw.c_lflag & ISIG, 0u);
        EXPECT_EQ(raw.c_cc[VMIN], 0);
        EXPECT_EQ(raw.c_cc[VTIME], 0);

        mode.suspend();
        EXPECT_TRUE(sameMode(terminal.mode(), normal));
        EXPECT_FALSE(mode.isRaw());
        // Raw mode is entered again so that the destructor has something to undo at the end of the
        // block.
        ASSERT_TRUE(mode.enterRaw());
    }
    EXPECT_TRUE(sameMode(terminal.mode(), normal));
}

TEST_F(TerminalTest, KeyStateEntersRawModeOnlyWhenItFirstLooks) {
    TerminalMode mode(terminal.slave());
    TerminalKeyState keys(mode, fakeClock());
    EXPECT_TRUE(sameMode(terminal.mode(), normal));

    EXPECT_FALSE(keys.escapePressed());
    EXPECT_TRUE(mode.isRaw());
}

TEST_F(TerminalTest, EscapeIsReportedAndKeySequencesAreIgnored) {
    TerminalMode mode(terminal.slave());
    TerminalKeyState keys(mode, fakeClock());
    // The first look switches to raw mode, which lets the typed Escape arrive without a newline,
    // and it starts the interval that the clock must then pass.
    ASSERT_FALSE(keys.escapePressed());

    ASSERT_TRUE(terminal.type("\x1b"));
    advance(TerminalKeyState::kPollInterval);
    EXPECT_TRUE(keys.escapePressed());

    ASSERT_TRUE(terminal.type("\x1b[A"));
    advance(TerminalKeyState::kPollInterval);
    EXPECT_FALSE(keys.escapePressed());
}

TEST_F(TerminalTest, TerminalIsAskedAtMostOncePerInterval) {
    TerminalMode mode(terminal.slave());
    TerminalKeyState keys(mode, fakeClock());
    ASSERT_FALSE(keys.escapePressed());

    ASSERT_TRUE(terminal.type("\x1b"));
    // One millisecond short of the interval the terminal is not asked; exactly at the interval it
    // is.
    advance(TerminalKeyState::kPollInterval - std::chrono::milliseconds(1));
    EXPECT_FALSE(keys.escapePressed());
    EXPECT_FALSE(keys.escapePressed());

    // The press waited in the terminal for the next look.
    advance(std::chrono::milliseconds(1));
    EXPECT_TRUE(keys.escapePressed());
    advance(TerminalKeyState::kPollInterval);
    EXPECT_FALSE(keys.escapePressed());
}

// An Escape typed before the run (while a file dialog was open, say) must not ask the abort
// question at the run's first step; one typed during the run still does.
TEST_F(TerminalTest, PressesFromBeforeTheRunAreForgotten) {
    TerminalMode mode(terminal.slave());
    TerminalKeyState keys(mode, fakeClock());
    // Raw mode is entered directly, so the Escape is waiting before the key state has looked even
    // once.
    ASSERT_TRUE(mode.enterRaw());
    ASSERT_TRUE(terminal.type("\x1b"));

    keys.forgetEarlierPresses();
    EXPECT_FALSE(keys.escapePressed());

    ASSERT_TRUE(terminal.type("\x1b"));
    advance(TerminalKeyState::kPollInterval);
    EXPECT_TRUE(keys.escapePressed());
    keys.stopWatching();
    EXPECT_TRUE(sameMode(terminal.mode(), normal)) << "the terminal is given back";
}

// A question that waits on the terminal ends when the run is interrupted: no signalled program
// stays behind waiting for an answer.
TEST_F(TerminalTest, QuestionEndsWhenTheRunIsInterrupted) {
    TerminalMode mode(terminal.slave());
    testing::FakeInterruption interruption;
    std::ostringstream output;
    std::istringstream input;
    int looks = 0;
    ConsoleDialogs dialogs(output, input, true, {}, [&] {
        ++looks;
        // The request comes from inside the wait, after the question was put, and awaitInput has
        // to return although nothing is typed. A single look shows that the question is not
        // repeated.
        interruption.request();
        return awaitInput(terminal.slave(), interruption);
    });

    EXPECT_EQ(
        dialogs.message("Suchvorgang abbrechen?", "Abbruch", Icon::Exclamation, Buttons::YesNo),
        Answer::No);
    EXPECT_EQ(looks, 1);
}

TEST_F(TerminalTest, QuestionPutsTheTerminalBackIntoLineMode) {
    TerminalMode mode(terminal.slave());
    ASSERT_TRUE(mode.enterRaw());
    std::ostringstream output;
    std::istringstream input("j\n");
    ConsoleDialogs dialogs(output, input, true, [&mode] { mode.suspend(); });

    EXPECT_EQ(dialogs.message("Vorgang abbrechen?", "", Icon::None, Buttons::YesNo), Answer::Yes);
    // The mode object is still alive here, so it was the dialog's callback and not the destructor
    // that restored the terminal.
    EXPECT_TRUE(sameMode(terminal.mode(), normal));
}

TEST_F(TerminalTest, InterruptRestoresTheTerminalBeforeTheProgramEnds) {
    // The fast style forks the child from this point, so it shares this pseudo-terminal and the
    // parent can check the mode afterwards. A threadsafe child would run the test from its start
    // and open a pair of its own.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            TerminalMode mode(terminal.slave());
            if (mode.enterRaw()) {
                ::raise(SIGINT);
            }
            ::_exit(0);
        },
        ::testing::KilledBySignal(SIGINT), "");
    // Death by a signal runs no destructors, so the mode must have been restored while the signal
    // was being handled.
    EXPECT_TRUE(sameMode(terminal.mode(), normal));
}

TEST(TerminalWithoutTerminal, NothingIsReadOrChanged) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    ASSERT_EQ(::write(pipeEnds[1], "\x1b", 1), 1);
    {
        TerminalMode mode(pipeEnds[0]);
        TerminalKeyState keys(mode);
        EXPECT_FALSE(mode.isTerminal());
        EXPECT_FALSE(keys.escapePressed());
        EXPECT_FALSE(mode.enterRaw());
    }
    char byte = 0;
    // The Escape must still be in the pipe after both objects are gone; with the write end open, a
    // read of an emptied pipe would wait.
    EXPECT_EQ(::read(pipeEnds[0], &byte, 1), 1);
    EXPECT_EQ(byte, '\x1b');
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
}

}  // namespace
}  // namespace trelvo
