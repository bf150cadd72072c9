/*
 * Checks windowStationIsVisible by moving the test process to a new window station for a moment.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/windows/window_station.h"

namespace trelvo {
namespace {

TEST(WindowStation, TheInteractiveOneIsVisibleAndANewOneIsNot) {
    EXPECT_TRUE(windowStationIsVisible()) << "the tests run in the user's own session";
    const HWINSTA own = GetProcessWindowStation();
    const HWINSTA unseen =
        CreateWindowStationW(L"trelvo-services-test", 0, WINSTA_ALL_ACCESS, nullptr);
    ASSERT_NE(unseen, nullptr) << GetLastError();
    ASSERT_TRUE(SetProcessWindowStation(unseen));
    const bool visibleThere = windowStationIsVisible();
    // Switched back before closing, since a process cannot close the station it is assigned to;
    // the result is checked afterwards.
    SetProcessWindowStation(own);
    CloseWindowStation(unseen);
    EXPECT_FALSE(visibleThere);
}

}  // namespace
}  // namespace trelvo
