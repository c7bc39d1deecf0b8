/*
 * Fixes the arithmetic and text formats of quantities and prices. Growth and rounding are tested
 * first as plain numbers, then the long, short, percentage, multiplier and additive forms as exact
 * strings. Ties round to even throughout, which decides several of the expected values.
 */
#include <gtest/gtest.h>

#include "platform/testkit/engine_test.hpp"
#include "util/currency_util.hpp"
#include "util/quantity_util.hpp"

using kvo::zeph::QuantityUtil;

namespace {

TEST(QuantityUtilTest, ScaledQuantitiesRoundToSignificantDigitsThenToEven) {
    // The base doubles every 5 levels, so level 3 gives 100 * 2^(3/5) = 151.57, cut to two
    // significant digits as 150. The next line is 150 * 1.5^4, and level 0 returns the base.
    EXPECT_EQ(QuantityUtil::GetScaledQuantity(100, 2, 5, 3, 2), 150);     // 151.57
    EXPECT_EQ(QuantityUtil::GetScaledQuantity(150, 1.5f, 1, 4, 2), 760);  // 759.375
    EXPECT_EQ(QuantityUtil::GetScaledQuantity(100, 1.5f, 1, 0), 100);
    // With two digits kept, 125 is 12.5 tens and goes to 12, while 135 is 13.5 tens and goes to
    // 14. Zero must stay zero.
    const std::pair<float, float> table[] = {{151.57f, 150}, {12.5f, 12}, {125, 120}, {135, 140}, {0, 0}};
    for (const auto& [quantity, rounded] : table) {
        EXPECT_FLOAT_EQ(QuantityUtil::RoundQuantityToSignificantDigits(quantity, 2), rounded) << quantity;
    }
    // Significant digits count from the first nonzero one, so small fractions keep their
    // precision.
    EXPECT_NEAR(QuantityUtil::RoundQuantityToSignificantDigits(0.0347f, 2), 0.035f, 1e-7f);
}

TEST(QuantityUtilTest, ScaledValueClosesTheGap) {
    EXPECT_FLOAT_EQ(QuantityUtil::GetScaledValue(1, 0, 0.3f, 0), 1.0f);
    // Each level halves what is left: 1, 0.5, 0.25. In the longer call below, the fourth value is
    // the interval and the level comes last.
    EXPECT_FLOAT_EQ(QuantityUtil::GetScaledValue(1, 0, 0.5f, 2), 0.25f);
    // Half the gap every two levels: four levels close three quarters.
    EXPECT_FLOAT_EQ(QuantityUtil::GetScaledValue(0, 1, 0.5f, 2, 4), 0.75f);
    EXPECT_FLOAT_EQ(QuantityUtil::GetRawScaledValue(3, 2, 3), 24.0f);
}

class QuantityUtilFormatTest : public platform::testkit::EngineTest {};

TEST_F(QuantityUtilFormatTest, LongFormHasGroupSeparators) {
    EXPECT_EQ(QuantityUtil::FormatQuantityLongForm(1234567), "1,234,567");
    EXPECT_EQ(QuantityUtil::FormatQuantityLongForm(-8766), "-8,766");
    EXPECT_EQ(QuantityUtil::FormatQuantityLongForm(0), "0");
}

// The suffix is chosen before rounding, so 999999 becomes 1000K rather than 1M. B is the largest
// suffix, a trailing zero decimal is dropped, and negative amounts are written out in full.
TEST_F(QuantityUtilFormatTest, ShortFormKeepsTheSuffixOfTheUnroundedDigitCount) {
    const std::pair<int64_t, const char*> table[] = {
        {0, "0"},
        {-1234, "-1234"},
        {7, "7"},
        {999, "999"},
        {1000, "1K"},
        {1250, "1.2K"},
        {1350, "1.4K"},
        {15500, "15.5K"},
        {999999, "1000K"},
        {1000000, "1M"},
        {1250000, "1.2M"},
        {2500000000, "2.5B"},
        {1234000000000, "1234B"},
    };
    for (const auto& [quantity, text] : table)
        EXPECT_EQ(QuantityUtil::FormatQuantityShortForm(quantity), text) << quantity;
    EXPECT_EQ(QuantityUtil::FormatQuantityShortForm(1234, 2), "1.23K");
}

TEST_F(QuantityUtilFormatTest, PercentMultiplierAdditiveAndPrice) {
    // The value is a factor, shown as its distance from 1: 1.125 is 12.5 percent, a tie that goes
    // to 12. No change still carries a plus sign.
    const std::pair<float, const char*> percents[] = {
        {1.25f, "+25%"}, {1.0f, "+0%"}, {0.9f, "-10%"}, {1.125f, "+12%"}, {2.0f, "+100%"}};
    for (const auto& [value, text] : percents)
        EXPECT_EQ(QuantityUtil::FormatValueAsPercentage(value), text) << value;
    EXPECT_EQ(QuantityUtil::FormatValueAsMultiplier(1.5f), "x1.5");
    EXPECT_EQ(QuantityUtil::FormatValueAsMultiplier(2.0f), "x2.0");
    EXPECT_EQ(QuantityUtil::FormatValueAsAdditive(12), "+12");
    EXPECT_EQ(kvo::zeph::CurrencyUtil::FormatPrice(platform::base::Decimal(499, 2)), "$4.99");
}

}  // namespace
