#include "platform/base/decimal.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <stdexcept>

namespace platform::base {

void PrintTo(const Decimal& d, std::ostream* os) {
    *os << d.toString();
}

namespace {

Decimal dec(const char* text) {
    auto d = Decimal::parse(text);
    if (!d) throw std::invalid_argument(std::string("test value does not parse: ") + text);
    return *d;
}

TEST(DecimalText, ParseAndPrintKeepTheScale) {
    struct Case {
        const char* text;
        const char* printed;
    };
    const Case cases[] = {
        {"4.99", "4.99"},
        {"4.990", "4.990"},
        {"-0.50", "-0.50"},
        {"0.00", "0.00"},
        {"-0", "0"},
        {"12", "12"},
        {" +1.5 ", "1.5"},
        {".25", "0.25"},
        {"5.", "5"},
        {"007.10", "7.10"},
        {"1e3", "1000"},
        {"1.5E-2", "0.015"},
        {"79228162514264337593543950335", "79228162514264337593543950335"},
        {"-79228162514264337593543950335", "-79228162514264337593543950335"},
        {"0.0000000000000000000000000001", "0.0000000000000000000000000001"},
        // Beyond the precision: rounded half to even.
        {"79228162514264337593543950335.4", "79228162514264337593543950335"},
        {"1.23456789012345678901234567890123", "1.2345678901234567890123456789"},
        {"0.00000000000000000000000000015", "0.0000000000000000000000000002"},
        {"0.00000000000000000000000000025", "0.0000000000000000000000000002"},
        {"0.000000000000000000000000000250001", "0.0000000000000000000000000003"},
        {"0.00000000000000000000000000005", "0.0000000000000000000000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto d = Decimal::parse(c.text);
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->toString(), c.printed);
    }
}

TEST(DecimalText, ParseRejectsBadTextAndOverflow) {
    for (const char* text : {"", " ", "abc", "1.2.3", "1e", "e5", "--1", "+-1", "1,000", "4.99x", "0x10", ".",
                             "1e99", "79228162514264337593543950336", "79228162514264337593543950335.5"}) {
        EXPECT_FALSE(Decimal::parse(text).has_value()) << text;
    }
}

TEST(DecimalArithmetic, ExactResultsAndHalfEvenRounding) {
    struct Case {
        const char* a;
        char op;
        const char* b;
        const char* expected;
    };
    const Case cases[] = {
        {"4.99", '+', "0.01", "5.00"},
        {"0.1", '+', "0.2", "0.3"},
        {"1.1", '-', "2.2", "-1.1"},
        {"5", '-', "5.00", "0.00"},
        {"4.99", '*', "3", "14.97"},
        {"1.5", '*', "1.5", "2.25"},
        {"-2", '*', "0.5", "-1.0"},
        {"79228162514264337593543950335", '*', "0.1", "7922816251426433759354395033.5"},
        {"0.000000000000001", '*', "0.00000000000015", "0.0000000000000000000000000002"},
        {"0.000000000000001", '*', "0.00000000000025", "0.0000000000000000000000000002"},
        {"79228162514264337593543950334", '+', "0.5", "79228162514264337593543950334"},
        {"79228162514264337593543950333", '+', "0.5", "79228162514264337593543950334"},
        {"1", '/', "3", "0.3333333333333333333333333333"},
        {"2", '/', "3", "0.6666666666666666666666666667"},
        {"10", '/', "3", "3.3333333333333333333333333333"},
        {"10", '/', "4", "2.5"},
        {"1", '/', "0.5", "2"},
        {"1.00", '/', "1", "1.00"},
        {"-7", '/', "2", "-3.5"},
        {"1", '/', "8", "0.125"},
        {"0", '/', "7", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.op + " " + c.b);
        Decimal a = dec(c.a), b = dec(c.b);
        Decimal r = c.op == '+' ? a + b : c.op == '-' ? a - b : c.op == '*' ? a * b : a / b;
        EXPECT_EQ(r.toString(), c.expected);
    }
}

TEST(DecimalArithmetic, OverflowAndDivisionByZeroThrow) {
    EXPECT_THROW(Decimal::maxValue() + Decimal(1), std::overflow_error);
    EXPECT_THROW(Decimal::minValue() - Decimal(1), std::overflow_error);
    EXPECT_THROW(Decimal::maxValue() * Decimal(2), std::overflow_error);
    EXPECT_THROW(Decimal::maxValue() + dec("0.5"), std::overflow_error);  // rounds up past the top
    EXPECT_THROW(Decimal::maxValue() / dec("0.5"), std::overflow_error);
    EXPECT_THROW(Decimal(1) / Decimal(0), std::domain_error);
    EXPECT_THROW(Decimal(1) / dec("0.00"), std::domain_error);
}

TEST(DecimalCompare, ByValueWhateverTheScale) {
    EXPECT_EQ(dec("4.990"), dec("4.99"));
    EXPECT_EQ(dec("0.00"), Decimal(0));
    EXPECT_EQ(-Decimal(0), Decimal(0));
    EXPECT_FALSE((-Decimal(0)).isNegative());
    EXPECT_LT(dec("-1"), Decimal(0));
    EXPECT_LT(dec("-2"), dec("-1.5"));
    EXPECT_LT(dec("0.1"), dec("0.10001"));
    EXPECT_GT(Decimal::maxValue(), dec("79228162514264337593543950334"));
    EXPECT_LT(Decimal::minValue(), Decimal::maxValue());
    Decimal price = dec("4.99");
    price += Decimal(1);
    EXPECT_EQ(price, dec("5.99"));
}

TEST(DecimalConvert, FromBinaryUsesFifteenSignificantDigits) {
    struct Case {
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {4.99, "4.99"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {2.5, "2.5"},
        {100.0, "100"},
        {-123.456, "-123.456"},
        {1e20, "100000000000000000000"},
        {123456789.123456789, "123456789.123457"},
        {1.5e-28, "0.0000000000000000000000000002"},
        {1e-30, "0"},
        {0.0, "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Decimal::fromDouble(c.value).toString(), c.expected) << c.value;
    }
    EXPECT_EQ(Decimal::fromFloat(4.99f).toString(), "4.99");
    EXPECT_EQ(Decimal::fromFloat(0.1f).toString(), "0.1");
    EXPECT_EQ(Decimal::fromFloat(1.0f / 3).toString(), "0.3333333");
    EXPECT_THROW(Decimal::fromDouble(std::nan("")), std::overflow_error);
    EXPECT_THROW(Decimal::fromDouble(std::numeric_limits<double>::infinity()), std::overflow_error);
    EXPECT_THROW(Decimal::fromDouble(1e30), std::overflow_error);
}

TEST(DecimalConvert, ToBinaryIsCorrectlyRounded) {
    EXPECT_EQ(dec("4.99").toDouble(), 4.99);
    EXPECT_EQ(dec("-0.1").toDouble(), -0.1);
    EXPECT_EQ(dec("4.99").toFloat(), 4.99f);
    EXPECT_EQ(Decimal::maxValue().toDouble(), 79228162514264337593543950335.0);
    EXPECT_EQ(dec("0.0000000000000000000000000001").toDouble(), 1e-28);
}

TEST(DecimalConvert, IntegersAndScaledConstruction) {
    EXPECT_EQ(Decimal(499, 2).toString(), "4.99");
    EXPECT_EQ(Decimal(-5, 0).toString(), "-5");
    EXPECT_EQ(Decimal(std::numeric_limits<int64_t>::min()).toString(), "-9223372036854775808");
    EXPECT_EQ(Decimal(std::numeric_limits<uint64_t>::max()).toString(), "18446744073709551615");
    EXPECT_EQ(Decimal(3u) * Decimal(499, 2), dec("14.97"));
    EXPECT_THROW(Decimal(1, 29), std::out_of_range);
    EXPECT_THROW(Decimal(1, -1), std::out_of_range);
}

}  // namespace
}  // namespace platform::base
