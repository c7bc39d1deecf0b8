#include <gtest/gtest.h>

#include "platform/testkit/engine_test.hpp"
#include "util/quantity_util.hpp"

using kvo::zeph::QuantityUtil;

namespace {

TEST(QuantityUtilTest, ScaledQuantitiesRoundToSignificantDigitsThenToEven) {
    EXPECT_EQ(QuantityUtil::GetScaledQuantity(100, 2, 5, 3, 2), 150);     // 151.57
    EXPECT_EQ(QuantityUtil::GetScaledQuantity(150, 1.5f, 1, 4, 2), 760);  // 759.375
    EXPECT_EQ(QuantityUtil::GetScaledQuantity(100, 1.5f, 1, 0), 100);
    const std::pair<float, float> table[] = {{151.57f, 150}, {12.5f, 12}, {125, 120}, {135, 140}, {0, 0}};
    for (const auto& [quantity, rounded] : table) {
        EXPECT_FLOAT_EQ(QuantityUtil::RoundQuantityToSignificantDigits(quantity, 2), rounded) << quantity;
    }
    EXPECT_NEAR(QuantityUtil::RoundQuantityToSignificantDigits(0.0347f, 2), 0.035f, 1e-7f);
}

TEST(QuantityUtilTest, ScaledValueClosesTheGap) {
    EXPECT_FLOAT_EQ(QuantityUtil::GetScaledValue(1, 0, 0.3f, 0), 1.0f);
    EXPECT_FLOAT_EQ(QuantityUtil::GetScaledValue(1, 0, 0.5f, 2), 0.25f);
}

class QuantityUtilFormatTest : public platform::testkit::EngineTest {};

TEST_F(QuantityUtilFormatTest, LongFormHasGroupSeparators) {
    EXPECT_EQ(QuantityUtil::FormatQuantityLongForm(1234567), "1,234,567");
    EXPECT_EQ(QuantityUtil::FormatQuantityLongForm(-8766), "-8,766");
    EXPECT_EQ(QuantityUtil::FormatQuantityLongForm(0), "0");
}

}  // namespace
