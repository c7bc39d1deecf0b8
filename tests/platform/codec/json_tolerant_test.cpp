#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/codec/json/tolerant.hpp"
#include "test_records.hpp"

namespace codec_test {
namespace {

struct TolerantCase {
    std::string name;
    std::string json;
    std::vector<std::string> readAsAbsent;  // the failures' key paths
};

class TolerantDecodeTest : public ::testing::TestWithParam<TolerantCase> {};

TEST_P(TolerantDecodeTest, AWrongTypedMemberIsReadAsAbsentAndTheRestDecodes) {
    std::vector<std::string> absent;
    auto decoded = json::decodeTolerant<Profile>(GetParam().json, absent);
    ASSERT_TRUE(decoded.ok()) << decoded.error().message;
    EXPECT_EQ(decoded.value().m_Coins, 42) << "the good member next to it";
    std::vector<std::string> paths;
    for (const std::string& failure : absent) paths.push_back(failure.substr(0, failure.find(": ")));
    EXPECT_EQ(paths, GetParam().readAsAbsent);
    EXPECT_FALSE(json::decode<Profile>(GetParam().json).ok()) << "strict decoding still refuses it";
}

INSTANTIATE_TEST_SUITE_P(
    Json, TolerantDecodeTest,
    ::testing::Values(
        TolerantCase{"FractionForAnInteger", R"({"Version":2.5,"Coins":42})", {"Version"}},
        TolerantCase{"TextForAProperty", R"({"Ink":"many","Coins":42})", {"Ink"}},
        TolerantCase{"NestedMember", R"({"Inline":{"BytesTotal":true},"Coins":42})", {"Inline.BytesTotal"}},
        TolerantCase{"MapEntry", R"({"Levels":{"a":1,"b":"x"},"Coins":42})", {"Levels.b"}},
        TolerantCase{"ListElement", R"({"Tags":["ok",5],"Coins":42})", {"Tags[1]"}},
        TolerantCase{"TwoMembers", R"({"Version":"x","Coins":42,"Size":-1})", {"Version", "Size"}}),
    [](const auto& info) { return info.param.name; });

TEST(Json, TolerantDecodingStillRefusesTextThatIsNotJson) {
    std::vector<std::string> absent;
    EXPECT_FALSE(json::decodeTolerant<Profile>(R"({"Version":2.5,"Coins":)", absent).ok());
    EXPECT_FALSE(json::decodeTolerant<Profile>("[1]", absent).ok());
    EXPECT_FALSE(json::decodeTolerant<Profile>(std::string(300, '[') + std::string(300, ']'), absent).ok());
    EXPECT_TRUE(absent.empty());
    auto clean = json::decodeTolerant<Profile>(R"({"Coins":42})", absent);
    ASSERT_TRUE(clean.ok());
    EXPECT_TRUE(absent.empty());
}

}  // namespace
}  // namespace codec_test
