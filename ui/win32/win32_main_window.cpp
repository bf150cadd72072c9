#include "ui/win32/win32_main_window.h"

#include <commctrl.h>

#include <exception>
#include <iostream>
#include <stdexcept>

#include "core/field_text.h"
#include "core/run_procedure.h"
#include "platform/windows/wide_text.h"
#include "platform/windows/windows_error_reason.h"
#include "startup/start_up.h"
#include "ui/commands/failure_box.h"
#include "ui/commands/settings_at_close.h"
#include "ui/commands/window_command.h"
#include "ui/commands/window_commands.h"
#include "ui/layout/accessibility.h"
#include "ui/layout/control_table.h"
#include "ui/win32/resource_ids.h"
#include "ui/win32/win32_accessible_names.h"
#include "ui/win32/win32_accessible_object.h"
#include "ui/win32/win32_control_text.h"
#include "ui/win32/win32_controls.h"
#include "ui/win32/win32_fonts.h"
#include "ui/win32/win32_layout.h"
#include "ui/win32/win32_pictures.h"
#include "ui/win32/win32_tool_tips.h"

namespace trelvo {
WindowCreationError::WindowCreationError(const std::string& call, unsigned long error)
    : std::runtime_error("Das Fenster konnte nicht angelegt werden (" + call +
                         "): " + germanWin32ErrorReason(error) + ".") {}

namespace {

// The reason first, before anything else can change it.
[[noreturn]] void failCreation(const std::string& call) {
    const DWORD error = GetLastError();
    throw WindowCreationError(call, error);
}

// A fixed single border: a caption with the window menu, a minimize and a close button, and
// neither a maximize button nor a frame to resize it by.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kWindowExtendedStyle = 0;

// The filled flag of a file field, kept as the field's "Tag" property: the flag's one
// character, "0" or "1", as the handle value.
constexpr const wchar_t* kTagProperty = L"Tag";

const ControlSpec& specOfRow(std::size_t row) {
    return windowControls()[row];
}

void registerWindowClass(HINSTANCE instance, WNDPROC procedure) {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof(existing);
    if (GetClassInfoExW(instance, Win32MainWindow::kClassName, &existing)) {
        return;
    }
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    // CS_DBLCLKS: the window's background answers a double-click.
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = Win32MainWindow::kClassName;
    if (RegisterClassExW(&windowClass) == 0) {
        failCreation("RegisterClassExW");
    }
}

// A picture of trelvo.exe's resources (app/windows/trelvo.rc) in the size asked for; none in a
// program without them (the window's tests), which draws its own.
HICON resourceIcon(HINSTANCE instance, WORD id, int width, int height) {
    return static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(id), IMAGE_ICON, width, height, LR_DEFAULTCOLOR));
}

// The resources hold the button pictures in their 96 dpi pixels only, which the system would
// merely enlarge for another DPI: there they are drawn for the display instead.
HICON buttonPicture(HINSTANCE instance, Picture picture, UINT dpi) {
    const bool folder = picture == Picture::OpenFolder;
    if (dpi == USER_DEFAULT_SCREEN_DPI) {
        HICON loaded = resourceIcon(instance, folder ? TRELVO_ICON_OPEN_FOLDER : TRELVO_ICON_EDIT,
                                    folder ? kOpenFolderWidth : kEditPictureSize,
                                    folder ? kOpenFolderHeight : kEditPictureSize);
        if (loaded != nullptr) {
            return loaded;
        }
    }
    return folder ? createOpenFolderPicture(dpi) : createEditPicture(dpi);
}

// Posted to the window when the end of the session was noted during a run: a box of the run
// that was just on its way to the screen is ended by its own message loop, which dispatches it.
constexpr UINT kEndRunBoxes = WM_APP + 1;

// What the shutdown screen shows while the program holds the session's end for its clean-up.
constexpr const wchar_t* kReasonInWindowMode =
    L"trelvo bricht einen laufenden Ersetzungsvorgang ab und speichert die Einstellungen.";
constexpr const wchar_t* kReasonInCommandLineMode =
    L"trelvo bricht einen laufenden Ersetzungsvorgang ab.";

// Raises a flag for as long as it lives.
class RaisedFlag {
  public:
    explicit RaisedFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~RaisedFlag() { flag_ = false; }
    RaisedFlag(const RaisedFlag&) = delete;
    RaisedFlag& operator=(const RaisedFlag&) = delete;

  private:
    bool& flag_;
};

BOOL CALLBACK endIfMessageBox(HWND window, LPARAM) {
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (std::wstring_view(className) == L"#32770") {
        EndDialog(window, IDNO);
    }
    return TRUE;
}

void initCommonControls() {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES;
    InitCommonControlsEx(&controls);
}

}  // namespace

Win32MainWindow::Win32MainWindow(SessionValues& session, Platform& platform, HINSTANCE instance)
    : session_(session), platform_(platform), instance_(instance) {
    // A run works on this thread without taking messages; the engine repaints the window at its
    // yields, and nothing else is dispatched until the run is over. After five seconds without
    // a message taken, Windows would put a "Keine Rückmeldung" ghost window in its place, which
    // takes clicks and keys of its own and hides the status the run paints. Without ghosting the
    // window stays itself, shows the hourglass and the status, and gets no input until the run
    // is over. (Peeking at the queue at every repaint would keep Windows content too, but it
    // depends on the run yielding at all: a run with few replacements never does.) The
    // messages that other threads and programs send are let through where the run polls
    // (SessionEndInterruption), so that the end of the session and a close request reach the
    // window; a command among them starts nothing during the run (onCommand).
    DisableProcessWindowsGhosting();
    initCommonControls();
    registerWindowClass(instance_, windowProcedure);
    window_ = CreateWindowExW(kWindowExtendedStyle, kClassName, L"", kWindowStyle, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                              instance_, this);
    if (window_ == nullptr) {
        failCreation("CreateWindowExW");
    }
    try {
        createContents();
        applyDpi(GetDpiForWindow(window_));
    } catch (...) {
        // No destructor runs for a window that was never made whole: the half-made one goes
        // here, and no message reaches this object again.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
        throw;
    }
}

Win32MainWindow::~Win32MainWindow() {
    // A run never leaves the cursor busy, but a window destroyed in the middle of one must not
    // leave the program with an hourglass.
    setBusyCursor(false);
    if (window_ != nullptr) {
        DestroyWindow(window_);
    }
    for (HICON picture : pictures_) {
        DestroyIcon(picture);
    }
    DestroyIcon(bigIcon_);
    DestroyIcon(smallIcon_);
}

void Win32MainWindow::createContents() {
    controls_ = createControls(window_, instance_);
    for (std::size_t row = 0; row < controls_.size(); ++row) {
        if (controls_[row] == nullptr) {
            failCreation(std::string("CreateWindowExW ") + specOfRow(row).name);
        }
    }
    toolTips_ = std::make_unique<Win32ToolTips>(window_, instance_);
    for (std::size_t row = 0; row < controls_.size(); ++row) {
        const ControlSpec& spec = specOfRow(row);
        // The status field's tool-tip starts empty and follows its text.
        if (spec.toolTip[0] != '\0' || controls_[row] == box(Field::Status)) {
            toolTips_->add(controls_[row], spec.toolTip);
        }
    }
    SendMessageW(control("Check1"), BM_SETCHECK, BST_CHECKED, 0);
    EnableWindow(control("CommandExecute"), FALSE);
    showFilledFlags();
    arrangeTabOrder();
    describeControls();
    lastFocus_ = box(Field::Source);
}

// Fonts, pictures, the controls' places and the window's size for `dpi`: at first and whenever
// the window moves to a display of another DPI.
void Win32MainWindow::applyDpi(UINT dpi) {
    dpi_ = dpi == 0 ? USER_DEFAULT_SCREEN_DPI : dpi;
    auto fonts = std::make_unique<Win32Fonts>(dpi_);
    std::vector<HICON> pictures;
    for (std::size_t row = 0; row < controls_.size(); ++row) {
        const ControlSpec& spec = specOfRow(row);
        HWND control = controls_[row];
        const RECT place = controlRect(spec, dpi_);
        SetWindowPos(control, nullptr, place.left, place.top, place.right - place.left,
                     place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
        toolTips_->moveArea(control);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(fonts->of(spec.font)), FALSE);
        if (spec.kind == ControlKind::GreyTextBox) {
            // A new font brings its own margins; the narrow time fields need every pixel.
            const int margin = scaledPixels(1, dpi_);
            SendMessageW(control, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                         MAKELPARAM(margin, margin));
        }
        if (spec.picture != Picture::None) {
            HICON picture = buttonPicture(instance_, spec.picture, dpi_);
            SendMessageW(control, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(picture));
            pictures.push_back(picture);
        }
    }
    fonts_ = std::move(fonts);  // the old fonts go only when no control uses them any more
    for (HICON picture : pictures_) {
        DestroyIcon(picture);
    }
    pictures_ = std::move(pictures);

    const int bigSize = scaledPixels(kWindowIconSize, dpi_);
    HICON big = resourceIcon(instance_, TRELVO_ICON_PROGRAM, bigSize, bigSize);
    if (big == nullptr) {
        big = createWindowIconPicture(dpi_);
    }
    const int smallSize = GetSystemMetricsForDpi(SM_CXSMICON, dpi_);
    HICON small = resourceIcon(instance_, TRELVO_ICON_PROGRAM, smallSize, smallSize);
    SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    SendMessageW(window_, WM_SETICON, ICON_SMALL,
                 reinterpret_cast<LPARAM>(small != nullptr ? small : big));
    DestroyIcon(bigIcon_);
    DestroyIcon(smallIcon_);
    bigIcon_ = big;
    smallIcon_ = small;

    RECT frame;
    GetWindowRect(window_, &frame);
    placeWindow(frame.left, frame.top);
    InvalidateRect(window_, nullptr, TRUE);
}

// Moves the window's frame to `left`, `top` with the client area the window was laid out for.
// The frame around it is measured rather than computed: the caption and border the system
// really draws, at whatever DPI it draws them.
void Win32MainWindow::placeWindow(int left, int top) {
    const SIZE client = clientSize(dpi_);
    RECT frame, inside;
    GetWindowRect(window_, &frame);
    GetClientRect(window_, &inside);
    const int width = client.cx + (frame.right - frame.left) - inside.right;
    const int height = client.cy + (frame.bottom - frame.top) - inside.bottom;
    SetWindowPos(window_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32MainWindow::moveToScreenCentre() {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (!GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor)) {
        return;
    }
    RECT frame;
    GetWindowRect(window_, &frame);
    const RECT& work = monitor.rcWork;
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    SetWindowPos(window_, nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, 0, 0,
                 SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Tab follows the order of the children: each control of the Tab order goes right behind the one
// before it, then the clickable labels, the plain labels (no Tab stops) after all of them.
void Win32MainWindow::arrangeTabOrder() {
    HWND previous = HWND_TOP;
    const auto putNext = [&](const char* name) {
        HWND next = control(name);
        SetWindowPos(next, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = next;
    };
    for (const char* name : kTabOrder) {
        putNext(name);
    }
    for (const char* name : kCaptionTabOrder) {
        putNext(name);
    }
}

// Every control tells a screen reader what it is called and, for a clickable label, what it
// does; the reader's action is the label's click. After the Tab order: the boxes' names go
// right before them.
void Win32MainWindow::describeControls() {
    for (const char* name : kFieldBoxes) {
        if (!nameTextBox(control(name), name)) {
            failCreation(std::string("CreateWindowExW ") + name);
        }
    }
    for (std::size_t row = 0; row < controls_.size(); ++row) {
        HWND control = controls_[row];
        AccessibleTraits traits =
            accessibleTraitsOf(specOfRow(row), [control] { postLabelClick(control); });
        if (!traits.name.empty() || traits.role != 0) {
            describeToScreenReaders(control, std::move(traits));
        }
    }
}

HWND Win32MainWindow::control(std::string_view name) const {
    return controls_.at(static_cast<std::size_t>(controlId(name) - kFirstControlId));
}

HWND Win32MainWindow::toolTipControl() const {
    return toolTips_->handle();
}

HWND Win32MainWindow::box(Field field) const {
    return control(kFieldBoxes[static_cast<std::size_t>(field)]);
}

StartUpResult Win32MainWindow::startUp(const CommandLineSplit& commandLine,
                                       std::ostream& warnings) {
    StartUpResult result;
    {
        const RaisedFlag startingUp(startingUp_);
        result = trelvo::startUp(*this, session_, platform_, commandLine, warnings);
    }
    if (!result.commandLineMode()) {
        // Window mode: the end of the session that came while start-up's own box (a
        // command-line error) was open is carried out now, before the window is shown.
        if (sessionEnding_) {
            endWithTheSession();
        }
    }
    // Command-line mode never stores settings, and the program ends now in any case.
    if (shutdownBlocked_) {
        ShutdownBlockReasonDestroy(window_);
        shutdownBlocked_ = false;
    }
    return result;
}

void Win32MainWindow::enableTimer() {
    SetTimer(window_, kTimerId, ExecuteTimer::kIntervalMilliseconds, nullptr);
}

void Win32MainWindow::tick() {
    HWND execute = control("CommandExecute");
    const bool enabled = executeTimer_.tick(text(Field::Source), text(Field::Target),
                                            IsWindowEnabled(execute) != FALSE);
    EnableWindow(execute, enabled ? TRUE : FALSE);
    showFilledFlags();
}

void Win32MainWindow::showFilledFlags() {
    const auto flagHandle = [](const std::string& flag) {
        return reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(flag.front()));
    };
    SetPropW(box(Field::Source), kTagProperty, flagHandle(executeTimer_.sourceFlag()));
    SetPropW(box(Field::Target), kTagProperty, flagHandle(executeTimer_.targetFlag()));
}

void Win32MainWindow::show() {
    // The first time as the program was started (a shortcut may ask for it minimized).
    int how = SW_SHOWNORMAL;
    if (!shownBefore_) {
        shownBefore_ = true;
        moveToScreenCentre();
        lastFocus_ = box(Field::Source);
        how = SW_SHOWDEFAULT;
    }
    ShowWindow(window_, how);
    UpdateWindow(window_);
    SetFocus(lastFocus_);
}

// F1 in the window or any of its controls: the message boxes and dialogs have their own loops.
bool Win32MainWindow::isHelpKey(const MSG& message) const {
    return window_ != nullptr && message.message == WM_KEYDOWN && message.wParam == VK_F1 &&
           (message.hwnd == window_ || IsChild(window_, message.hwnd));
}

int Win32MainWindow::runMessageLoop() {
    MSG message{};
    for (;;) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            return static_cast<int>(message.wParam);
        }
        if (got == -1) {
            return 1;
        }
        if (isHelpKey(message)) {
            // As a click on "Hilfe": through the window procedure, which shows what fails.
            HWND help = control(kHelpLabel);
            SendMessageW(window_, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(help), kLabelClicked),
                         reinterpret_cast<LPARAM>(help));
            continue;
        }
        // The dialog manager moves the focus with Tab and Shift+Tab among the Tab stops, in the
        // order of the children, passing over a disabled one.
        if (window_ != nullptr && IsDialogMessageW(window_, &message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// The boxes hold Unicode; bytes that are no UTF-8 travel through them escaped (field_text.h),
// so that the run sees the same bytes with a window as without one.
std::wstring Win32MainWindow::shownText(const std::string& bytes) {
    return widen(toFieldText(bytes));
}

std::string Win32MainWindow::text(Field field) const {
    return fromFieldText(narrow(windowText(box(field))));
}

void Win32MainWindow::setText(Field field, const std::string& text) {
    if (field == Field::Status) {
        setStatus(text);
        return;
    }
    SetWindowTextW(box(field), shownText(text).c_str());
}

void Win32MainWindow::setStatus(const std::string& text) {
    // The run sets the same status once per chunk of the source it reads: an unchanged status
    // must cost nothing, not a conversion and a redraw each time. A status the user typed over
    // is shown again.
    if (text == statusToolTip_ && this->text(Field::Status) == text) {
        return;
    }
    SetWindowTextW(box(Field::Status), shownText(text).c_str());
    // The tool-tip shows a status that is longer than the field in full.
    toolTips_->change(box(Field::Status), toFieldText(text));
    statusToolTip_ = text;
}

int Win32MainWindow::confirmation() const {
    return SendMessageW(control("Check1"), BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
}

void Win32MainWindow::setConfirmation(int value) {
    SendMessageW(control("Check1"), BM_SETCHECK, value != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
}

void Win32MainWindow::setCaption(const std::string& caption) {
    SetWindowTextW(window_, widen(caption).c_str());
}

// Both paint at once through the window procedures (RDW_UPDATENOW) and take nothing from the
// message queue: no click or key can slip in while a run repaints.
void Win32MainWindow::repaint(Field field) {
    RedrawWindow(box(field), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
}

void Win32MainWindow::repaintWindow() {
    RedrawWindow(window_, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// The run sets and resets the hourglass once each; the window keeps it a state, so that a reset
// without a set changes nothing.
void Win32MainWindow::setBusyCursor(bool busy) {
    if (busy == busy_) {
        return;
    }
    busy_ = busy;
    // At once: no WM_SETCURSOR reaches the window while the run holds the thread.
    SetCursor(LoadCursorW(nullptr, busy ? IDC_WAIT : IDC_ARROW));
}

void Win32MainWindow::focusWindow() {
    if (IsIconic(window_)) {
        ShowWindow(window_, SW_RESTORE);
    }
    SetForegroundWindow(window_);
    BringWindowToTop(window_);
}

LRESULT CALLBACK Win32MainWindow::windowProcedure(HWND window, UINT message, WPARAM wParam,
                                                  LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* created = reinterpret_cast<CREATESTRUCTW*>(lParam);
        auto* self = static_cast<Win32MainWindow*>(created->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Win32MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    // No exception may unwind through the system's frames that called this procedure. The
    // commands report their own failures; what still arrives here (memory that ran out among
    // them) is shown, and the window goes on.
    LRESULT result = 0;
    handleShowingFailures(self->platform_.dialogs,
                          [&] { result = self->handleMessage(message, wParam, lParam); });
    return result;
}

LRESULT Win32MainWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            // BN_CLICKED of the buttons and check box, the labels' own click (the same code);
            // the text boxes' notifications carry other codes, and nothing reacts to typing.
            if (HIWORD(wParam) == BN_CLICKED && lParam != 0) {
                onCommand(LOWORD(wParam));
            }
            return 0;
        case WM_TIMER:
            if (wParam == kTimerId) {
                tick();
            }
            return 0;
        case WM_LBUTTONDBLCLK:
            onDoubleClick(lParam);
            return 0;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
            return colourOf(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam),
                            DefWindowProcW(window_, message, wParam, lParam));
        case WM_SETCURSOR:
            if (busy_) {
                SetCursor(LoadCursorW(nullptr, IDC_WAIT));
                return TRUE;
            }
            break;
        case WM_ACTIVATE:
            // As a dialog does: the focus leaves with the window and comes back where it was.
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                if (focus != nullptr && IsChild(window_, focus)) {
                    lastFocus_ = focus;
                }
            } else if (lastFocus_ != nullptr && HIWORD(wParam) == 0) {
                SetFocus(lastFocus_);
            }
            return 0;
        case WM_DPICHANGED: {
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            applyDpi(HIWORD(wParam));
            placeWindow(suggested->left, suggested->top);
            return 0;
        }
        case WM_CLOSE:
            // A close request (taskkill, the task manager, alt+F4) while a run or one of its
            // boxes is open is dropped, as the system drops a click on the title bar of a window
            // that a box disables: the run, its questions and its record complete, and the
            // window stays open until it is closed again.
            if (inRun()) {
                return 0;
            }
            onClose();
            return 0;
        case WM_QUERYENDSESSION:
            // Outside a run the program may end at once (DefWindowProc's TRUE), and
            // WM_ENDSESSION stores the settings.
            if (inRun()) {
                holdSessionEndForTheRun();
                return FALSE;
            }
            break;
        case WM_ENDSESSION:
            // Windows ends the session (logoff, shutdown) without closing the window: the
            // settings are stored as on closing. Nobody could answer a box now. During a run
            // the session ends all the same when the user chose to end it anyway: the run is
            // asked to stop, but the program may be ended before it has cleaned up.
            if (wParam != FALSE) {
                if (inRun()) {
                    noteSessionEnd();
                }
                if (!startingUp_) {
                    storeSettingsQuietly();
                }
            }
            return 0;
        case kEndRunBoxes:
            if (inRun() && sessionEnding_) {
                endOpenBoxes();
            }
            return 0;
        case WM_NCDESTROY: {
            // The last message: from now on the object knows no window, and the window no
            // object.
            HWND closing = window_;
            window_ = nullptr;
            SetWindowLongPtrW(closing, GWLP_USERDATA, 0);
            return DefWindowProcW(closing, message, wParam, lParam);
        }
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void Win32MainWindow::onCommand(int id) {
    // The window takes no input while a run is in progress, but the run lets the messages
    // that other programs send through (to hear of the end of the session), and a run's box
    // dispatches what is posted: a command among them waits for no run and starts none.
    if (inRun()) {
        return;
    }
    // A control's id is its row of the table (win32_layout.h), and the row names its command.
    const int row = id - kFirstControlId;
    if (row < 0 || row >= static_cast<int>(controls_.size())) {
        return;
    }
    carryOut(specOfRow(static_cast<std::size_t>(row)).command, *this, session_, platform_,
             [this] { execute(); });
}

void Win32MainWindow::execute() {
    {
        const RaisedFlag running(running_);
        runProcedure(*this, session_, platform_);
    }
    if (sessionEnding_) {
        endWithTheSession();
    }
}

// The first WM_QUERYENDSESSION of the run asks the run to stop and tells the user why the
// program holds the session's end a moment.
void Win32MainWindow::holdSessionEndForTheRun() {
    if (!shutdownBlocked_) {
        shutdownBlocked_ =
            ShutdownBlockReasonCreate(
                window_, startingUp_ ? kReasonInCommandLineMode : kReasonInWindowMode) != FALSE;
    }
    noteSessionEnd();
}

void Win32MainWindow::noteSessionEnd() {
    sessionEnding_ = true;
    platform_.interruption.request();
    // A box of the run that is open now (the request came through its message loop) ends at
    // once; one that is still on its way ends when its loop dispatches the posted reminder.
    endOpenBoxes();
    PostMessageW(window_, kEndRunBoxes, 0, 0);
}

// The run shows only message boxes, dialogs of this thread; it asks nothing of a box that an
// interruption ended.
void Win32MainWindow::endOpenBoxes() {
    EnumThreadWindows(GetCurrentThreadId(), endIfMessageBox, 0);
}

// After a run that the end of the session stopped: the settings are stored without a box, and
// the program ends.
void Win32MainWindow::endWithTheSession() {
    storeSettingsQuietly();
    KillTimer(window_, kTimerId);
    if (shutdownBlocked_) {
        ShutdownBlockReasonDestroy(window_);
        shutdownBlocked_ = false;
    }
    DestroyWindow(window_);
    PostQuitMessage(0);
}

// Only a double-click on the window itself is answered, not one on any of its controls: the
// plain labels let the mouse through to the window, so the place is asked.
void Win32MainWindow::onDoubleClick(LPARAM at) {
    const POINT point{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
    if (ChildWindowFromPointEx(window_, point, CWP_SKIPINVISIBLE) == window_) {
        answerDoubleClick(platform_);
    }
}

LRESULT Win32MainWindow::colourOf(HDC dc, HWND control, LRESULT standard) {
    const int row = GetDlgCtrlID(control) - kFirstControlId;
    if (row < 0 || row >= static_cast<int>(controls_.size()) || controls_[row] != control) {
        return standard;
    }
    const ControlSpec& spec = specOfRow(static_cast<std::size_t>(row));
    if (spec.kind == ControlKind::GreyTextBox) {
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    if (spec.font == ControlFont::Credit) {
        SetTextColor(dc, RGB(kCreditRed, kCreditGreen, kCreditBlue));
    }
    return standard;
}

// Nobody could answer a box: a failure goes to standard error, which a batch file can have
// redirected.
void Win32MainWindow::storeSettingsQuietly() {
    storeSettingsUnattended(*this, session_, platform_, std::cerr);
}

// Closing always closes: settings that cannot be written are lost, and the user is told. During
// a run, closing waits for the run (handleMessage).
void Win32MainWindow::onClose() {
    storeSettingsAtClose(*this, session_, platform_);
    KillTimer(window_, kTimerId);
    DestroyWindow(window_);
    PostQuitMessage(0);
}

}  // namespace trelvo
