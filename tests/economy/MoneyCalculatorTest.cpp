/*
 * Pins down three pure functions and tables with fixed values: the short money text, the unit
 * suffixes it draws on and the upgrade cost by level.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "economy/MoneyCalculator.h"

namespace zr::test {
namespace {

// The unit comes from the base-1000 logarithm before any rounding, so 999950 stays in K and rounds
// up to 1000.0K instead of turning into 1.0M. Amounts without a unit lose their fraction, while
// those with one are rounded to one decimal. Negative, NaN and infinite input all give 0.
TEST(MoneyCalculator, FormatsAmountsAsShownToThePlayer) {
    struct Case {
        float value;
        const char* shown;
    };
    const Case cases[] = {
        {-5.0f, "0"},
        {0.0f, "0"},
        {0.5f, "0"},
        {1.0f, "1"},
        {999.0f, "999"},
        {999.5f, "999"},
        {999.9997f, "999"},
        {999.9998f, "0K"},  // the logarithm rounds up to 1 in single precision
        {1000.0f, "1.0K"},
        {1049.0f, "1.0K"},
        {1050.0f, "1.1K"},  // 1.04999995 reduced to 7 digits is 1.050000, then half up
        {1250.0f, "1.3K"},
        {1500.0f, "1.5K"},
        {9999.0f, "10.0K"},
        {999949.0f, "999.9K"},
        {999950.0f, "1000.0K"},
        {999999.0f, "1000.0K"},
        {1000000.0f, "1.0M"},
        {1500000.0f, "1.5M"},
        {2500000000.0f, "2.5B"},
        {2147483647.0f, "2.1B"},
        {1e12f, "1.0T"},
        {1e15f, "1.0AA"},
        {1e36f, "1.0BA"},
        {std::numeric_limits<float>::max(), "340.3BA"},
        {std::nanf(""), "0"},
        {std::numeric_limits<float>::infinity(), "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MoneyCalculator::NumberToStringFormatter(c.value), c.shown) << c.value;
    }
}

// The index is the power of 1000: 4 is 1e12, and the double letters start at 5 with 1e15. Seven
// suffixes per first letter put BA at 12 and CA at 19.
TEST(MoneyCalculator, UnitTableRunsAToGPerFirstLetter) {
    ASSERT_EQ(MoneyCalculator::units.size(), 26u);
    EXPECT_EQ(MoneyCalculator::units.at(0), "");
    EXPECT_EQ(MoneyCalculator::units.at(4), "T");
    EXPECT_EQ(MoneyCalculator::units.at(11), "AG");
    EXPECT_EQ(MoneyCalculator::units.at(12), "BA");
    EXPECT_EQ(MoneyCalculator::units.at(19), "CA");
    EXPECT_EQ(MoneyCalculator::units.at(25), "CG");
}

// The table fits a first term of about 39.34 that grows by 1.07 a level, summed and then rounded
// up: level 2 gives 39.34 x 2.07 = 81.4, hence 82. Level 0 is the empty sum.
TEST(MoneyCalculator, UpgradeCostIsAGeometricSeries) {
    const std::pair<float, int> cases[] = {{0, 0},     {1, 40},     {2, 82},
                                           {3, 127},   {5, 227},    {10, 544},
                                           {20, 1613}, {50, 15995}, {100, 487135}};
    for (const auto& [level, cost] : cases) {
        EXPECT_EQ(MoneyCalculator::UpgradeCostCalculator(level), cost) << level;
    }
}

}  // namespace
}  // namespace zr::test
