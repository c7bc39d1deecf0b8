#include "platform/base/guid.hpp"

#include <gtest/gtest.h>

namespace platform::base {
namespace {

TEST(GuidTest, TextIsLowerCaseHexInByteOrder) {
    GuidBytes bytes{};
    for (int i = 0; i < 16; ++i) bytes[size_t(i)] = uint8_t(i * 17);
    EXPECT_EQ(guidText(bytes), "00112233445566778899aabbccddeeff");
    EXPECT_EQ(guidText(GuidBytes{}), "00000000000000000000000000000000");
    EXPECT_EQ(parseGuid(guidText(bytes)), bytes);
    EXPECT_EQ(parseGuid("00112233445566778899AABBCCDDEEFF"), bytes);
    EXPECT_EQ(parseGuid("00112233-4455-6677-8899-aabbccddeeff"), bytes);
    EXPECT_EQ(parseGuid("{00112233-4455-6677-8899-aabbccddeeff}"), bytes);
}

TEST(GuidTest, ParseRejectsOtherText) {
    for (const char* text : {"", "0011223344556677889900aabbccdde", "0011223344556677889900aabbccddeeff0",
                             "00112233445566778899aabbccddeefg", "001122334-455-6677-8899-aabbccddeeff",
                             "00112233-4455-6677-8899-aabbccddeef", "{00112233445566778899aabbccddeeff",
                             " 00112233445566778899aabbccddeeff"}) {
        EXPECT_FALSE(parseGuid(text).has_value()) << text;
    }
}

}  // namespace
}  // namespace platform::base
