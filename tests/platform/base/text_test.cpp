#include "platform/base/text.hpp"

#include "platform/base/culture.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace platform::base {
namespace {

TEST(TextTest, InvariantCaseMappingTouchesAsciiOnly) {
    EXPECT_EQ(toUpperInvariant("Unlock nubbo's hat, caf\u00e9!"), "UNLOCK NUBBO'S HAT, CAF\u00e9!");
    EXPECT_EQ(toLowerInvariant("CP_MODAL \u00c9"), "cp_modal \u00c9");
    EXPECT_TRUE(equalsIgnoreCase("Busy", "bUSY"));
    EXPECT_FALSE(equalsIgnoreCase("Busy", "Bus"));
    EXPECT_TRUE(containsIgnoreCase("Seconds Spent in LEFT Lane", "left lane"));
    EXPECT_TRUE(containsIgnoreCase("abc", ""));
    EXPECT_FALSE(containsIgnoreCase("ab", "abc"));
}

TEST(TextTest, CultureUpperCaseMapsLettersBeyondAscii) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"ok, caf\u00e9 \u00ff", "OK, CAF\u00c9 \u0178"},
        {"\u00df \u00f7 \u00b5", "\u00df \u00f7 \u039c"},  // no simple mapping, sign, micro
        {"\u0101 \u0131 \u013a \u0149 \u017e \u017f", "\u0100 I \u0139 \u0149 \u017d S"},  // Latin Extended-A
        {"\u03b1\u03c2\u03ac\u03ce", "\u0391\u03a3\u0386\u038f"},                          // Greek
        {"\u043f\u0451", "\u041f\u0401"},                                                  // Cyrillic
        {"\xff\xc3", "\xff\xc3"},  // invalid bytes kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(toUpper(c.in, Culture::enUS()), c.out);
        EXPECT_EQ(toUpper(c.in, Culture::invariant()), c.out);
    }
}

TEST(TextTest, TrimRemovesUnicodeWhiteSpace) {
    EXPECT_EQ(trim("  a b \t\r\n"), "a b");
    EXPECT_EQ(trim("\u00a0\u3000key\u2009\u0085"), "key");
    EXPECT_EQ(trim("\u00e9"), "\u00e9");  // shares a lead byte with no-break space
    EXPECT_EQ(trim(""), "");
    EXPECT_TRUE(isBlank(" \t\u00a0"));
    EXPECT_TRUE(isBlank(""));
    EXPECT_FALSE(isBlank(" x "));
}

TEST(TextTest, SplitKeepsEmptyParts) {
    EXPECT_EQ(split("a,,b,", ','), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(split("1..2", '.'), (std::vector<std::string>{"1", "", "2"}));
    EXPECT_EQ(split("", '&'), (std::vector<std::string>{""}));
    EXPECT_EQ(split("x", '&'), (std::vector<std::string>{"x"}));
}

TEST(TextTest, ReplaceAll) {
    EXPECT_EQ(replaceAll("en-US", "-", "_"), "en_US");
    EXPECT_EQ(replaceAll("a_PENDING_DELETION_PENDING_DELETION", "_PENDING_DELETION", ""), "a");
    EXPECT_EQ(replaceAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(replaceAll("abc", "x", "y"), "abc");
    EXPECT_THROW(replaceAll("abc", "", "y"), std::invalid_argument);
}

}  // namespace
}  // namespace platform::base
