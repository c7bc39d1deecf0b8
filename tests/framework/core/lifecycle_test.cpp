#include <gtest/gtest.h>

#include "framework/core/v_abstract_disposable.hpp"
#include "framework/core/v_behaviour.hpp"
#include "platform/core/app.hpp"
#include "platform/testkit/engine_test.hpp"

using namespace velmo;

namespace {

struct Counted : VAbstractDisposable {
    int* count;
    explicit Counted(int* c) : count(c) {}
    void DisposeSelf() override {
        ++*count;
        VAbstractDisposable::DisposeSelf();
    }
};

TEST(VAbstractDisposable, DisposeRunsDisposeSelfOnceAndSetsTheFlagAfterwards) {
    int count = 0;
    Counted c(&count);
    EXPECT_FALSE(c.IsDisposed());
    c.Dispose();
    c.Dispose();
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(c.IsDisposed());
}

// Two objects that dispose each other: each skips the partner once the partner's flag is set.
struct Partner : VAbstractDisposable {
    Partner* other = nullptr;
    int runs = 0;
    bool disposing = false;
    void DisposeSelf() override {
        ++runs;
        disposing = true;
        if (other && !other->disposing && !other->IsDisposed()) other->Dispose();
    }
};

TEST(VAbstractDisposable, MutualDisposalRunsEachOnce) {
    Partner a, b;
    a.other = &b;
    b.other = &a;
    a.Dispose();
    EXPECT_EQ(a.runs, 1);
    EXPECT_EQ(b.runs, 1);
    EXPECT_TRUE(a.IsDisposed() && b.IsDisposed());
}

class Behaviour : public VBehaviour {
public:
    explicit Behaviour(int* c) : count(c) {}
    int* count;

protected:
    void DisposeSelf() override {
        ++*count;
        VBehaviour::DisposeSelf();
    }
};

class VBehaviourTest : public platform::testkit::EngineTest {
protected:
    int count = 0;
};

TEST_F(VBehaviourTest, DestroyingTheObjectDisposesOnce) {
    platform::Object* o = platform::createObject("O");
    auto* b = o->add<Behaviour>(&count);
    platform::destroy(o);
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(b->IsDisposed());
    EXPECT_TRUE(b->IsSceneObjectDestroyed());
    step();
}

TEST_F(VBehaviourTest, DisposingDestroysTheObjectOnce) {
    platform::Object* o = platform::createObject("O");
    platform::Object* child = platform::createObject("Child", &o->transform());
    auto* inner = child->add<Behaviour>(&count);
    auto* b = o->add<Behaviour>(&count);
    platform::Ref<platform::Object> ref(o);
    b->Dispose();
    b->Dispose();
    EXPECT_FALSE(ref);
    EXPECT_EQ(count, 2);  // the child's behaviour went with its object
    EXPECT_TRUE(inner->IsDisposed());
    step();
}

TEST_F(VBehaviourTest, QuittingFlagStaysSet) {
    EXPECT_FALSE(VBehaviour::IsAppQuitting());
    platform::AppControl::quit();
    step();
    EXPECT_TRUE(VBehaviour::IsAppQuitting());
    EXPECT_TRUE(VBehaviour::IsAppQuitting());
}

TEST_F(VBehaviourTest, AFreshEngineStartsWithTheFlagClear) {
    platform::AppControl::quit();
    step();
    restartProcess();
    EXPECT_FALSE(VBehaviour::IsAppQuitting());
}

}  // namespace
