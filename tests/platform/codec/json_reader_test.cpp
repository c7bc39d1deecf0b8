#include <gtest/gtest.h>

#include <string>

#include "test_records.hpp"

namespace codec_test {
namespace {

TEST(JsonDecode, OnlyPresentKeysAreSetAndUnknownKeysIgnored) {
    auto p = json::decode<Profile>(
        R"({"Version":1,"Unknown":{"deep":[1,{"x":"\u00e9"},null]},"Tags":[],"Ink":9,"IsValid":true})");
    ASSERT_TRUE(p.ok()) << p.error().message;
    EXPECT_EQ(p->version, 1);
    EXPECT_TRUE(p->tags.empty());
    EXPECT_EQ(p->ink_, 9);
    EXPECT_TRUE(p->valid_);
    // Untouched members keep their constructor values.
    EXPECT_EQ(p->serverVersion, 7u);
    EXPECT_EQ(p->levels.size(), 2u);
    ASSERT_TRUE(p->present);
    EXPECT_EQ(p->present->id, "a1");
    EXPECT_EQ(p->secret, "hidden");
}

TEST(JsonDecode, KeysMatchMemberNameThenJsonKeyThenAlias) {
    for (const char* key : {"m_Coins", "Coins", "Gold"}) {
        auto p = json::decode<Profile>(std::string("{\"") + key + "\":42}");
        ASSERT_TRUE(p.ok()) << key;
        EXPECT_EQ(p->m_Coins, 42) << key;
    }
    // A read-only member is read although it is never written; an excluded one is never read.
    auto p = json::decode<Profile>(R"({"forced":true,"secret":"x"})");
    ASSERT_TRUE(p.ok());
    EXPECT_TRUE(p->forced);
    EXPECT_EQ(p->secret, "hidden");

    struct Clash {
        int first = 0, second = 0;
        static void describe(json::Schema<Clash>& s) {
            s.field("x", &Clash::first).key("y");
            s.field("second", &Clash::second).key("x");
        }
    };
    auto c = json::decode<Clash>(R"({"x":1,"y":2})");
    ASSERT_TRUE(c.ok());
    EXPECT_EQ(c->first, 2);
    EXPECT_EQ(c->second, 0);
}

TEST(JsonDecode, ValuesAreReplacedWholeAndNullsFollowTheirType) {
    auto p = json::decode<Profile>(
        R"({"LastSyncedDeviceID":"dev","Loadout":["BLUE",0],"Levels":{"b":3,"a":4,"b":5},)"
        R"("Present":null,"Absent":{"ID":"n"},"Inline":null,"Tags":null,"ColourCode":"RED","Colour":2,)"
        R"("Items":{"z":{"ID":"z","UTCExpiryDate":0}},"Extra":[1,2.5,"s",{"k":-1}]})");
    ASSERT_TRUE(p.ok()) << p.error().message;
    EXPECT_EQ(p->deviceId, "dev");
    EXPECT_EQ(p->loadout, (std::vector<Colour>{Colour::Blue, Colour::Red}));
    ASSERT_EQ(p->levels.size(), 2u);
    EXPECT_EQ(p->levels.items()[0].first, "b");
    EXPECT_EQ(p->levels.items()[0].second, 5);
    EXPECT_EQ(p->levels.at("a"), 4);
    EXPECT_FALSE(p->present);
    ASSERT_TRUE(p->absent);
    EXPECT_EQ(p->absent->id, "n");
    EXPECT_EQ(p->absent->expiry, DateTime::maxValue());  // a fresh nested record
    EXPECT_EQ(p->inline_.expiry, DateTime::maxValue());
    EXPECT_TRUE(p->tags.empty());
    EXPECT_EQ(p->colourCode, Colour::Red);
    EXPECT_EQ(p->colour, Colour::Blue);
    EXPECT_EQ(p->items.at("z").expiry.kind(), platform::base::DateTimeKind::Utc);
    EXPECT_EQ(json::writeCompact(p->extra), R"([1,2.5,"s",{"k":-1}])");
}

TEST(JsonDecode, NumbersReadExactlyIntoTheirTypes) {
    struct Numbers {
        int8_t i8 = 0;
        int32_t i32 = 0;
        int64_t i64 = 0;
        uint64_t u64 = 0;
        float f = 0;
        double d = 0;
        static void describe(json::Schema<Numbers>& s) {
            s.field("i8", &Numbers::i8);
            s.field("i32", &Numbers::i32);
            s.field("i64", &Numbers::i64);
            s.field("u64", &Numbers::u64);
            s.field("f", &Numbers::f);
            s.field("d", &Numbers::d);
        }
    };
    auto n = json::decode<Numbers>(
        R"({"i8":-128,"i32":5.0,"i64":-9223372036854775808,"u64":18446744073709551615,"f":0.1,"d":1e-400})");
    ASSERT_TRUE(n.ok()) << n.error().message;
    EXPECT_EQ(n->i8, -128);
    EXPECT_EQ(n->i32, 5);
    EXPECT_EQ(n->i64, std::numeric_limits<int64_t>::min());
    EXPECT_EQ(n->u64, std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(n->f, 0.1f);
    EXPECT_EQ(n->d, 0.0);

    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {R"({"i32":1e3})", true, 1000},      {R"({"i32":12.50e1})", true, 125},
        {R"({"i32":-0.0})", true, 0},        {R"({"i32":2147483647})", true, 2147483647},
        {R"({"i32":2147483648})", false, 0}, {R"({"i32":5.5})", false, 0},
        {R"({"i32":1e-1})", false, 0},       {R"({"i8":128})", false, 0},
        {R"({"u64":-1})", false, 0},         {R"({"u64":18446744073709551616})", false, 0},
        {R"({"i64":1e30})", false, 0},       {R"({"f":1e39})", false, 0},
        {R"({"f":"NaN"})", true, 0},         {R"({"f":"nan"})", false, 0},
    };
    for (const auto& c : cases) {
        auto r = json::decode<Numbers>(c.text);
        EXPECT_EQ(r.ok(), c.ok) << c.text;
        if (r.ok() && c.value != 0) {
            EXPECT_EQ(r->i32, int32_t(c.value)) << c.text;
        }
    }
    auto inf = json::decode<Numbers>(R"({"d":"-Infinity","f":"Infinity"})");
    ASSERT_TRUE(inf.ok());
    EXPECT_EQ(inf->d, -std::numeric_limits<double>::infinity());
    EXPECT_EQ(inf->f, std::numeric_limits<float>::infinity());
}

TEST(JsonDecode, WrongTypesAreFailuresWithThePathInTheMessage) {
    const char* wrong[] = {
        R"({"Version":"1"})",
        R"({"Version":null})",
        R"({"Version":true})",
        R"({"Tags":[1]})",
        R"({"Tags":"a"})",
        R"({"Levels":[]})",
        R"({"Colour":"PURPLE"})",
        R"({"Colour":1.5})",
        R"({"Size":300})",
        R"({"IsValid":1})",
        R"({"Present":[]})",
        R"({"Inline":5})",
        R"({"LastSyncedDeviceID":5})",
        R"({"Items":{"a":{"UTCExpiryDate":-1}}})",
        R"([])",
        R"(null)",
        R"("text")",
    };
    for (const char* text : wrong) EXPECT_FALSE(json::decode<Profile>(text).ok()) << text;

    auto r = json::decode<Profile>(R"({"Items":{"a":{"ID":"a"},"b":{"BytesTotal":"x"}}})");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().message, "Items.b.BytesTotal: expected an integer at offset 43");
    auto list = json::decode<Profile>(R"({"Loadout":["RED","PINK"]})");
    ASSERT_FALSE(list.ok());
    EXPECT_EQ(list.error().message, "Loadout[1]: unknown enum name \"PINK\" at offset 18");
    EXPECT_THROW(list.value(), platform::codec::CodecError);
}

TEST(JsonDecode, InvalidOrTruncatedTextIsAFailure) {
    const char* bad[] = {
        "",
        " ",
        "{",
        R"({"Version")",
        R"({"Version":)",
        R"({"Version":1)",
        R"({"Version":1,)",
        R"({"Version":1,})",
        R"({"Version":1}x)",
        R"({"Tags":["a")",
        R"({"Tags":["a",]})",
        R"({"Tags":"abc)",
        R"({'Version':1})",
        R"({"Version":01})",
        R"({"Version":-})",
        R"({"Version":1.})",
        R"({"Version":.5})",
        R"({"Version":+1})",
        R"({"Version":1e})",
        R"({"Extra":tru})",
        R"({"Extra":nul})",
        R"({"Tags":["\x"]})",
        R"({"Tags":["\u12g4"]})",
        "{\"Tags\":[\"a\nb\"]}",
        R"({"Version" 1})",
        R"({"Version":1 "Ink":2})",
        R"({"Unknown":[1 2]})",
        "{\"Tags\":[\"\xc3\"]}",
        "{\"Tags\":[\"\xff\"]}",
        "{\"Unknown\":\"\xed\xa0\x80\"}",
    };
    for (const char* text : bad) {
        auto r = json::decode<Profile>(text);
        EXPECT_FALSE(r.ok()) << text;
    }
    EXPECT_EQ(json::decode<Profile>(R"({"Version":1)").error().message,
              "unexpected end of input at offset 12");
    // Whitespace around tokens and a leading byte-order mark are fine.
    EXPECT_TRUE(json::decode<Profile>("\xef\xbb\xbf { \"Version\" : 3 ,\n\t\"Tags\" : [ ] }\r\n").ok());
}

TEST(JsonDecode, DeepNestingFailsInsteadOfExhaustingTheStack) {
    const std::string deep = "{\"Extra\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    EXPECT_FALSE(json::decode<Profile>(deep).ok());
    const std::string skipped = "{\"Unknown\":" + std::string(100000, '[') + "}";
    EXPECT_FALSE(json::decode<Profile>(skipped).ok());
    const std::string fine = "{\"Extra\":" + std::string(200, '[') + std::string(200, ']') + "}";
    EXPECT_TRUE(json::decode<Profile>(fine).ok());
}

TEST(JsonDecode, StringsDecodeEscapesAndLargeTexts) {
    auto p = json::decode<Profile>(
        R"({"Tags":["\"\\\/\b\f\n\r\t","\u00e9\u20AC","\ud83d\ude00","\ud800x","\udc00","caf)"
        "\xc3\xa9"
        R"("]})");
    ASSERT_TRUE(p.ok()) << p.error().message;
    EXPECT_EQ(p->tags,
              (std::vector<std::string>{"\"\\/\b\f\n\r\t", "\xc3\xa9\xe2\x82\xac", "\xf0\x9f\x98\x80",
                                        "\xef\xbf\xbdx", "\xef\xbf\xbd", "caf\xc3\xa9"}));

    const std::string big(10 * 1024 * 1024, 'a');
    auto large = json::decode<Profile>("{\"LastSyncedDeviceID\":\"" + big + "\"}");
    ASSERT_TRUE(large.ok());
    EXPECT_EQ(large->deviceId->size(), big.size());
    Profile back;
    back.deviceId = big.substr(0, 100000) + "\xc3\xa9";
    EXPECT_EQ(json::decode<Profile>(json::encode(back))->deviceId, back.deviceId);
}

TEST(JsonDecode, DecodeIntoKeepsOtherMembersAndIsUnchangedOnFailure) {
    Profile p;
    p.version = 9;
    p.m_Coins = 3;
    ASSERT_TRUE(json::decodeInto(p, R"({"Coins":4})").ok());
    EXPECT_EQ(p.version, 9);
    EXPECT_EQ(p.m_Coins, 4);
    EXPECT_FALSE(json::decodeInto(p, R"({"Coins":5,"Version":"x"})").ok());
    EXPECT_EQ(p.m_Coins, 4);
}

TEST(JsonDecode, FreeValuesAndPlainTypesDecodeAtTheTopLevel) {
    auto j = json::decode<nlohmann::ordered_json>(R"({"b":[1,-2,18446744073709551615,1.5e300],"a":null})");
    ASSERT_TRUE(j.ok());
    EXPECT_EQ(json::writeCompact(*j), R"({"b":[1,-2,18446744073709551615,1.5e+300],"a":null})");
    auto list = json::decode<std::vector<int>>("[1,2,3]");
    ASSERT_TRUE(list.ok());
    EXPECT_EQ(*list, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(json::encode(*list), "[1,2,3]");
}

}  // namespace
}  // namespace codec_test
