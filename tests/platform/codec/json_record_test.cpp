#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "test_records.hpp"

namespace codec_test {
namespace {

TEST(JsonRecordEncode, GoldenBytesOfARecordWithEveryValueForm) {
    Profile p;
    p.items.set("k2", Item{"k2", std::nullopt, 4, DateTime(1)});
    p.items.set("k1", Item{"k1", "9", 6, DateTime::maxValue()});
    EXPECT_EQ(
        json::encode(p),
        R"({"Version":2,"LastSyncedDeviceID":null,"Coins":0,"ServerDataVersion":7,)"
        R"("Lowest":-9223372036854775808,"Highest":18446744073709551615,)"
        R"("Ratio":0.1,"Half":0.5,"None":0,"Huge":1e+20,"NegativeZero":-0,"Missing":"NaN",)"
        R"("Colour":"GREEN","ColourCode":2,"Size":200,"Loadout":["RED","BLUE"],)"
        R"("Levels":{"zeta":1,"alpha":2},)"
        R"("Items":{"k2":{"ID":"k2","VerificationHash":null,"BytesTotal":4,"UTCExpiryDate":1},)"
        R"("k1":{"ID":"k1","VerificationHash":"9","BytesTotal":6,"UTCExpiryDate":3155378975999999999}},)"
        R"("Absent":null,"Present":{"ID":"a1","VerificationHash":"123","BytesTotal":10,"UTCExpiryDate":5},)"
        R"("Inline":{"ID":"","VerificationHash":null,"BytesTotal":0,"UTCExpiryDate":3155378975999999999},)"
        R"("Tags":["t\u00e9","\t"],"Extra":{"b":1,"a":[true,null]},"Ink":5,"IsValid":false})");
}

TEST(JsonRecordEncode, ConstRecordsAndRoundTripsGiveTheSameBytes) {
    const Profile p;
    const std::string text = json::encode(p);
    auto back = json::decode<Profile>(text);
    ASSERT_TRUE(back.ok()) << back.error().message;
    EXPECT_EQ(json::encode(*back), text);
    EXPECT_EQ(json::encode(Profile{}), text);
}

// Hooks and member conditions, with a base record whose members come first.
struct Base {
    int a = 1;
    int hidden = 2;
    int fromBase() const { return 10; }
    static void describe(json::Schema<Base>& s) {
        s.field("A", &Base::a);
        s.property("BaseProp", &Base::fromBase, [](Base&, int) {});
        s.field("hidden", &Base::hidden).exclude();
    }
};

struct Hooked : Base {
    std::string b = "x";
    int encodeCount = 0;
    std::vector<std::string> decodeLog;
    std::vector<std::string> skip;

    void beforeEncode() { ++encodeCount; }
    void afterDecode() { decodeLog.push_back("after:" + b); }
    bool canEncode(std::string_view member) const { return member != "b" || b != "skip-me"; }
    bool canDecode(std::string_view member) {
        decodeLog.emplace_back(member);
        return std::find(skip.begin(), skip.end(), member) == skip.end();
    }

    static void describe(json::Schema<Hooked>& s) {
        s.inherit<Base>();
        s.field("b", &Hooked::b).key("B");
        s.field("Count", &Hooked::encodeCount);
    }
};

TEST(JsonRecordHooks, BaseMembersFirstThenFieldsThenProperties) {
    Hooked h;
    EXPECT_EQ(json::encode(h), R"({"A":1,"B":"x","Count":1,"BaseProp":10})");
    EXPECT_EQ(h.encodeCount, 1);
    h.b = "skip-me";
    EXPECT_EQ(json::encode(h), R"({"A":1,"Count":2,"BaseProp":10})");
}

TEST(JsonRecordHooks, DecodeConditionsSeeMemberNamesAndAfterDecodeRunsLast) {
    Hooked h;
    h.skip = {"A"};
    ASSERT_TRUE(json::decodeInto(h, R"({"A":5,"B":"y","hidden":9,"Other":1})").ok());
    EXPECT_EQ(h.a, 1);  // refused by canDecode
    EXPECT_EQ(h.b, "y");
    EXPECT_EQ(h.hidden, 2);  // excluded: never read
    EXPECT_EQ(h.decodeLog, (std::vector<std::string>{"A", "b", "after:y"}));
}

TEST(JsonRecordHooks, NestedRecordsRunTheirOwnHooks) {
    struct Holder {
        std::shared_ptr<Hooked> inner = std::make_shared<Hooked>();
        std::vector<Hooked> list = std::vector<Hooked>(2);
        static void describe(json::Schema<Holder>& s) {
            s.field("Inner", &Holder::inner);
            s.field("List", &Holder::list);
        }
    };
    Holder holder;
    json::encode(holder);
    EXPECT_EQ(holder.inner->encodeCount, 1);
    EXPECT_EQ(holder.list[1].encodeCount, 1);
    auto back = json::decode<Holder>(R"({"Inner":{"B":"q"},"List":[{},{"B":"r"}]})");
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->inner->decodeLog, (std::vector<std::string>{"b", "after:q"}));
    EXPECT_EQ(back->list[0].decodeLog, (std::vector<std::string>{"after:x"}));
    EXPECT_EQ(back->list[1].b, "r");
}

struct DuplicateKeys {
    int a = 0, b = 0;
    static void describe(json::Schema<DuplicateKeys>& s) {
        s.field("a", &DuplicateKeys::a).key("k");
        s.field("b", &DuplicateKeys::b).key("k");
    }
};
struct EnumOptionOnInt {
    int a = 0;
    static void describe(json::Schema<EnumOptionOnInt>& s) { s.field("a", &EnumOptionOnInt::a).enumAsInt(); }
};
struct NoMembers {
    int a = 0;
    static void describe(json::Schema<NoMembers>&) {}
};

TEST(JsonRecordSchema, DescriptionMistakesAreReportedNotIgnored) {
    EXPECT_THROW(json::encode(DuplicateKeys{}), std::logic_error);
    EXPECT_FALSE(json::decode<DuplicateKeys>("{}").ok());
    EXPECT_THROW(json::encode(EnumOptionOnInt{}), std::logic_error);
    EXPECT_THROW(json::encode(NoMembers{}), std::logic_error);
    EXPECT_FALSE(json::decode<NoMembers>("{}").ok());
}

}  // namespace
}  // namespace codec_test
