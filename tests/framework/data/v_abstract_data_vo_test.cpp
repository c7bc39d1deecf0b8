#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/data/v_abstract_data_vo.hpp"

using namespace velmo;
namespace json = platform::codec::json;

namespace {

// A public field, an included private one and an excluded public one, with both hooks and both
// member conditions.
class SampleVO : public VAbstractDataVO {
public:
    static constexpr const char* BINDING_SCORE = "BINDING_SCORE";

    int A = 1;
    int C = 3;
    int Score = 0;
    int beforeEncodeCalls = 0;
    bool afterDecodeRan = false;
    std::vector<std::string> skipOnEncode;
    std::vector<std::string> skipOnDecode;

    std::string GetB() const { return B; }
    void SetB(std::string b) { B = std::move(b); }

    void SetScore(int score) {
        Score = score;
        if (auto bindings = Bindings()) bindings->Dispatch(BINDING_SCORE);
    }

    void beforeEncode() { HandleBeforeJSONEncode(); }
    void afterDecode() { HandleAfterJSONDecode(); }
    bool canEncode(std::string_view member) { return !Contains(skipOnEncode, member); }
    bool canDecode(std::string_view member) { return !Contains(skipOnDecode, member); }

    static void describe(json::Schema<SampleVO>& s) {
        s.field("A", &SampleVO::A);
        s.field("B", &SampleVO::B);
        s.field("C", &SampleVO::C).exclude();
    }

private:
    void HandleBeforeJSONEncode() { ++beforeEncodeCalls; }
    void HandleAfterJSONDecode() { afterDecodeRan = true; }
    static bool Contains(const std::vector<std::string>& list, std::string_view name) {
        for (const auto& n : list) {
            if (n == name) return true;
        }
        return false;
    }

    std::string B = "b";
};

class RenamedVO : public VAbstractDataVO {
public:
    int A = 7;
    static void describe(json::Schema<RenamedVO>& s) { s.field("A", &RenamedVO::A).key("x").alias("old_x"); }
};

struct Observer {
    std::vector<std::pair<void*, std::string>> seen;
    void Handle(void* sender, const BindingEventArgs& args) { seen.emplace_back(sender, args.PropertyName); }
};

TEST(VAbstractDataVOTest, BindingsAreMadeOnceWithTheRecordAsSender) {
    SampleVO record;
    std::shared_ptr<BindingHelper> first = record.Bindings();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(record.Bindings(), first);

    Observer observer;
    std::vector<std::string> order;
    first->OnPropertyChanged.add([&](void* sender, const BindingEventArgs& args) {
        observer.Handle(sender, args);
        order.push_back("first");
    });
    first->OnPropertyChanged.add([&](void*, const BindingEventArgs&) { order.push_back("second"); });
    record.SetScore(5);
    ASSERT_EQ(observer.seen.size(), 1u);
    EXPECT_EQ(observer.seen[0].first, static_cast<void*>(&record));
    EXPECT_EQ(observer.seen[0].second, "BINDING_SCORE");
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST(VAbstractDataVOTest, DispatchWithoutSubscribersDoesNothing) {
    SampleVO record;
    EXPECT_NO_THROW(record.Bindings()->Dispatch("BINDING_NOBODY"));
}

TEST(VAbstractDataVOTest, DisposalDropsSubscribersAndMakesNoNewBindings) {
    auto record = std::make_shared<SampleVO>();
    std::shared_ptr<BindingHelper> held = record->Bindings();
    int calls = 0;
    held->OnPropertyChanged.add([&](void*, const BindingEventArgs&) { ++calls; });
    record->Dispose();
    EXPECT_TRUE(held->IsDisposed());
    EXPECT_EQ(record->Bindings(), nullptr);
    held->Dispatch("BINDING_SCORE");
    record->SetScore(2);
    EXPECT_EQ(calls, 0);

    // A record whose bindings were never read disposes without making any.
    SampleVO untouched;
    untouched.Dispose();
    EXPECT_TRUE(untouched.IsDisposed());
    EXPECT_EQ(untouched.Bindings(), nullptr);
}

TEST(VAbstractDataVOTest, ASubscriberMayDisposeTheRecordDuringTheRaise) {
    auto record = std::make_shared<SampleVO>();
    int later = 0;
    record->Bindings()->OnPropertyChanged.add([&](void*, const BindingEventArgs&) { record->Dispose(); });
    record->Bindings()->OnPropertyChanged.add([&](void*, const BindingEventArgs&) { ++later; });
    record->SetScore(1);
    // The raise goes on over the list as it stood when it began.
    EXPECT_EQ(later, 1);
    EXPECT_EQ(record->Bindings(), nullptr);
}

TEST(VAbstractDataVOTest, ADispatchFromAHandlerLeavesTheOuterNameAsItWas) {
    SampleVO record;
    std::shared_ptr<BindingHelper> bindings = record.Bindings();
    std::vector<std::string> seen;
    bindings->OnPropertyChanged.add([&](void*, const BindingEventArgs& args) {
        if (args.PropertyName == "BINDING_OUTER")
            bindings->Dispatch("BINDING_INNER_AND_LONGER_THAN_THE_OUTER");
        seen.push_back(args.PropertyName);
    });
    bindings->Dispatch(std::string("BINDING_OUTER"));
    bindings->Dispatch("BINDING_SHORT");
    EXPECT_EQ(seen, (std::vector<std::string>{"BINDING_INNER_AND_LONGER_THAN_THE_OUTER", "BINDING_OUTER",
                                              "BINDING_SHORT"}));
}

TEST(VAbstractDataVOTest, ACopyIsAFreshRecordWithItsOwnBindings) {
    SampleVO record;
    int calls = 0;
    record.Bindings()->OnPropertyChanged.add([&](void*, const BindingEventArgs&) { ++calls; });
    SampleVO copy = record;
    ASSERT_NE(copy.Bindings(), nullptr);
    EXPECT_NE(copy.Bindings(), record.Bindings());
    copy.SetScore(3);
    EXPECT_EQ(calls, 0);

    record.Dispose();
    SampleVO fromDisposed = record;
    EXPECT_FALSE(fromDisposed.IsDisposed());
}

TEST(VAbstractDataVOTest, WritesIncludedMembersOnlyAndRunsTheHooks) {
    SampleVO record;
    record.A = 4;
    record.SetB("bee");
    record.C = 99;
    record.Bindings();
    EXPECT_EQ(VAbstractDataVO::ToJSON(record), R"({"A":4,"B":"bee"})");
    EXPECT_EQ(record.beforeEncodeCalls, 1);

    record.skipOnEncode = {"B"};
    EXPECT_EQ(VAbstractDataVO::ToJSON(record), R"({"A":4})");

    RenamedVO renamed;
    EXPECT_EQ(VAbstractDataVO::ToJSON(renamed), R"({"x":7})");
}

TEST(VAbstractDataVOTest, ReadsBackThroughKeysAliasesAndConditions) {
    auto decoded = json::decode<std::shared_ptr<SampleVO>>(R"({"A":10,"B":"read","C":50})");
    ASSERT_TRUE(decoded.ok()) << decoded.error().message;
    const std::shared_ptr<SampleVO>& record = *decoded;
    EXPECT_EQ(record->A, 10);
    EXPECT_EQ(record->GetB(), "read");
    EXPECT_EQ(record->C, 3);  // excluded: never read
    EXPECT_TRUE(record->afterDecodeRan);

    SampleVO guarded;
    guarded.skipOnDecode = {"A"};
    ASSERT_TRUE(json::decodeInto(guarded, R"({"A":10,"B":"kept"})").ok());
    EXPECT_EQ(guarded.A, 1);
    EXPECT_EQ(guarded.GetB(), "kept");

    for (const char* text : {R"({"x":8})", R"({"old_x":8})"}) {
        auto renamed = json::decode<RenamedVO>(text);
        ASSERT_TRUE(renamed.ok()) << text;
        EXPECT_EQ(renamed->A, 8) << text;
    }

    EXPECT_FALSE(json::decode<SampleVO>("{not json").ok());
}

}  // namespace
