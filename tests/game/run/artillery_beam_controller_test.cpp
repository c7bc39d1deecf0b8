// The bosses' artillery beam controller: the spawn after its run-time delay, a beam the pool
// refuses, and the ends without a beam left.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/beam_weapon.hpp"
#include "actors/boss.hpp"
#include "actors/projectile.hpp"
#include "bosses/common/base_artillery_beam_weapon_controller.hpp"
#include "run/definitions/beam_weapon_definition.hpp"
#include "run/sessions/beam_weapon_session.hpp"
#include "run/sessions/game_session.hpp"
#include "run/timing/game_timer.hpp"
#include "tests/game/run/projectile_run_test.hpp"

namespace kvo::zeph::test {
namespace {

using Journal = std::vector<std::string>;

// Aims from a fixed spawn point at a fixed target at a fixed depth, logging what it is asked.
class ProbeBeamController : public BaseArtilleryBeamWeaponController {
public:
    // These values differ from the attack target used in the first test, so a check can tell which
    // callback supplied a point.
    static constexpr platform::Vec3 SPAWN_POINT{0.0f, 5.0f, 0.0f};
    static constexpr platform::Vec3 TARGET_POINT{0.0f, 5.0f, 40.0f};
    static constexpr float VIRTUAL_Z = 100.0f;

    // The journal is borrowed from the fixture and has to outlive the controller, which writes to
    // it up to its disposal.
    ProbeBeamController(std::shared_ptr<kvo::zeph::BeamWeaponSession> session, kvo::zeph::Boss* boss,
                        float delay, Journal* journal)
        : BaseArtilleryBeamWeaponController(std::move(session), boss, delay), m_Journal(journal) {}

    int Progress = 0;

protected:
    platform::Vec3 GetSpawnPoint() override { return SPAWN_POINT; }
    platform::Vec3 GetTargetPoint() override { return TARGET_POINT; }
    float GetVirtualZ() override { return VIRTUAL_Z; }
    void UpdateTargeting() override { m_Journal->push_back("targeting"); }
    // Counted and not logged, because the number of progress calls depends on the frames and would
    // spoil the exact journal comparisons.
    void HandleOnBeamProgress(platform::Vec3, platform::Vec3) override { ++Progress; }
    void DisposeSelf() override {
        // Logged before the base class acts, so the entry marks the start of the disposal.
        m_Journal->push_back("dispose");
        BaseArtilleryBeamWeaponController::DisposeSelf();
    }

private:
    Journal* m_Journal;
};

class BeamControllerTest : public ProjectileRunTest {
protected:
    // Spawn point and depth get the session's default callbacks, which the controller is expected
    // to replace with its own. A target passed in here is expected to stay.
    std::shared_ptr<BeamWeaponSession> Session(BeamWeaponSession::PointCallback target = nullptr) {
        auto session = std::make_shared<BeamWeaponSession>(
            game().Definition->BeamWeaponDefinitions.at(0), BeamWeaponSession::DEFAULT_GET_SPAWNPOINT,
            std::move(target), BeamWeaponSession::DEFAULT_GET_VIRTUAL_Z);
        // Must be above zero for the beam to be accepted; the refusal test sets it to 0.
        session->LifetimeLengthTarget = 3.0f;
        session->VisibleLengthTarget = 3.0f;
        session->CullingLengthTarget = 6.0f;
        session->BeamSpeed = 30.0f;
        return session;
    }
    // Returns only a weak pointer: the local strong one ends with this function, so a later expiry
    // shows that nothing else holds the controller. The handlers are added after Start, which is
    // early enough because the tests use a delay above zero.
    std::weak_ptr<ProbeBeamController> Start(std::shared_ptr<BeamWeaponSession> session, float delay) {
        auto controller = BaseArtilleryBeamWeaponController::Start<ProbeBeamController>(
            std::move(session), registry().Boss.get(), delay, &journal);
        controller->OnBeamSpawned.add(
            [this](BaseArtilleryBeamWeaponController*) { journal.push_back("spawned"); });
        controller->OnBeamComplete.add([this](BaseArtilleryBeamWeaponController* ended) {
            // Tells a completion raised by a live controller from one raised after its disposal,
            // so the order shows up in the journal.
            journal.push_back(ended->IsDisposed() ? "complete after disposal" : "complete");
        });
        return controller;
    }
    void RunFor(float seconds) {
        float elapsed = 0.0f;
        // Adds up the game timer's own steps, so frames in which run time stands still do not
        // count. The small tolerance below absorbs rounding in the float sum.
        auto token = GameTimer::Instance()->OnDeltaTime.add([&](float dt) { elapsed += dt; });
        stepUntil([&] { return elapsed >= seconds - 1e-4f; }, 20000, "run time");
        // The handler refers to a local variable, so it must be removed before this function
        // returns.
        GameTimer::Instance()->OnDeltaTime.remove(token);
    }
    void GameOver() { registry().GameSession->Bindings()->Dispatch(GameSession::BINDING_GAME_OVER); }

    Journal journal;
};

TEST_F(BeamControllerTest, SpawnsAfterItsRunTimeDelayFillsOnlyTheDefaultCallbacksAndEndsWithTheBeam) {
    const platform::Vec3 attackTarget(1.0f, 2.0f, 3.0f);
    auto session = Session([attackTarget] { return attackTarget; });
    std::vector<AbstractActor*> added;
    // The token ends the subscription at the end of the test, before the list that its handler
    // fills goes away.
    platform::Event<AbstractActor*>::ScopedToken adding =
        registry().Boss->OnShouldAddActor.addScoped([&](AbstractActor* actor) { added.push_back(actor); });
    std::weak_ptr<ProbeBeamController> weak = Start(session, 0.5f);

    RunFor(0.3f);
    // After 0.3 s of the 0.5 s delay, run time is stopped for 60 frames. The beam must still be
    // missing afterwards, since the delay counts run time and not frames; 0.25 s more makes 0.55
    // and passes it.
    GameTimer::Instance()->SetDeltaTimeModifier(0.0f);
    step(60);
    GameTimer::Instance()->SetDeltaTimeModifier(1.0f);
    ASSERT_FALSE(weak.expired());
    EXPECT_EQ(weak.lock()->SpawnedBeam(), nullptr);
    EXPECT_TRUE(journal.empty());
    RunFor(0.25f);
    ASSERT_FALSE(weak.expired());
    BeamWeapon* beam = weak.lock()->SpawnedBeam();
    ASSERT_NE(beam, nullptr);
    // The beam is handed to the run through the boss's event, exactly once.
    EXPECT_EQ(added, (std::vector<AbstractActor*>{beam}));
    EXPECT_EQ(journal, (Journal{"targeting", "spawned"}));
    EXPECT_EQ(session->GetSpawnPoint(), ProbeBeamController::SPAWN_POINT);
    EXPECT_EQ(session->GetTargetPoint(), attackTarget);  // the attack's own callback stays
    EXPECT_FLOAT_EQ(session->GetVirtualZ(), ProbeBeamController::VIRTUAL_Z);
    step();
    ASSERT_FALSE(weak.expired());
    EXPECT_GT(weak.lock()->Progress, 0);
    EXPECT_FLOAT_EQ(beam->VirtualPositionZ(), ProbeBeamController::VIRTUAL_Z);

    ASSERT_TRUE(stepUntil([&] { return weak.expired(); }, 600, "beam ended"));
    // The completion comes before the disposal, and each is logged once.
    EXPECT_EQ(journal, (Journal{"targeting", "spawned", "complete", "dispose"}));
    // Reads the beam after its controller has gone, so the beam has to outlive the controller.
    EXPECT_TRUE(beam->HasBeenFlaggedForCulling());
}

TEST_F(BeamControllerTest, ABeamThePoolRefusesEndsTheControllerAtItsSpawn) {
    auto session = Session();
    session->LifetimeLengthTarget = 0.0f;  // a beam that could never end
    std::weak_ptr<ProbeBeamController> weak = Start(session, 0.2f);
    RunFor(0.5f);
    EXPECT_TRUE(weak.expired());
    // With no beam there is no targeting, spawn or completion entry; the controller just disposes
    // of itself when its delay ends.
    EXPECT_EQ(journal, (Journal{"dispose"}));
}

struct BeamEndCase {
    const char* Name;
    // When the controller is ended: before its delay has passed, or with its beam live.
    bool BeamLive;
    // Takes the base fixture because the derived one is declared only later and needs this struct
    // as its parameter type.
    std::function<void(BeamControllerTest&, BaseArtilleryBeamWeaponController&)> End;
};

// Makes the protected GameOver public, since the lambdas in the case table are not members of the
// fixture.
class BeamControllerEndTest : public BeamControllerTest, public ::testing::WithParamInterface<BeamEndCase> {
public:
    using BeamControllerTest::GameOver;
};

TEST_P(BeamControllerEndTest, EndsWithoutABeamLeftOrACompletionRaised) {
    const BeamEndCase& c = GetParam();
    std::weak_ptr<ProbeBeamController> weak = Start(Session(), 0.5f);
    // Copied now, because the controller no longer exists when the pending call is checked.
    const uint32_t call = weak.lock()->GameTimerID();
    BeamWeapon* beam = nullptr;
    if (c.BeamLive) {
        // Just past the 0.5 s delay, so the beam has been spawned but is far from its end.
        RunFor(0.55f);
        ASSERT_FALSE(weak.expired());
        beam = weak.lock()->SpawnedBeam();
        ASSERT_NE(beam, nullptr);
    }
    // Drops the targeting and spawn entries of the live cases, so that both kinds compare with the
    // same journal.
    journal.clear();
    // The temporary strong pointer keeps the controller alive until this statement ends, even if
    // it disposes of itself inside. The next line then checks that no other owner is left.
    c.End(*this, *weak.lock());
    EXPECT_TRUE(weak.expired());
    EXPECT_FALSE(GameTimer::Instance()->IsCallPending(call));
    EXPECT_EQ(journal, (Journal{"dispose"}));
    if (beam) {
        EXPECT_TRUE(beam->HasBeenFlaggedForCulling());
    }
    // Runs well past the original delay, so a spawn call that had survived would show up in the
    // journal.
    RunFor(1.0f);
    EXPECT_EQ(journal, (Journal{"dispose"}));  // no beam spawned later, no completion
}

INSTANTIATE_TEST_SUITE_P(
    Ways, BeamControllerEndTest,
    ::testing::Values(BeamEndCase{"GameOverBeforeTheDelay", false,
                                  [](BeamControllerTest& t, BaseArtilleryBeamWeaponController&) {
                                      // The cast holds because these cases are instantiated only
                                      // for BeamControllerEndTest.
                                      static_cast<BeamControllerEndTest&>(t).GameOver();
                                  }},
                      BeamEndCase{
                          "DisposedBeforeTheDelay", false,
                          [](BeamControllerTest&, BaseArtilleryBeamWeaponController& c) { c.Dispose(); }},
                      BeamEndCase{"GameOverWithTheBeamLive", true,
                                  [](BeamControllerTest& t, BaseArtilleryBeamWeaponController&) {
                                      static_cast<BeamControllerEndTest&>(t).GameOver();
                                  }},
                      BeamEndCase{"DisposedWithTheBeamLive", true,
                                  [](BeamControllerTest&, BaseArtilleryBeamWeaponController& c) {
                                      c.Dispose();
                                      // A second call must do nothing: the journal still has to
                                      // hold a single "dispose" entry.
                                      c.Dispose();
                                  }}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace kvo::zeph::test
