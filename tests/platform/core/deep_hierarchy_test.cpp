#include <gtest/gtest.h>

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

}  // namespace
