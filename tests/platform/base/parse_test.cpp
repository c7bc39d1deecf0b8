#include "platform/base/parse.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace platform::base {
namespace {

TEST(ParseInteger, AcceptsSignsAndSurroundingWhiteSpace) {
    EXPECT_EQ(parseInt32("42"), 42);
    EXPECT_EQ(parseInt32(" 42 "), 42);
    EXPECT_EQ(parseInt32("\t-0\n"), 0);
    EXPECT_EQ(parseInt32("+7"), 7);
    EXPECT_EQ(parseInt32("007"), 7);
    EXPECT_EQ(parseInt32("-2147483648"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(parseInt32("2147483647"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(parseInt64("-9223372036854775808"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(parseInt64("9223372036854775807"), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(parseUInt32("4294967295"), std::numeric_limits<uint32_t>::max());
    EXPECT_EQ(parseUInt32("-0"), 0u);
    EXPECT_EQ(parseUInt64("18446744073709551615"), std::numeric_limits<uint64_t>::max());
}

TEST(ParseInteger, TellsFormatErrorsFromOverflow) {
    for (const char* text :
         {"", " ", "4 2", "42x", "x42", "0x10", "1.0", "+", "-", "--1", "+-1", "1e3", "1,000"}) {
        ParseError why = ParseError::None;
        EXPECT_FALSE(parseInt32(text, &why).has_value()) << text;
        EXPECT_EQ(why, ParseError::Format) << text;
        EXPECT_FALSE(parseUInt64(text).has_value()) << text;
    }
    auto overflowInt32 = [](const char* t) {
        ParseError why{};
        return !parseInt32(t, &why) && why == ParseError::Overflow;
    };
    EXPECT_TRUE(overflowInt32("2147483648"));
    EXPECT_TRUE(overflowInt32("-2147483649"));
    EXPECT_TRUE(overflowInt32("99999999999999999999999"));
    ParseError why{};
    EXPECT_FALSE(parseInt64("9223372036854775808", &why));
    EXPECT_EQ(why, ParseError::Overflow);
    EXPECT_FALSE(parseUInt32("4294967296", &why));
    EXPECT_EQ(why, ParseError::Overflow);
    EXPECT_FALSE(parseUInt32("-1", &why));
    EXPECT_EQ(why, ParseError::Overflow);
    EXPECT_FALSE(parseUInt64("18446744073709551616", &why));
    EXPECT_EQ(why, ParseError::Overflow);
    EXPECT_TRUE(parseInt32("5", &why));
    EXPECT_EQ(why, ParseError::None);
}

TEST(ParseInteger, Hexadecimal) {
    EXPECT_EQ(parseHexUInt64("ff"), 255u);
    EXPECT_EQ(parseHexUInt64(" 0A "), 10u);
    EXPECT_EQ(parseHexUInt64("ffffffffffffffff"), std::numeric_limits<uint64_t>::max());
    for (const char* text : {"", "0x10", "g", "-1", "+1", "f f"}) EXPECT_FALSE(parseHexUInt64(text)) << text;
    ParseError why{};
    EXPECT_FALSE(parseHexUInt64("10000000000000000", &why));
    EXPECT_EQ(why, ParseError::Overflow);
}

TEST(ParseFloating, AcceptsInvariantNumbers) {
    EXPECT_EQ(parseDouble("0.25"), 0.25);
    EXPECT_EQ(parseDouble(" -1.5e3 "), -1500.0);
    EXPECT_EQ(parseDouble(".5"), 0.5);
    EXPECT_EQ(parseDouble("5."), 5.0);
    EXPECT_EQ(parseDouble("+1E-5"), 1e-5);
    EXPECT_EQ(parseDouble("0.1"), 0.1);
    EXPECT_EQ(parseFloat("0.1"), 0.1f);
    EXPECT_EQ(parseDouble("-Infinity"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(parseDouble("infinity"), std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(*parseDouble("NaN")));
    EXPECT_TRUE(std::signbit(*parseDouble("-0")));
    // Too small for the type: zero.
    EXPECT_EQ(parseDouble("1e-400"), 0.0);
    EXPECT_EQ(parseFloat("1e-50"), 0.0f);
    EXPECT_EQ(parseDouble("4.9e-324"), std::numeric_limits<double>::denorm_min());
}

TEST(ParseFloating, RejectsGarbageAndOverflow) {
    for (const char* text :
         {"", " ", "1.2.3", "1e", "e5", "1,000", "0x1p3", "inf", "1.5f", "- 1", ".", "-NaN", "1e+", "1 2"}) {
        ParseError why{};
        EXPECT_FALSE(parseDouble(text, &why).has_value()) << text;
        EXPECT_EQ(why, ParseError::Format) << text;
    }
    ParseError why{};
    EXPECT_FALSE(parseDouble("1e400", &why));
    EXPECT_EQ(why, ParseError::Overflow);
    EXPECT_FALSE(parseDouble("-1e400", &why));
    EXPECT_EQ(why, ParseError::Overflow);
    EXPECT_FALSE(parseFloat("3.5e38", &why));
    EXPECT_EQ(why, ParseError::Overflow);
}

TEST(ParseBool, TrueAndFalseInAnyCase) {
    EXPECT_EQ(parseBool("true"), true);
    EXPECT_EQ(parseBool("FALSE"), false);
    EXPECT_EQ(parseBool(" True "), true);
    for (const char* text : {"", "yes", "1", "0", "truex", "t", "fals"})
        EXPECT_FALSE(parseBool(text)) << text;
}

enum class Ability : uint8_t { None = 0, Magnet = 1, Shield = 2 };
constexpr EnumName<Ability> AbilityNames[] = {
    {"NONE", Ability::None}, {"MAGNET", Ability::Magnet}, {"SHIELD", Ability::Shield}};

enum class Signed : int16_t { Low = -1, High = 1 };
constexpr EnumName<Signed> SignedNames[] = {{"Low", Signed::Low}, {"High", Signed::High}};

TEST(ParseEnum, NamesExactlyOrIgnoringCase) {
    EXPECT_EQ(parseEnumName("MAGNET", AbilityNames), Ability::Magnet);
    EXPECT_FALSE(parseEnumName("magnet", AbilityNames));
    EXPECT_EQ(parseEnumName("magnet", AbilityNames, true), Ability::Magnet);
    EXPECT_FALSE(parseEnumName(" MAGNET", AbilityNames));
    EXPECT_FALSE(parseEnumName("1", AbilityNames));
    EXPECT_FALSE(parseEnumName("", AbilityNames));
    EXPECT_EQ(enumName(Ability::Shield, AbilityNames), "SHIELD");
    EXPECT_EQ(enumName(Ability(7), AbilityNames), "");
}

TEST(ParseEnum, NamesOrNumbers) {
    EXPECT_EQ(parseEnum(" SHIELD ", AbilityNames), Ability::Shield);
    EXPECT_EQ(parseEnum("2", AbilityNames), Ability::Shield);
    EXPECT_EQ(parseEnum("42", AbilityNames), Ability(42));  // numbers need not name a member
    EXPECT_FALSE(parseEnum("256", AbilityNames));
    EXPECT_FALSE(parseEnum("-1", AbilityNames));
    EXPECT_FALSE(parseEnum("2x", AbilityNames));
    EXPECT_FALSE(parseEnum("Shield", AbilityNames));
    EXPECT_EQ(parseEnum("shield", AbilityNames, true), Ability::Shield);
    EXPECT_EQ(parseEnum("-1", SignedNames), Signed::Low);
    EXPECT_FALSE(parseEnum("40000", SignedNames));
}

}  // namespace
}  // namespace platform::base
