#pragma once

namespace trelvo {

// Who draws the title bars of the program's fixed-size windows: the main window and the message
// boxes.
enum class TitleBars {
    WindowSystem,
    Program,
};

// The program's own only where Qt would draw its own: on Wayland, when the compositor leaves
// the title bars to its clients and Qt has not been told to draw none. Qt's title bar there
// offers to maximize any window, a fixed-size one too; the program's own offers minimize and
// close only. Everywhere else the window system's title bar stays, which honours a fixed size.
// Needs the QGuiApplication.
TitleBars titleBarsOfThisSession();

}  // namespace trelvo
