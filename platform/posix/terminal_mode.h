#pragma once

#include <termios.h>
#include <unistd.h>

namespace trelvo {

// The keyboard terminal of a command-line run and the raw mode in which single key presses can
// be read while the run works: no line buffering, no echo, reads that never wait, and Ctrl-C
// still raising SIGINT. The key state switches to raw mode when it first looks for a key; the
// console dialogs switch back before they ask a question, and the key state switches again at
// its next look. The terminal gets its old mode back on destruction, and also when SIGINT or
// SIGTERM ends the program while it is raw.
//
// Only one object can hold the terminal raw at a time: the signal handler cannot be handed an
// object, so the mode to restore is kept in one process-wide record while raw mode lasts.
class TerminalMode {
  public:
    // `fd` is the terminal to read, normally standard input. Nothing is changed yet.
    explicit TerminalMode(int fd = STDIN_FILENO);
    ~TerminalMode();
    TerminalMode(const TerminalMode&) = delete;
    TerminalMode& operator=(const TerminalMode&) = delete;

    int fd() const { return fd_; }
    // True when `fd` is a terminal. Without one, nothing here touches anything.
    bool isTerminal() const { return isTerminal_; }
    // True while the program is the terminal's foreground job (or the terminal is not its
    // controlling one). A background job that read its terminal or changed its mode would be
    // stopped by the system until it is brought back.
    bool isForeground() const;
    // Switches to raw mode unless it is raw already. False when there is no terminal, the
    // program runs in the background, or the terminal refuses.
    bool enterRaw();
    bool isRaw() const;
    // Gives the terminal its old mode back until the next enterRaw(). Call it before reading
    // lines from the terminal, and before ending the program without running destructors.
    void suspend() noexcept;

  private:
    int fd_;
    bool isTerminal_;
};

}  // namespace trelvo
