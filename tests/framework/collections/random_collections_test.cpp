#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/collections/collection_extensions.hpp"
#include "framework/collections/dictionary_extensions.hpp"
#include "framework/collections/shuffle_bag.hpp"
#include "platform/base/ordered_map.hpp"
#include "platform/core/random.hpp"
#include "platform/testkit/engine_test.hpp"

using velmo::CollectionExtensions;
using velmo::DictionaryExtensions;
using velmo::core::collection::ShuffleBag;

namespace {

class RandomCollectionsTest : public platform::testkit::EngineTest {
protected:
    // A copy of the engine's generator, to predict its next draws.
    platform::RandomGenerator engineCopy() const { return platform::random(); }
};

template <typename F>
std::string messageOf(F&& f) {
    try {
        f();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return "";
}

TEST_F(RandomCollectionsTest, PicksDrawTheEngineGeneratorOverTheListCount) {
    reseed(7);
    const std::vector<std::string> lanes{"left", "centre", "right"};
    platform::RandomGenerator expected = engineCopy();
    for (int i = 0; i < 20; ++i) {
        const int index = expected.range(0, 3);
        EXPECT_EQ(CollectionExtensions::GetAtRandom(lanes), lanes[index]);
    }

    std::vector<int> list{10, 20, 30, 40};
    expected = engineCopy();
    const int removeAt = expected.range(0, 4);
    const int removed = list[removeAt];
    EXPECT_EQ(CollectionExtensions::RemoveAtRandom(list), removed);
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(std::count(list.begin(), list.end(), removed), 0);

    std::vector<int> empty;
    CollectionExtensions::InsertAtRandom(empty, 5);
    EXPECT_EQ(empty, std::vector<int>{5});
}

TEST_F(RandomCollectionsTest, InsertAtRandomReachesEveryPositionIncludingTheEnd) {
    std::set<size_t> positions;
    for (int i = 0; i < 200; ++i) {
        std::vector<int> list{1, 2};
        CollectionExtensions::InsertAtRandom(list, 9);
        ASSERT_EQ(list.size(), 3u);
        positions.insert(size_t(std::find(list.begin(), list.end(), 9) - list.begin()));
    }
    EXPECT_EQ(positions, (std::set<size_t>{0, 1, 2}));
}

TEST_F(RandomCollectionsTest, EmptyListsFailWithTheirTextsAndStayUnchanged) {
    std::vector<int> empty;
    EXPECT_EQ(messageOf([&] { CollectionExtensions::GetAtRandom(empty); }),
              "List must contain at least 1 element to return at random.");
    EXPECT_EQ(messageOf([&] { CollectionExtensions::RemoveAtRandom(empty); }),
              "List must contain at least 1 element to remove at random.");
    EXPECT_TRUE(empty.empty());
}

TEST_F(RandomCollectionsTest, ShuffleKeepsTheItemsAndLeavesTheEngineDrawsAlone) {
    const platform::RandomGenerator before = engineCopy();
    std::set<std::vector<int>> orders;
    int swaps = 0;
    for (int i = 0; i < 2000; ++i) {
        std::vector<int> three{1, 2, 3};
        CollectionExtensions::Shuffle(three);
        std::vector<int> sorted = three;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{1, 2, 3}));
        orders.insert(three);
        std::vector<int> two{1, 2};
        CollectionExtensions::Shuffle(two);
        if (two[0] == 2) ++swaps;
    }
    EXPECT_EQ(orders.size(), 6u);
    EXPECT_GT(swaps, 850);
    EXPECT_LT(swaps, 1150);
    EXPECT_EQ(engineCopy().state(), before.state());

    std::vector<int> one{4};
    std::vector<int> none;
    CollectionExtensions::Shuffle(one);
    CollectionExtensions::Shuffle(none);
    EXPECT_EQ(one, std::vector<int>{4});
}

TEST(DictionaryExtensions, AddsChainAndADuplicateKeyChangesNothing) {
    platform::base::OrderedMap<std::string, std::string> vars;
    DictionaryExtensions::AddKeyValuePair(
        DictionaryExtensions::AddKeyValuePair(vars, "CV_BUILD_NUMBER", "1.2.3"), "CV_DEVICE_ID", "abc");
    ASSERT_EQ(vars.size(), 2u);
    EXPECT_EQ(vars.items()[0].first, "CV_BUILD_NUMBER");
    EXPECT_THROW(DictionaryExtensions::AddKeyValuePair(vars, std::string("CV_DEVICE_ID"), std::string("x")),
                 std::invalid_argument);
    EXPECT_EQ(vars.at("CV_DEVICE_ID"), "abc");

    std::map<std::string, int> counts;
    EXPECT_EQ(&DictionaryExtensions::AddKeyValuePair(counts, std::string("a"), 1), &counts);
    EXPECT_THROW(DictionaryExtensions::AddKeyValuePair(counts, std::string("a"), 2), std::invalid_argument);
    EXPECT_EQ(counts.at("a"), 1);
}

using ShuffleBagTest = RandomCollectionsTest;

// Draws n items and sorts them, so that a cycle can be compared with the bag's contents.
std::vector<std::string> drawSorted(ShuffleBag<std::string>& bag, int n) {
    std::vector<std::string> drawn;
    for (int i = 0; i < n; ++i) drawn.push_back(bag.Next());
    std::sort(drawn.begin(), drawn.end());
    return drawn;
}

TEST_F(ShuffleBagTest, EveryCycleHandsOutEachHeldItemOnceInAFreshOrder) {
    ShuffleBag<std::string> bag{"a", "b", "c"};
    std::set<std::vector<std::string>> cycles;
    for (int cycle = 0; cycle < 30; ++cycle) {
        std::vector<std::string> order;
        for (int i = 0; i < 3; ++i) order.push_back(bag.Next());
        // During a cycle the bag enumerates in the cycle's order.
        EXPECT_EQ(std::vector<std::string>(bag.begin(), bag.end()), order);
        cycles.insert(order);
        std::sort(order.begin(), order.end());
        EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
    }
    EXPECT_GT(cycles.size(), 1u);

    ShuffleBag<std::string> repeats;
    repeats.AddMultiple("a", 2);
    repeats.Add("b");
    EXPECT_EQ(repeats.Count(), 3);
    for (int cycle = 0; cycle < 10; ++cycle)
        EXPECT_EQ(drawSorted(repeats, 3), (std::vector<std::string>{"a", "a", "b"}));
}

// After a change, the next Count() draws must be one whole fresh cycle: every item once, in the
// order the bag now enumerates.
void expectFreshCycle(ShuffleBag<std::string>& bag, const std::vector<std::string>& sortedItems) {
    std::vector<std::string> drawn;
    for (int i = 0; i < bag.Count(); ++i) drawn.push_back(bag.Next());
    EXPECT_EQ(std::vector<std::string>(bag.begin(), bag.end()), drawn);
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, sortedItems);
}

TEST_F(ShuffleBagTest, AnyChangeOfTheContentsEndsTheCycle) {
    ShuffleBag<std::string> bag(std::vector<std::string>{"a", "b", "c"});
    for (int round = 0; round < 10; ++round) {
        bag.Next();
        bag.AddMultiple("x", 0);  // adds nothing, still ends the cycle
        EXPECT_EQ(bag.Count(), 3);
        expectFreshCycle(bag, {"a", "b", "c"});
        bag.Next();
        EXPECT_FALSE(bag.Remove("missing"));
        expectFreshCycle(bag, {"a", "b", "c"});
        bag.Next();
        bag.Add("d");
        expectFreshCycle(bag, {"a", "b", "c", "d"});
        bag.Next();
        EXPECT_TRUE(bag.Remove("d"));
        expectFreshCycle(bag, {"a", "b", "c"});
    }
    bag.Next();
    EXPECT_TRUE(bag.Remove("b"));
    EXPECT_FALSE(bag.Contains("b"));
    expectFreshCycle(bag, {"a", "c"});

    std::vector<std::string> copy(4);
    bag.CopyTo(copy, 1);
    EXPECT_EQ(copy[0], "");
    EXPECT_THROW(bag.CopyTo(copy, 3), std::invalid_argument);

    bag.Clear();
    EXPECT_EQ(bag.Count(), 0);
    EXPECT_EQ(messageOf([&] { bag.Next(); }),
              "The shuffle bag has not been initialized with any values. Cannot return a valid item");
    EXPECT_GE(ShuffleBag<int>(16).Capacity(), 16);
    EXPECT_FALSE(bag.IsReadOnly());
}

}  // namespace
