#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "framework/collections/serializable_string_sprite_dictionary.hpp"
#include "framework/collections/simple_engine_serializable_dictionary.hpp"
#include "platform/codec/json/json.hpp"

using velmo::data::SimpleEngineSerializableDictionary;

namespace {

// Opens the stored lists and the lock to the tests.
class Dictionary : public SimpleEngineSerializableDictionary<std::string, int> {
public:
    using Base = SimpleEngineSerializableDictionary<std::string, int>;
    void SetLists(std::vector<std::string> keys, std::vector<int> values) {
        m_Keys = std::move(keys);
        m_Values = std::move(values);
    }
    const std::vector<std::string>& StoredKeys() const { return m_Keys; }
    const std::vector<int>& StoredValues() const { return m_Values; }
    std::recursive_mutex& Sync() { return m_Sync; }

    // Runs during the after-deserialise hook, on the hook's thread.
    std::function<void()> onAdd;
    void Add(const std::string& key, int value) override {
        if (onAdd) onAdd();
        Base::Add(key, value);
    }
    using Base::Add;
};

std::vector<std::pair<std::string, int>> Entries(const Dictionary& d) {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& kv : d.GetEnumerator()) out.push_back(kv);
    return out;
}

TEST(SimpleEngineSerializableDictionaryTest, MapOperationsAndTheirErrors) {
    Dictionary d;
    d.Add("a", 1);
    d.Set("b", 2);
    d.Set("a", 10);
    EXPECT_EQ(d.Count(), 2);
    EXPECT_EQ(d["a"], 10);
    EXPECT_THROW(d.Get("zz"), std::out_of_range);
    EXPECT_THROW(d.Add("a", 3), std::invalid_argument);
    int value = -1;
    EXPECT_FALSE(d.TryGetValue("zz", value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(d.TryGetValue("b", value));
    EXPECT_EQ(value, 2);
    EXPECT_TRUE(d.Remove("b"));
    EXPECT_FALSE(d.Remove("b"));
    EXPECT_FALSE(d.ContainsKey("b"));

    // Keys and Values are live views of the map.
    auto keys = d.Keys();
    auto values = d.Values();
    d.Set("c", 3);
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.end()), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(std::vector<int>(values.begin(), values.end()), (std::vector<int>{10, 3}));

    std::vector<std::pair<std::string, int>> array;
    EXPECT_THROW(d.IsReadOnly(), std::logic_error);
    EXPECT_THROW(d.Add(std::make_pair(std::string("p"), 1)), std::logic_error);
    EXPECT_THROW(d.Contains(std::make_pair(std::string("a"), 10)), std::logic_error);
    EXPECT_THROW(d.CopyTo(array, 0), std::logic_error);
    EXPECT_THROW(d.Remove(std::make_pair(std::string("a"), 10)), std::logic_error);
    d.Clear();
    EXPECT_EQ(d.Count(), 0);

    SimpleEngineSerializableDictionary<std::shared_ptr<int>, int> pointers;
    EXPECT_THROW(pointers.Add(nullptr, 1), std::invalid_argument);

    velmo::data::SerializableStringSpriteDictionary sprites;
    std::shared_ptr<platform::render::Sprite> sprite;
    EXPECT_FALSE(sprites.TryGetValue("icon", sprite));
    EXPECT_EQ(sprite, nullptr);
}

TEST(SimpleEngineSerializableDictionaryTest, ChangingTheMapDuringAWalkFailsItsNextStep) {
    Dictionary d;
    d.Add("a", 1);
    d.Add("b", 2);
    auto e = d.GetEnumerator();
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current().first, "a");
    d.Set("c", 3);
    EXPECT_THROW(e.MoveNext(), std::logic_error);
}

TEST(SimpleEngineSerializableDictionaryTest, HooksSnapshotAndRebuildTheMap) {
    Dictionary d;
    d.BeforeSerialize();
    EXPECT_TRUE(d.StoredKeys().empty());
    EXPECT_TRUE(d.StoredValues().empty());
    d.AfterDeserialize();
    EXPECT_EQ(d.Count(), 0);

    d.Add("x", 1);
    d.Add("y", 2);
    d.BeforeSerialize();
    EXPECT_EQ(d.StoredKeys(), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(d.StoredValues(), (std::vector<int>{1, 2}));
    d.Add("later", 3);
    d.AfterDeserialize();
    EXPECT_EQ(Entries(d), (std::vector<std::pair<std::string, int>>{{"x", 1}, {"y", 2}}));

    const struct {
        std::vector<std::string> keys;
        std::vector<int> values;
        bool fails;
        std::vector<std::pair<std::string, int>> left;
    } cases[] = {
        {{"a", "b"}, {1, 2, 3}, false, {{"a", 1}, {"b", 2}}},
        {{"a", "a"}, {1, 2}, true, {{"a", 1}}},
        {{"a", "b"}, {1}, true, {{"a", 1}}},
    };
    for (const auto& c : cases) {
        Dictionary rebuilt;
        rebuilt.SetLists(c.keys, c.values);
        if (c.fails) {
            EXPECT_ANY_THROW(rebuilt.AfterDeserialize());
        } else {
            EXPECT_NO_THROW(rebuilt.AfterDeserialize());
        }
        EXPECT_EQ(Entries(rebuilt), c.left);
        // The lock was released by the failing hook.
        std::thread other([&] {
            EXPECT_TRUE(rebuilt.Sync().try_lock());
            rebuilt.Sync().unlock();
        });
        other.join();
    }
}

TEST(SimpleEngineSerializableDictionaryTest, TheRecordMappingStoresTheListsThroughTheHooks) {
    using Plain = SimpleEngineSerializableDictionary<std::string, int>;
    Plain d;
    d.Add("one", 1);
    d.Add("two", 2);
    const std::string text = platform::codec::json::encode(d);
    EXPECT_EQ(text, R"({"m_Keys":["one","two"],"m_Values":[1,2]})");
    auto back = platform::codec::json::decode<Plain>(text);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->Get("two"), 2);
    EXPECT_FALSE(platform::codec::json::decode<Plain>(R"({"m_Keys":["a","a"],"m_Values":[1,2]})").ok());
}

TEST(SimpleEngineSerializableDictionaryTest, AHookHoldsTheLockForItsWholeRun) {
    Dictionary d;
    d.SetLists({"a", "b", "c"}, {1, 2, 3});
    std::vector<bool> lockedElsewhere;
    d.onAdd = [&] {
        std::thread other([&] {
            const bool got = d.Sync().try_lock();
            if (got) d.Sync().unlock();
            lockedElsewhere.push_back(!got);
        });
        other.join();
    };
    d.AfterDeserialize();
    EXPECT_EQ(lockedElsewhere, (std::vector<bool>{true, true, true}));
}

TEST(SimpleEngineSerializableDictionaryTest, ConcurrentWritersLoseNothing) {
    Dictionary d;
    constexpr int kThreads = 4;
    constexpr int kPerThread = 200;
    std::atomic<int> snapshots{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                const std::string key = std::to_string(t) + "_" + std::to_string(i);
                d.Add(key, i);
                d.Set(key, i + 1);
                int v = 0;
                EXPECT_TRUE(d.TryGetValue(key, v));
                if (i % 50 == 0) {
                    d.BeforeSerialize();
                    ++snapshots;
                }
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(d.Count(), kThreads * kPerThread);
    EXPECT_EQ(snapshots.load(), kThreads * kPerThread / 50);
    d.BeforeSerialize();
    EXPECT_EQ(d.StoredKeys().size(), size_t(kThreads * kPerThread));
    EXPECT_EQ(d.Get("3_199"), 200);
}

struct SpriteOrder {
    const char* name;
    const char* left;  // nullptr: no sprite
    const char* right;
    int order;
};

class SortSpritesTest : public ::testing::TestWithParam<SpriteOrder> {};

TEST_P(SortSpritesTest, OrdersByNameAsTheCultureDoes) {
    const SpriteOrder& c = GetParam();
    auto make = [](const char* name) -> std::shared_ptr<platform::render::Sprite> {
        if (!name) return nullptr;
        auto sprite =
            std::make_shared<platform::render::Sprite>(nullptr, platform::Rect(), platform::Vec2(), 100.0f);
        sprite->setName(name);
        return sprite;
    };
    auto left = make(c.left);
    auto right = make(c.right);
    EXPECT_EQ(velmo::data::SerializableStringSpriteDictionary::SortSprites(left.get(), right.get()), c.order);
    EXPECT_EQ(velmo::data::SerializableStringSpriteDictionary::SortSprites(right.get(), left.get()),
              -c.order);
}

INSTANTIATE_TEST_SUITE_P(Pairs, SortSpritesTest,
                         ::testing::Values(SpriteOrder{"Equal", "icon_ink", "icon_ink", 0},
                                           SpriteOrder{"Alphabetical", "icon_ink", "icon_vuzez", -1},
                                           SpriteOrder{"CaseIgnoredFirst", "Icon_b", "icon_a", 1},
                                           SpriteOrder{"LowerBeforeUpper", "icon_a", "Icon_a", -1},
                                           SpriteOrder{"PrefixFirst", "icon", "icon_a", -1},
                                           SpriteOrder{"LeftMissing", nullptr, "icon", 0},
                                           SpriteOrder{"BothMissing", nullptr, nullptr, 0}),
                         [](const ::testing::TestParamInfo<SpriteOrder>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
