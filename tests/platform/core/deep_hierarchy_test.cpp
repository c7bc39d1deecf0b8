#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/testkit/engine_test.hpp"

using namespace platform;

namespace {

struct Leaf : Component {
    Leaf() : Component(Hooks::Update) {}
    int updates = 0;
    void onUpdate() override { ++updates; }
};

class DeepHierarchyTest : public testkit::EngineTest {};

// Far deeper than any recursive walk survives on the sanitizers' stack.
constexpr int kDepth = 100'000;

TEST_F(DeepHierarchyTest, AHundredThousandLevelChainBuildsMovesDeactivatesAndFrees) {
    size_t before = engine().graph().liveObjectCount();
    Object* root = createObject("Chain");
    Object* last = root;
    for (int i = 1; i < kDepth; ++i) {
        last = createObject("L", &last->transform());
        last->transform().setLocalPosition(Vec3(0, 1, 0));
    }
    Leaf* leaf = last->add<Leaf>();
    EXPECT_EQ(engine().graph().liveObjectCount(), before + kDepth);

    root->transform().setPosition(Vec3(5, 0, 0));
    EXPECT_FLOAT_EQ(last->transform().position().x, 5.0f);
    EXPECT_FLOAT_EQ(last->transform().position().y, float(kDepth - 1));
    EXPECT_EQ(last->path().size(), std::string("Chain").size() + size_t(kDepth - 1) * 2);
    EXPECT_EQ(root->getInChildren<Leaf>(), leaf);
    EXPECT_EQ(root->getAllInChildren<Leaf>().size(), 1u);
    EXPECT_EQ(findObject("L"), &root->transform().child(0)->object());
    step();
    EXPECT_EQ(leaf->updates, 1);

    root->setActive(false);
    EXPECT_FALSE(last->activeInHierarchy());
    EXPECT_EQ(root->getInChildren<Leaf>(), nullptr);
    step();
    EXPECT_EQ(leaf->updates, 1);
    root->setActive(true);
    EXPECT_TRUE(last->activeInHierarchy());

    destroy(root);
    EXPECT_TRUE(last->isDestroyed());
    step();
    EXPECT_EQ(engine().graph().liveObjectCount(), before);
}

struct Numbered : Component {
    int index = 0;
};

struct WalkShape {
    const char* name;
    std::vector<int> fanout;  // children per object at each depth
};

class SubtreeWalkTest : public testkit::EngineTest, public testing::WithParamInterface<WalkShape> {
protected:
    int made = 0;
    void grow(Object* parent, size_t depth) {
        if (depth == GetParam().fanout.size()) return;
        for (int i = 0; i < GetParam().fanout[depth]; ++i) {
            Object* child = createObject("N", &parent->transform());
            child->add<Numbered>()->index = made++;
            grow(child, depth + 1);
        }
    }
    // The reference order: recursive pre-order over active objects.
    static void expectedOrder(const Object& o, std::vector<int>& out) {
        if (!o.activeInHierarchy()) return;
        if (const Numbered* n = o.get<Numbered>()) out.push_back(n->index);
        for (int i = 0; i < o.transform().childCount(); ++i)
            expectedOrder(o.transform().child(i)->object(), out);
    }
};

// Wider or deeper walks than the walk's stack array keep the pre-order.
TEST_P(SubtreeWalkTest, FindsEveryActiveComponentInPreOrder) {
    Object* root = createObject("Root");
    root->add<Numbered>()->index = made++;
    grow(root, 0);
    // A switched-off subtree is skipped.
    if (root->transform().childCount() > 1) root->transform().child(1)->object().setActive(false);
    std::vector<int> expected;
    expectedOrder(*root, expected);

    std::vector<int> got;
    for (Numbered* n : root->getAllInChildren<Numbered>()) got.push_back(n->index);
    EXPECT_EQ(got, expected);
    std::vector<Numbered*> reused(3, nullptr);
    root->getAllInChildren(reused);
    got.clear();
    for (Numbered* n : reused) got.push_back(n->index);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(root->getInChildren<Numbered>(), reused.front());
    destroy(root);
}

INSTANTIATE_TEST_SUITE_P(Object, SubtreeWalkTest,
                         testing::Values(WalkShape{"Narrow", {2, 2}}, WalkShape{"WiderThanTheArray", {40}},
                                         WalkShape{"WideAtEveryLevel", {3, 40, 2}},
                                         WalkShape{"SpillsThenNarrows", {33, 1, 1}},
                                         WalkShape{"DeepChain", std::vector<int>(50, 1)}),
                         [](const testing::TestParamInfo<WalkShape>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
