#include "ui/commands/failure_box.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "tests/support/scripted_dialogs.h"

namespace trelvo {
namespace {

using testing::ExpectedBox;
using testing::ScriptedDialogs;

struct EscapeCase {
    const char* name;
    std::function<void()> handler;
    std::string shown;
};

// A failure that a window's handler did not report reaches the user in a box, in German, and
// goes no further: the toolkit's event loop, or the system that called the window procedure,
// never sees it.
class EscapedFromAHandler : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapedFromAHandler, IsShownInABoxAndGoesNoFurther) {
    ScriptedDialogs dialogs;
    dialogs.expect({GetParam().shown, "Fehler", Icon::Critical, Buttons::Ok, Answer::Ok});
    handleShowingFailures(dialogs, GetParam().handler);
    dialogs.verify();
}

INSTANTIATE_TEST_SUITE_P(
    Window, EscapedFromAHandler,
    ::testing::Values(
        EscapeCase{"MemoryRanOut", [] { throw std::bad_alloc(); },
                   "Nicht genug Arbeitsspeicher: Der Befehl konnte nicht zu Ende geführt werden."},
        EscapeCase{"UnexpectedException", [] { throw std::runtime_error("kaputt"); },
                   "Unerwarteter Fehler: kaputt"},
        EscapeCase{"SomethingThatIsNoException", [] { throw 7; }, "Unerwarteter Fehler: "}),
    [](const auto& info) { return info.param.name; });

// Without memory even for the box, the failure is written to standard error instead, and still
// goes no further.
TEST(EscapedFromAHandler, WhoseBoxFailsToo) {
    class NoMemoryForBoxes : public Dialogs {
      public:
        Answer message(const std::string&, const std::string&, Icon, Buttons) override {
            ++tried;
            throw std::bad_alloc();
        }
        int tried = 0;
    } dialogs;
    ::testing::internal::CaptureStderr();
    handleShowingFailures(dialogs, [] { throw std::bad_alloc(); });
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(dialogs.tried, 1);
    EXPECT_NE(said.find("Nicht genug Arbeitsspeicher"), std::string::npos) << said;
}

TEST(EscapedFromAHandler, NothingIsShownWhenTheHandlerSucceeds) {
    ScriptedDialogs dialogs;
    int ran = 0;
    handleShowingFailures(dialogs, [&] { ++ran; });
    EXPECT_EQ(ran, 1);
    dialogs.verify();
}

}  // namespace
}  // namespace trelvo
