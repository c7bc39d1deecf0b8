#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/codec/json/writer.hpp"

namespace platform::codec::json {
namespace {

template <typename F>
std::string written(F v) {
    Writer w;
    if constexpr (std::is_same_v<F, float>) {
        w.writeFloat(v);
    } else {
        w.writeDouble(v);
    }
    return w.take();
}

TEST(JsonWriterNumbers, FloatsUseTheShortestDigitsOfTheirOwnType) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float value;
        const char* text;
    } floats[] = {
        {0.1f, "0.1"},
        {0.5f, "0.5"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {0.25f, "0.25"},
        {100.0f, "100"},
        {1.0f / 3.0f, "0.33333334"},
        {123456.78f, "123456.78"},
        {1e20f, "1e+20"},
        {3.4028235e38f, "3.4028235e+38"},
        {1e-5f, "0.00001"},
        {1e-6f, "1e-06"},
        {-2.5f, "-2.5"},
        {std::nanf(""), "\"NaN\""},
        {inf, "\"Infinity\""},
        {-inf, "\"-Infinity\""},
    };
    for (const auto& c : floats) EXPECT_EQ(written(c.value), c.text) << c.text;
}

TEST(JsonWriterNumbers, DoublesSwitchToExponentsOutsideMinusFiveToFifteen) {
    const struct {
        double value;
        const char* text;
    } doubles[] = {
        {0.1, "0.1"},
        {1.0 / 3.0, "0.3333333333333333"},
        {1e14, "100000000000000"},
        {123456789012345.6, "123456789012345.6"},
        {1e15, "1e+15"},
        {1e20, "1e+20"},
        {1.5e-7, "1.5e-07"},
        {0.00001234, "0.00001234"},
        {-0.0, "-0"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {std::nan(""), "\"NaN\""},
    };
    for (const auto& c : doubles) EXPECT_EQ(written(c.value), c.text) << c.text;
}

TEST(JsonWriterNumbers, IntegersAreExactAtTheExtremes) {
    Writer w;
    w.writeInt(std::numeric_limits<int64_t>::min());
    w.writeChar(',');
    w.writeUInt(std::numeric_limits<uint64_t>::max());
    w.writeChar(',');
    w.writeInt(0);
    EXPECT_EQ(w.text(), "-9223372036854775808,18446744073709551615,0");
}

TEST(JsonWriterStrings, EscapesEverythingOutsidePrintableAscii) {
    const struct {
        std::string input;
        const char* text;
    } cases[] = {
        {"", R"("")"},
        {"plain / <text>", R"("plain / <text>")"},
        {"\"\\", R"("\"\\")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {std::string("\x00\x01\x1f\x7f", 4), R"("\u0000\u0001\u001f\u007f")"},
        {"caf\xc3\xa9", R"("caf\u00e9")"},
        {"\xe2\x82\xac", R"("\u20ac")"},
        {"\xf0\x9f\x98\x80!", R"("\ud83d\ude00!")"},
        {"\xef\xbf\xbf", R"("\uffff")"},
        // Invalid UTF-8: each maximal invalid sequence becomes one replacement character.
        {"a\xff"
         "b",
         R"("a\ufffdb")"},
        {"a\xe2\x82"
         "b",
         R"("a\ufffdb")"},
        {"\xe2\x82", R"("\ufffd")"},
        {"\xc0\xaf", R"("\ufffd\ufffd")"},
        {"\xed\xa0\x80", R"("\ufffd\ufffd\ufffd")"},
        {"\xf4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},
        {"\x80", R"("\ufffd")"},
    };
    for (const auto& c : cases) EXPECT_EQ(quotedText(c.input), c.text) << c.text;
}

TEST(JsonWriterFreeValues, WriteCompactKeepsInsertionOrderAndTheSameRules) {
    nlohmann::ordered_json value;
    value["zeta"] = 1;
    value["alpha"] = nlohmann::ordered_json::array({true, nullptr, 0.5, -3, "t\xc3\xa9"});
    value["big"] = std::numeric_limits<uint64_t>::max();
    value["k\xc3\xa9y"] = nlohmann::ordered_json::object();
    value["nan"] = std::nan("");
    EXPECT_EQ(
        writeCompact(value),
        R"({"zeta":1,"alpha":[true,null,0.5,-3,"t\u00e9"],"big":18446744073709551615,"k\u00e9y":{},"nan":"NaN"})");
}

}  // namespace
}  // namespace platform::codec::json
