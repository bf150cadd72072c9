#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/job_fields.h"
#include "core/session_values.h"
#include "platform/interfaces/platform.h"
#include "startup/start_up.h"
#include "ui/commands/execute_timer.h"

namespace trelvo {

class Win32Fonts;

// The window or one of its controls could not be created: a German message that names the
// Win32 call and the reason.
class WindowCreationError : public std::runtime_error {
  public:
    WindowCreationError(const std::string& call, unsigned long error);
};

class Win32ToolTips;

// The program's only window, native Win32: the job's fields and the buttons and labels that
// start its commands, drawn from the one table of controls. The window is created in both
// modes, so that the logic reads and writes the same fields, but only window mode shows it.
//
// A run, with its questions, never gives way to a request from outside. A close request
// (WM_CLOSE: the title bar's button, alt+F4, taskkill, the task manager) that comes while a
// run or one of its boxes is in progress is noted, and the window closes as it would have
// closed once the run is over. The end of the session (WM_QUERYENDSESSION) during a run is
// held off with a reason shown to the user: the run ends as an abort does (Interruption), an
// open box of the run is ended, and then the settings are stored and the program ends.
class Win32MainWindow final : public JobFields {
  public:
    // The window class's name, by which a window of this program can be found.
    static constexpr const wchar_t* kClassName = L"trelvo.Form1";
    static constexpr UINT_PTR kTimerId = 1;
    // The label whose command F1 starts: the help box.
    static constexpr const char* kHelpLabel = "Label7";

    // Both must outlive the window. Throws WindowCreationError.
    Win32MainWindow(SessionValues& session, Platform& platform,
                    HINSTANCE instance = GetModuleHandleW(nullptr));
    ~Win32MainWindow() override;
    Win32MainWindow(const Win32MainWindow&) = delete;
    Win32MainWindow& operator=(const Win32MainWindow&) = delete;

    HWND handle() const { return window_; }
    // The child window of a control of the table, by its name ("TextQuell").
    HWND control(std::string_view name) const;
    UINT dpi() const { return dpi_; }
    // The one tool-tip control that shows every control's tool-tip.
    HWND toolTipControl() const;

    // Start-up (startUp() of startup/start_up.h) on this window, on the command line as the
    // program split it. In command-line mode it does the run itself; a close request or the end
    // of the session that comes meanwhile is treated as one during a run, except that no
    // settings are stored for it. In window mode, one that came while start-up's box was open is
    // carried out afterwards: handle() is then null, and the window is not to be shown.
    StartUpResult startUp(const CommandLineSplit& commandLine, std::ostream& warnings);
    // Start-up's last step in window mode: from now on the Execute button follows the two file
    // fields. Nothing stops the timer again.
    void enableTimer();
    // One tick of the timer: what it does every 250 ms once it is enabled.
    void tick();
    // The first time: in the centre of the screen, the source field focused.
    void show();
    // Dispatches the window's messages until it is closed; Tab moves the focus, F1 shows the
    // help box.
    int runMessageLoop();

    std::string text(Field field) const override;
    void setText(Field field, const std::string& text) override;
    std::string statusToolTip() const override { return statusToolTip_; }
    int confirmation() const override;
    void setConfirmation(int value) override;
    void setCaption(const std::string& caption) override;
    void repaint(Field field) override;
    void repaintWindow() override;
    void setBusyCursor(bool busy) override;
    void focusWindow() override;

  private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    HWND box(Field field) const;
    static std::wstring shownText(const std::string& bytes);

    void createContents();
    void applyDpi(UINT dpi);
    void placeWindow(int left, int top);
    void moveToScreenCentre();
    void arrangeTabOrder();
    void describeControls();
    bool isHelpKey(const MSG& message) const;
    void showFilledFlags();
    void setStatus(const std::string& text);

    void onCommand(int id);
    void execute();
    void onDoubleClick(LPARAM at);
    void onClose();
    bool inRun() const { return running_ || startingUp_; }
    void holdSessionEndForTheRun();
    void noteSessionEnd();
    void endWithTheSession();
    void endOpenBoxes();
    void storeSettingsQuietly();
    LRESULT colourOf(HDC dc, HWND control, LRESULT standard);

    SessionValues& session_;
    Platform& platform_;
    HINSTANCE instance_;
    HWND window_ = nullptr;
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    std::vector<HWND> controls_;  // in the order of the table
    std::unique_ptr<Win32Fonts> fonts_;
    std::unique_ptr<Win32ToolTips> toolTips_;
    std::vector<HICON> pictures_;
    HICON bigIcon_ = nullptr;
    HICON smallIcon_ = nullptr;
    HWND lastFocus_ = nullptr;
    std::string statusToolTip_;
    ExecuteTimer executeTimer_;
    bool busy_ = false;
    bool shownBefore_ = false;
    // A run of the Execute button, its boxes included, is in progress.
    bool running_ = false;
    // Start-up is in progress, in command-line mode with its run.
    bool startingUp_ = false;
    // The session ends: the run was asked to stop, and the program ends after it.
    bool sessionEnding_ = false;
    bool shutdownBlocked_ = false;
};

}  // namespace trelvo
