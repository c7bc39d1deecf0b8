/*
 * Checks how the control of a boss's shot ends: by arrival, by a kill, by the loss of the source
 * or the shot, or by plain disposal. The fixture fires a shot from a flyer toward the character
 * under a probe controller, and both the controller's hooks and the completion listener write to
 * one journal. The tests compare that journal to see which events came, in what order and how
 * often. They hold the controller through a weak pointer, so they can also tell that it keeps
 * itself alive while running and is freed once it ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/boss.hpp"
#include "actors/projectile.hpp"
#include "actors/projectile_controller.hpp"
#include "tests/game/run/projectile_run_test.hpp"

namespace kvo::zeph::test {
namespace {

using Journal = std::vector<std::string>;

// Logs its hooks with the relative distance it was shaped at; a hook may act too.
class ProbeProjectileController : public ProjectileController {
public:
    ProbeProjectileController(Projectile* projectile, AbstractActor* source, AbstractActor* target,
                              Journal* journal)
        : ProjectileController(projectile, source, target), m_Journal(journal) {}

    // An action a test runs inside an update, where it may even kill the projectile.
    std::function<void(ProbeProjectileController&)> InUpdate;
    // The relative distance seen at each shaping, in order; it stays empty if the path was never
    // shaped.
    std::vector<float> Shaped;

protected:
    void InternalOnSelfUpdating(float) override {
        // Read once, so the logged value is the one the path uses. The height is 1 plus a half
        // sine wave: 1 at either end and 2 at a relative distance of 0.5.
        const float r = RelativeDistanceCovered();
        Shaped.push_back(r);
        m_Journal->push_back("update");
        // A path shaped by the relative distance, as the bosses' shots shape theirs.
        ControlledProjectile()->SetVirtualPositionY(1.0f + std::sin(r * 3.14159f));
        // Runs last, because the action may end the control; the distance and the journal entry
        // are already written by then.
        if (InUpdate) InUpdate(*this);
    }
    void InternalOnHandleProjectileControlComplete() override { m_Journal->push_back("arrived"); }

private:
    Journal* m_Journal;
};

class BossProjectileControllerTest : public ProjectileRunTest {
protected:
    // A shot leaving a source `behind` units behind the character, toward the character.
    std::weak_ptr<ProbeProjectileController> Fire(float behind) {
        // The shot starts at the source's own VPZ, so `behind` is also the distance it has to
        // travel: 10 gives 10, 0 gives none and a negative value puts the source ahead of the
        // character.
        source = PlaceFlyer(behind);
        shot = Shot(0.0f, 1.0f, source->VirtualPositionZ());
        auto controller =
            ProjectileController::Start<ProbeProjectileController>(shot, source, &character(), &journal);
        // The text depends on the controller's state at the moment of the call, so the journal
        // shows whether completion is raised before or after disposal.
        controller->OnProjectileHandlingComplete.add([this](ProjectileController* ended) {
            journal.push_back(ended->IsDisposed() ? "complete after disposal" : "complete while live");
        });
        world().AddActor(shot);
        // Returned as a weak pointer, so the strong one ends with this function and the test does
        // not keep the controller alive.
        return controller;
    }
    // A division by a distance of zero would show up as an infinite or undefined coordinate, so
    // all three are checked.
    bool Finite() const {
        return std::isfinite(shot->VirtualPositionX()) && std::isfinite(shot->VirtualPositionY()) &&
               std::isfinite(shot->VirtualPositionZ());
    }

    Journal journal;
    // Both pointers are null until Fire has run.
    Minion* source = nullptr;
    Projectile* shot = nullptr;
};

TEST_F(BossProjectileControllerTest, ShapesThePathEachUpdateThenEndsOnceWhenTheDistanceIsCovered) {
    std::weak_ptr<ProbeProjectileController> weak = Fire(10.0f);
    ASSERT_FALSE(weak.expired()) << "a running controller keeps itself alive";
    EXPECT_NEAR(weak.lock()->DistanceToTravel(), 10.0f, 1e-3f);
    std::vector<float> shaped;
    ASSERT_TRUE(stepUntil(
        [&] {
            // The controller is freed when it ends, so its list is copied at each poll while it
            // still lives. What remains is the copy from the last poll that found it.
            if (auto controller = weak.lock()) shaped = controller->Shaped;
            return shot->HasBeenFlaggedForCulling();
        },
        600, "shot arrived"));
    StepRun(1);
    // Enough samples are needed for the order check to mean something; an empty list would count
    // as sorted.
    ASSERT_GE(shaped.size(), 3u);
    EXPECT_TRUE(std::is_sorted(shaped.begin(), shaped.end()));
    EXPECT_GT(shaped.front(), -0.05f);  // the source moved on first
    EXPECT_LT(shaped.back(), 1.0f);
    // Guards the indexing from the end of the journal below.
    ASSERT_GE(journal.size(), 3u);
    EXPECT_EQ(journal[journal.size() - 3], "update");  // the last shaping, then the test, then the end
    EXPECT_EQ(journal[journal.size() - 2], "arrived");
    EXPECT_EQ(journal.back(), "complete after disposal");
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(Finite());
}

struct NoDistanceCase {
    const char* Name;
    // Where the source stands relative to the character: 0 is the same VPZ.
    float Behind;
};

class ProjectileNoDistanceTest : public BossProjectileControllerTest,
                                 public ::testing::WithParamInterface<NoDistanceCase> {};

TEST_P(ProjectileNoDistanceTest, CountsAsArrivedOnTheFirstUpdateWithoutShapingThePath) {
    std::weak_ptr<ProbeProjectileController> weak = Fire(GetParam().Behind);
    ASSERT_FALSE(weak.expired());
    // Held strongly here, unlike in the other tests, so that the controller can still be examined
    // after it has ended.
    const auto controller = weak.lock();
    EXPECT_LE(controller->DistanceToTravel(), ProjectileController::MIN_DISTANCE_TO_TRAVEL);
    EXPECT_FALSE(controller->HasDistanceToTravel());
    // Without a distance the relative value is fixed at 1, meaning arrived, instead of coming from
    // a division by almost nothing.
    EXPECT_FLOAT_EQ(controller->RelativeDistanceCovered(), 1.0f);
    step();
    // No "update" may come first: arrival is settled before the path is shaped. The whole journal
    // is compared, so an extra event fails too.
    EXPECT_EQ(journal, (Journal{"arrived", "complete after disposal"}));
    EXPECT_TRUE(controller->Shaped.empty());
    EXPECT_TRUE(controller->IsDisposed());
    EXPECT_TRUE(shot->HasBeenFlaggedForCulling());
    EXPECT_TRUE(Finite());
}

// The rows cover a gap of exactly zero, a positive one still under the least distance, and a
// negative one with the source 2 units past the target.
INSTANTIATE_TEST_SUITE_P(Cases, ProjectileNoDistanceTest,
                         ::testing::Values(NoDistanceCase{"SourceAndTargetAtOneVPZ", 0.0f},
                                           NoDistanceCase{"AGapBelowTheLeast", 8e-6f},
                                           NoDistanceCase{"SourceAheadOfTarget", -2.0f}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(BossProjectileControllerTest, KillingTheProjectileInsideItsOwnUpdateEndsOnceAndFreesTheController) {
    std::weak_ptr<ProbeProjectileController> weak = Fire(10.0f);
    int kills = 0;
    // The strong pointer from lock() is gone at the end of this statement, so during the update
    // only the controller's own hold and its caller keep it alive.
    weak.lock()->InUpdate = [&](ProbeProjectileController& controller) {
        ++kills;
        controller.KillProjectile();
        controller.KillProjectile();  // a second kill does nothing
    };
    step();
    EXPECT_EQ(kills, 1);
    // A kill is not an arrival, so "arrived" is absent, and two kills still raise a single
    // completion.
    EXPECT_EQ(journal, (Journal{"update", "complete after disposal"}));
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(shot->HasBeenFlaggedForCulling());
    // Further steps must not reach the ended controller; another update would raise the count.
    StepRun(2);
    EXPECT_EQ(kills, 1);
}

// One way of ending the control from outside an update, with all that the journal should hold
// afterwards.
struct LosingCase {
    const char* Name;
    std::function<void(BossProjectileControllerTest&, ProjectileController&)> Act;
    Journal Expected;
};

// The using declarations make the fixture's protected shot and source public, so the lambdas in
// the table can reach them. Those lambdas get the base type and cast down, which holds because
// this class is the only fixture they are run with.
class ProjectileLosingTest : public BossProjectileControllerTest,
                             public ::testing::WithParamInterface<LosingCase> {
public:
    using BossProjectileControllerTest::shot;
    using BossProjectileControllerTest::source;
};

TEST_P(ProjectileLosingTest, EndsTheControlAndCullsTheShot) {
    std::weak_ptr<ProbeProjectileController> weak = Fire(10.0f);
    StepRun(2);
    // Drops the updates of the two steps before, so that only what the action raises is compared.
    journal.clear();
    // The temporary strong pointer lasts until the end of this statement, so the controller cannot
    // be freed while the action is still using it.
    GetParam().Act(*this, *weak.lock());
    // Checked before any further step: the control has to end during the action itself and not on
    // the next update.
    EXPECT_EQ(journal, GetParam().Expected);
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(shot->HasBeenFlaggedForCulling());
    // Two more steps show that nothing is raised a second time later on.
    StepRun(2);
    EXPECT_EQ(journal, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ProjectileLosingTest,
    ::testing::Values(LosingCase{"SourceCulled",
                                 [](BossProjectileControllerTest& t, ProjectileController&) {
                                     // Losing the source ends the control as well, although the
                                     // shot itself was not touched.
                                     static_cast<ProjectileLosingTest&>(t).source->Cull();
                                 },
                                 {"complete after disposal"}},
                      LosingCase{"ShotCulled",
                                 [](BossProjectileControllerTest& t, ProjectileController&) {
                                     static_cast<ProjectileLosingTest&>(t).shot->Cull();
                                 },
                                 {"complete after disposal"}},
                      LosingCase{
                          "Killed",
                          [](BossProjectileControllerTest&, ProjectileController& c) { c.KillProjectile(); },
                          {"complete after disposal"}},
                      LosingCase{"DisposedRaisesNothing",
                                 [](BossProjectileControllerTest&, ProjectileController& c) {
                                     // Plain disposal raises no completion, unlike KillProjectile,
                                     // and a second call changes nothing. The shot is still
                                     // expected to be flagged for culling.
                                     c.Dispose();
                                     c.Dispose();
                                 },
                                 {}}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace kvo::zeph::test
