// The executable's own fegetround and fesetround (app/linux/rounding_mode.cpp), which this test
// program links in place of the mathematics library's.
#include <gtest/gtest.h>

#include <cfenv>
#include <string>

namespace {

struct ModeCase {
    const char* name;
    int mode;
    double third;          // 1 / 3 rounded in that mode
    double negativeThird;  // -1 / 3 rounded in that mode
};

class RoundingMode : public ::testing::TestWithParam<ModeCase> {
  protected:
    ~RoundingMode() override { std::fesetround(FE_TONEAREST); }
};

// The nearest doubles on either side of one third: 0x3FD5555555555555 lies below it.
constexpr double kThirdBelow = 0x1.5555555555555p-2;
constexpr double kThirdAbove = 0x1.5555555555556p-2;

TEST_P(RoundingMode, IsReadBackAndRulesTheArithmetic) {
    ASSERT_EQ(std::fesetround(GetParam().mode), 0);
    EXPECT_EQ(std::fegetround(), GetParam().mode);
    volatile double one = 1;
    volatile double three = 3;
    EXPECT_EQ(one / three, GetParam().third);
    EXPECT_EQ(-one / three, GetParam().negativeThird);
}

INSTANTIATE_TEST_SUITE_P(
    EveryMode, RoundingMode,
    ::testing::Values(ModeCase{"ToNearest", FE_TONEAREST, kThirdBelow, -kThirdBelow},
                      ModeCase{"Downward", FE_DOWNWARD, kThirdBelow, -kThirdAbove},
                      ModeCase{"Upward", FE_UPWARD, kThirdAbove, -kThirdBelow},
                      ModeCase{"TowardZero", FE_TOWARDZERO, kThirdBelow, -kThirdBelow}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RoundingModeRefusal, AnUnknownModeIsRefusedAndChangesNothing) {
    ASSERT_EQ(std::fesetround(FE_UPWARD), 0);
    EXPECT_NE(std::fesetround(FE_UPWARD | 0x10000), 0);
    EXPECT_EQ(std::fegetround(), FE_UPWARD);
    std::fesetround(FE_TONEAREST);
}

}  // namespace
