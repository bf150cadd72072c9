#pragma once

// Answers the message boxes of a process, as a user would: a thread looks for the process's
// dialog windows, reads their title, text and buttons, and presses the button that the test
// chose. Header only: the service tests and the end-to-end tests both use it.

#include <windows.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace trelvo::testing {

struct SeenDialog {
    std::wstring title;
    std::wstring text;
    // The ids of the visible buttons (IDOK, IDYES, IDNO, ...) with their captions.
    std::vector<std::pair<int, std::wstring>> buttons;
    bool hasIcon = false;

    bool hasButton(int id) const {
        for (const auto& button : buttons) {
            if (button.first == id) {
                return true;
            }
        }
        return false;
    }
    std::wstring caption(int id) const {
        for (const auto& button : buttons) {
            if (button.first == id) {
                return button.second;
            }
        }
        return {};
    }
};

// The id of the button to press for a dialog.
using DialogAnswer = std::function<int(const SeenDialog&)>;

inline int pressOkOrNo(const SeenDialog& dialog) {
    return dialog.hasButton(IDNO) ? IDNO : IDOK;
}

class DialogWatcher {
  public:
    // The text static of a message box, and its icon.
    static constexpr int kTextId = 0xFFFF;
    static constexpr int kIconId = 0x0440;

    DialogWatcher(DWORD processId, DialogAnswer answer)
        : processId_(processId), answer_(std::move(answer)), thread_([this] { watch(); }) {}
    ~DialogWatcher() {
        stop_ = true;
        thread_.join();
    }
    DialogWatcher(const DialogWatcher&) = delete;
    DialogWatcher& operator=(const DialogWatcher&) = delete;

    std::vector<SeenDialog> seen() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return seen_;
    }

  private:
    static std::wstring windowText(HWND window) {
        wchar_t text[4096];
        const int length = static_cast<int>(
            SendMessageW(window, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(text)));
        return std::wstring(text, length > 0 ? static_cast<std::size_t>(length) : 0);
    }

    static SeenDialog read(HWND dialog) {
        SeenDialog seen;
        seen.title = windowText(dialog);
        if (const HWND text = GetDlgItem(dialog, kTextId)) {
            seen.text = windowText(text);
        }
        if (const HWND icon = GetDlgItem(dialog, kIconId)) {
            seen.hasIcon = IsWindowVisible(icon) && SendMessageW(icon, STM_GETICON, 0, 0) != 0;
        }
        for (const int id : {IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO}) {
            const HWND button = GetDlgItem(dialog, id);
            if (button != nullptr && IsWindowVisible(button)) {
                seen.buttons.emplace_back(id, windowText(button));
            }
        }
        return seen;
    }

    struct Search {
        DWORD processId;
        HWND found = nullptr;
    };

    static BOOL CALLBACK visit(HWND window, LPARAM context) {
        auto* search = reinterpret_cast<Search*>(context);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        wchar_t className[64] = {};
        GetClassNameW(window, className, 64);
        if (owner == search->processId && std::wstring(className) == L"#32770" &&
            IsWindowVisible(window)) {
            search->found = window;
            return FALSE;
        }
        return TRUE;
    }

    HWND findDialog() const {
        Search search{processId_};
        EnumWindows(visit, reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    void watch() {
        while (!stop_) {
            const HWND dialog = findDialog();
            if (dialog == nullptr) {
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
                continue;
            }
            // The box may just be coming up, its buttons made one after the other: it is complete
            // once it is visible and two looks in a row see the same text and buttons. It is
            // recorded at once and its record completed as it comes up, so that a box which
            // something else closes meanwhile is still counted.
            SeenDialog seen = read(dialog);
            std::size_t record = 0;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                record = seen_.size();
                seen_.push_back(seen);
            }
            for (int look = 0; look < 50 && IsWindow(dialog); ++look) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                const SeenDialog now = read(dialog);
                const bool complete = IsWindowVisible(dialog) && !now.buttons.empty() &&
                                      now.text == seen.text && now.buttons == seen.buttons;
                if (!now.buttons.empty()) {
                    seen = now;
                }
                if (complete) {
                    break;
                }
            }
            {
                std::lock_guard<std::mutex> lock(mutex_);
                seen_[record] = seen;
            }
            const int button = answer_(seen);
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
            // One answer per box: wait until it has gone.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!stop_ && IsWindow(dialog) && IsWindowVisible(dialog) &&
                   std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
    }

    DWORD processId_;
    DialogAnswer answer_;
    mutable std::mutex mutex_;
    std::vector<SeenDialog> seen_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace trelvo::testing
