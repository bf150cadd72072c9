#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/windows/windows_interruption.h"

namespace trelvo {
namespace {

using namespace std::chrono_literals;

class SessionEndThrottle : public ::testing::Test {
  protected:
    // Both callables read members declared further down, so they may run only once the whole
    // fixture is constructed.
    SessionEndInterruption interruption{[this] { return now; },
                                        [this] {
                                            ++deliveries;
                                            if (requestArrives) {
                                                interruption.request();
                                            }
                                        }};
    PollThrottle::Clock::time_point now{std::chrono::seconds(100)};
    int deliveries = 0;
    bool requestArrives = false;
};

// Without beginRun() a look only reads the note, so the delivery count stays at zero.
TEST_F(SessionEndThrottle, OutsideARunTheMessageLoopDeliversAndNothingIsAsked) {
    EXPECT_FALSE(interruption.requested());
    EXPECT_EQ(deliveries, 0);
    interruption.request();
    EXPECT_TRUE(interruption.requested());
}

TEST_F(SessionEndThrottle, DuringARunSentMessagesAreDeliveredAtMostEveryTenMilliseconds) {
    interruption.beginRun();
    EXPECT_FALSE(interruption.requested());
    EXPECT_EQ(deliveries, 1);
    now += 9ms;
    EXPECT_FALSE(interruption.requested()) << "between two looks the note is only read";
    EXPECT_EQ(deliveries, 1);
    now += 1ms;
    // The request is made inside the delivery, so the same call must read the note after
    // delivering, not before.
    requestArrives = true;
    EXPECT_TRUE(interruption.requested()) << "the window procedure noted the end of the session";
    EXPECT_EQ(deliveries, 2);
    // A full interval has passed again, so only the noted request can hold back a third delivery.
    now += 10ms;
    EXPECT_TRUE(interruption.requested());
    EXPECT_EQ(deliveries, 2) << "once noted, nothing more is delivered";
    interruption.endRun();
    EXPECT_TRUE(interruption.requested()) << "the note outlasts the run";
}

// A window of this thread, which notes the request when another program sends it the message
// that the test chose, and counts the posted messages it is given.
class NotingWindow {
  public:
    static constexpr UINT kRequest = WM_APP + 7;
    static constexpr UINT kPosted = WM_APP + 8;

    explicit NotingWindow(Interruption& interruption) : interruption_(interruption) {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"trelvo.test.NotingWindow";
        RegisterClassW(&windowClass);
        window_ = CreateWindowExW(0, windowClass.lpszClassName, L"", WS_OVERLAPPED, 0, 0, 10, 10,
                                  nullptr, nullptr, windowClass.hInstance, nullptr);
        // Set only after creation: messages sent during CreateWindowExW find a null pointer and go
        // to DefWindowProcW.
        SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~NotingWindow() { DestroyWindow(window_); }
    NotingWindow(const NotingWindow&) = delete;
    NotingWindow& operator=(const NotingWindow&) = delete;

    HWND handle() const { return window_; }
    int postedHandled = 0;

  private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<NotingWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self != nullptr && message == kRequest) {
            self->interruption_.request();
            // Differs from the 0 that DefWindowProcW gives for an unknown message, so the sender
            // can tell who answered.
            return 42;
        }
        if (self != nullptr && message == kPosted) {
            ++self->postedHandled;
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    Interruption& interruption_;
    HWND window_ = nullptr;
};

TEST(SessionEndInterruption, DeliversWhatOtherThreadsSendAndLeavesThePostedMessagesQueued) {
    SessionEndInterruption interruption;
    NotingWindow window(interruption);
    ASSERT_NE(window.handle(), nullptr);
    // Both are posted before the run begins, so they wait in the queue during every look.
    PostMessageW(window.handle(), NotingWindow::kPosted, 0, 0);
    PostMessageW(window.handle(), WM_KEYDOWN, VK_ESCAPE, 0);

    interruption.beginRun();
    std::atomic<LRESULT> answer{0};
    std::thread sender([&] {
        DWORD_PTR result = 0;
        // Blocks until this window's thread takes the message, which happens inside requested().
        // Its own timeout lets the thread end even if that never happens, so the join below
        // returns.
        if (SendMessageTimeoutW(window.handle(), NotingWindow::kRequest, 0, 0, SMTO_NORMAL, 60000,
                                &result)) {
            answer = static_cast<LRESULT>(result);
        }
    });
    // As a run polls between the steps of its scan; the limit only guards against a hang.
    const ULONGLONG limit = GetTickCount64() + 60000;
    while (!interruption.requested() && GetTickCount64() < limit) {
    }
    sender.join();
    interruption.endRun();

    // The run is over here, so this reads the note that the window procedure left.
    EXPECT_TRUE(interruption.requested());
    EXPECT_EQ(answer.load(), 42) << "the window procedure answered the sent message";
    EXPECT_EQ(window.postedHandled, 0) << "nothing posted was dispatched";
    MSG message;
    // The filter picks one kind of message, and PeekMessageW hands a posted message back without
    // dispatching it, so postedHandled is not touched.
    EXPECT_TRUE(PeekMessageW(&message, window.handle(), NotingWindow::kPosted,
                             NotingWindow::kPosted, PM_REMOVE));
    EXPECT_TRUE(PeekMessageW(&message, window.handle(), WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE))
        << "the key waits in the queue";
}

}  // namespace
}  // namespace trelvo
