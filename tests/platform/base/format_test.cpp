#include "platform/base/format.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

namespace platform::base {
namespace {

const Culture& iv = Culture::invariant();
const Culture& us = Culture::enUS();

Decimal dec(const char* text) {
    return *Decimal::parse(text);
}

struct Case {
    FormatArg value;
    const char* spec;
    const char* expected;
    const Culture* culture = &Culture::invariant();
};

void expectAll(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(toString(c.value, c.spec, *c.culture), c.expected)
            << "format \"" << c.spec << "\" of " << toString(c.value);
    }
}

TEST(NumberFormat, FormatsTheGameUses) {
    expectAll({
        // "N0": group separators, no decimals.
        {1234567, "N0", "1,234,567"},
        {-1234567, "N0", "-1,234,567"},
        {int64_t(9'000'000'000), "N0", "9,000,000,000", &us},
        {std::numeric_limits<int64_t>::min(), "N0", "-9,223,372,036,854,775,808"},
        {0, "N0", "0"},
        {999, "N0", "999"},
        {1500.0f, "N0", "1,500"},
        {2.5, "N0", "3"},
        // "0.0#": one or two decimals.
        {1.5, "0.0#", "1.5"},
        {2.0, "0.0#", "2.0"},
        {1.234, "0.0#", "1.23"},
        {1.235, "0.0#", "1.24"},
        {1.005, "0.0#", "1.01"},
        {1.5f, "0.0#", "1.5"},
        // "+#;-#;+0": always signed.
        {30, "+#;-#;+0", "+30"},
        {-15, "+#;-#;+0", "-15"},
        {0, "+#;-#;+0", "+0"},
        {5, "+#", "+5"},
        // "#.#" for short quantities.
        {1.2, "#.#", "1.2"},
        {1.0, "#.#", "1"},
        {1000.0, "#.#", "1000"},
        {15.5, "#.#", "15.5"},
        {0.5, "#.#", ".5"},
        // "C2": currency with two decimals.
        {dec("4.99"), "C2", "$4.99", &us},
        {dec("1234.5"), "C2", "$1,234.50", &us},
        {dec("-4.99"), "C2", "-$4.99", &us},
        {dec("4.99"), "C2", "\u00a44.99"},
        {dec("-4.99"), "C2", "(\u00a44.99)"},
        {4.995, "C2", "$5.00", &us},
        {dec("4.995"), "C", "$5.00", &us},
        // "x2": two lower-case hexadecimal digits per byte.
        {uint8_t(10), "x2", "0a"},
        {uint8_t(255), "x2", "ff"},
        {uint8_t(0), "x2", "00"},
        {uint8_t(200), "X2", "C8"},
        {4096, "x2", "1000"},
        // "D1", "D2": countdown parts.
        {5, "D1", "5"},
        {0, "D1", "0"},
        {9, "D2", "09"},
        {123, "D2", "123"},
        {-5, "D3", "-005"},
        // "0", "0.0", "000".
        {2.5, "0", "3"},
        {3.5, "0", "4"},
        {-2.5, "0", "-3"},
        {0.4, "0", "0"},
        {-0.4, "0", "0"},
        {59.6f, "0", "60"},
        {2.25f, "0.0", "2.3"},
        {1.0f, "0.0", "1.0"},
        {0.125, "0.00", "0.13"},
        {7, "000", "007"},
        {1234, "000", "1234"},
    });
}

TEST(NumberFormat, CustomPatterns) {
    expectAll({
        {1234567.891, "#,##0", "1,234,568"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {1234567, "#,#", "1,234,567"},
        {12, "#,##0", "12"},
        {-1234, "#,##0", "-1,234"},
        {1234567890, "0,,", "1235"},
        {1234567890, "#,##0,K", "1,234,568K"},
        {0.25, "0%", "25%"},
        {0.256, "0.0 %", "25.6 %"},
        {0.0025, "0\u2030", "3\u2030"},
        {5, "'x'0", "x5"},
        {5, "\"#\"0", "#5"},
        {5, "\\#0", "#5"},
        {5, "0 'pts;'", "5 pts;"},
        {0, "#", ""},
        {0, "#.#", ""},
        {0, "0.##", "0"},
        {0.001, "0.##", "0"},
        {-0.001, "0.##", "0"},
        {0, "+#", "+"},
        {-5, "#;(#)", "(5)"},
        {-5, "#;", "-5"},
        {0, "#;-#;zero", "zero"},
        {-0.4, "#;-#;zero", "zero"},
        {0.004, "0.00;-0.00;nil", "nil"},
        {12345, "0.00E+00", "1.23E+04"},
        {0.00012345, "0.0e0", "1.2e-4"},
        {12345, "0E-000", "1E004"},
        {12.5, "00.00", "12.50"},
        {-0.5, "#.#", "-.5"},
        {99.95, "0.0", "100.0"},
        {9.999, "0.00", "10.00"},
        {dec("2.345"), "0.00", "2.35"},
        {dec("-2.345"), "0.00", "-2.35"},
    });
}

TEST(NumberFormat, StandardFormats) {
    expectAll({
        {1.005, "F2", "1.01"},
        {2.5, "F0", "3"},
        {-0.001, "F2", "0.00"},
        {3.14159, "F", "3.14"},
        {5, "F2", "5.00"},
        {1234.5, "N2", "1,234.50"},
        {1234.5, "n1", "1,234.5"},
        {0.256, "P1", "25.6 %"},
        {0.256, "P1", "25.6%", &us},
        {-0.5, "P0", "-50 %"},
        {-0.5, "P0", "-50%", &us},
        {1, "P", "100.00 %"},
        {1234.5678, "E2", "1.23E+003"},
        {1234.5678, "e", "1.234568e+003"},
        {0, "E", "0.000000E+000"},
        {-0.00012, "E1", "-1.2E-004"},
        {1234.5678, "G3", "1.23E+03"},
        {1234.5678, "g3", "1.23e+03"},
        {0.0001234, "G2", "0.00012"},
        {123, "G2", "1.2E+02"},
        {123, "G", "123"},
        {dec("4.990"), "G", "4.990"},
        {dec("4.990"), "G2", "5"},
        {dec("0.00001"), "G", "0.00001"},
        {int8_t(-1), "x", "ff"},
        {int16_t(-1), "X", "FFFF"},
        {-1, "x", "ffffffff"},
        {int64_t(-1), "X", "FFFFFFFFFFFFFFFF"},
        {std::numeric_limits<uint64_t>::max(), "D", "18446744073709551615"},
        {std::numeric_limits<int32_t>::min(), "D", "-2147483648"},
        {dec("1234.5"), "N0", "1,235"},
        {dec("-0.5"), "N0", "-1"},
        {dec("0.004"), "F2", "0.00"},
    });
}

TEST(NumberFormat, ShortestRoundTripText) {
    EXPECT_EQ(toString(0.1f), "0.1");
    EXPECT_EQ(toString(0.1), "0.1");
    EXPECT_EQ(toString(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(toString(1.0 / 3), "0.3333333333333333");
    EXPECT_EQ(toString(1.0f / 3), "0.33333334");
    EXPECT_EQ(toString(1e20), "1E+20");
    EXPECT_EQ(toString(1e15), "1000000000000000");
    EXPECT_EQ(toString(1e17), "1E+17");
    EXPECT_EQ(toString(123456789012345680.0), "1.2345678901234568E+17");
    EXPECT_EQ(toString(0.0001), "0.0001");
    EXPECT_EQ(toString(0.00001), "1E-05");
    EXPECT_EQ(toString(1.5e300), "1.5E+300");
    EXPECT_EQ(toString(-60.0), "-60");
    EXPECT_EQ(toString(-0.0), "-0");
    EXPECT_EQ(toString(0.0), "0");
    EXPECT_EQ(toString(16777216.0f), "16777216");
    EXPECT_EQ(toString(1e9f), "1E+09");
    EXPECT_EQ(toString(std::numeric_limits<float>::max()), "3.4028235E+38");
    EXPECT_EQ(toString(std::nan("")), "NaN");
    EXPECT_EQ(toString(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(toString(-std::numeric_limits<float>::infinity()), "-Infinity");
    EXPECT_EQ(toString(-std::numeric_limits<double>::infinity(), "N2"), "-Infinity");
    EXPECT_EQ(toString(0.1, "R"), "0.1");
    EXPECT_EQ(toString(2.5f, "G"), "2.5");
    EXPECT_EQ(toString(-0.0, "G3"), "-0");
    EXPECT_EQ(toString(6.859, "G16"), "6.859");
}

TEST(NumberFormat, DefaultText) {
    EXPECT_EQ(toString(42), "42");
    EXPECT_EQ(toString(-7), "-7");
    EXPECT_EQ(toString(std::numeric_limits<uint64_t>::max()), "18446744073709551615");
    EXPECT_EQ(toString(true), "True");
    EXPECT_EQ(toString(false), "False");
    EXPECT_EQ(toString(dec("4.990")), "4.990");
    EXPECT_EQ(toString(dec("-0.50")), "-0.50");
    EXPECT_EQ(toString("text"), "text");
    EXPECT_EQ(toString('c'), "c");
    EXPECT_EQ(toString(1234.5, "N2", us), "1,234.50");
}

TEST(NumberFormat, BadFormatsThrow) {
    EXPECT_THROW(toString(1, "Q2"), std::invalid_argument);
    EXPECT_THROW(toString(1.5, "D2"), std::invalid_argument);
    EXPECT_THROW(toString(1.5f, "X"), std::invalid_argument);
    EXPECT_THROW(toString(dec("1.5"), "X2"), std::invalid_argument);
    EXPECT_THROW(toString(dec("1.5"), "R"), std::invalid_argument);
    EXPECT_THROW(toString(5, "R"), std::invalid_argument);
    EXPECT_THROW(toString(5, "N1000"), std::invalid_argument);
    // Text and flags take no number format, so any format is ignored.
    EXPECT_EQ(toString(true, "N2"), "True");
    EXPECT_EQ(toString("abc", "Q2"), "abc");
}

TEST(CompositeFormat, ItemsAlignmentAndEscapes) {
    EXPECT_EQ(format("[FPS] {0:0} - [{1:0}, {2:0}]", 59.6f, 29.5f, 60.4f), "[FPS] 60 - [30, 60]");
    EXPECT_EQ(format("{0:0.0}s", 2.25f), "2.3s");
    EXPECT_EQ(format("x{0:0.0#}", 2.0), "x2.0");
    EXPECT_EQ(format("{0:+#;-#;+0}%", 30), "+30%");
    EXPECT_EQ(format("{0:D1}d:{1:D1}h", 2, 5), "2d:5h");
    EXPECT_EQ(format("{0:D2}h:{1:D2}m:{2:D2}s", 1, 5, 9), "01h:05m:09s");
    EXPECT_EQ(format(us, "{0:C2}", dec("4.99")), "$4.99");
    EXPECT_EQ(format("{0:x2}{1:x2}", uint8_t(10), uint8_t(255)), "0aff");
    EXPECT_EQ(format("Saving. Is Synchronous? {0}, Vuzez Edir: {1}", true, int64_t(1500)),
              "Saving. Is Synchronous? True, Vuzez Edir: 1500");
    EXPECT_EQ(format("{1} {0} {1}", "a", std::string("b")), "b a b");
    EXPECT_EQ(format("{0}", std::string_view("view")), "view");
    EXPECT_EQ(format("no items"), "no items");
    EXPECT_EQ(format("{{0}} {{{0}}}", 7), "{0} {7}");
    EXPECT_EQ(format("}}"), "}");
    EXPECT_EQ(format("[{0,5}]", 42), "[   42]");
    EXPECT_EQ(format("[{0,-5}]", 42), "[42   ]");
    EXPECT_EQ(format("[{0 , -4 :0.0}]", 1.25), "[1.3 ]");
    EXPECT_EQ(format("[{0,5:0.0}]", 1.25), "[  1.3]");
    EXPECT_EQ(format("[{0,2}]", "long"), "[long]");
    EXPECT_EQ(format("[{0,4}]", "\u00e9t\u00e9"), "[ \u00e9t\u00e9]");  // counts characters, not bytes
}

TEST(CompositeFormat, BadCompositeTextThrows) {
    for (const char* bad : {"{0", "{", "}", "a } b", "{a}", "{-1}", "{1}", "{0,}", "{0,x}", "{0:{}", "{0:0",
                            "{0 x}", "{0,5 x}"}) {
        EXPECT_THROW(format(bad, 1), std::invalid_argument) << bad;
    }
    try {
        format("{2}", 1, 2);
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("{2}"), std::string::npos) << e.what();
    }
}

TEST(CultureTest, LookupByName) {
    EXPECT_EQ(Culture::find("en-US"), &Culture::enUS());
    EXPECT_EQ(Culture::find("en_us"), &Culture::enUS());
    EXPECT_EQ(Culture::find(""), &Culture::invariant());
    EXPECT_EQ(Culture::find("fr-FR"), nullptr);
}

}  // namespace
}  // namespace platform::base
