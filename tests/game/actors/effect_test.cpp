/*
 * Follows a pooled effect from being taken, through its play and completion, to being culled or
 * returned. Each test takes an effect from the fixture, listens to its events and steps frames on
 * the running clock. Listeners are added before stepping, so that no completion is missed.
 */
#include <gtest/gtest.h>

#include "actors/effect.hpp"
#include "effects/abstract_effect.hpp"
#include "run/modules/gravity_module.hpp"
#include "run/sessions/effect_session.hpp"
#include "tests/game/actors/effect_clock_test.hpp"

namespace kvo::zeph::test {
namespace {

using EffectTest = EffectClockTest;

// A poof of four frames lasts 0.4 s of run time after its play frame.
constexpr int POOF_FRAMES = 1 + 8;

TEST_F(EffectTest, EffectPlaysOnTheFrameAfterPlacementAndCullsWhenItCompletes) {
    Effect* effect = TakeEffect("effect_poof");
    ASSERT_NE(effect->EffectComponent(), nullptr);
    EXPECT_EQ(effect->EffectComponent()->transform().parent(), effect->Visual.get());
    int culled = 0;
    effect->OnShouldBeCulled.add([&](AbstractActor*) { ++culled; });
    // Updating by hand before the first frame must not cull an effect that has not played yet.
    effect->UpdateSelf(0.0f);
    EXPECT_EQ(culled, 0);
    // With frames of 0.05 s, 0.4 s is 8 frames, plus the play frame makes 9. After 8 steps nothing
    // is culled; the ninth culls exactly once.
    step(POOF_FRAMES - 1);
    EXPECT_EQ(culled, 0);
    step();
    EXPECT_EQ(culled, 1);
}

TEST_F(EffectTest, EffectReturnedBeforeItsPlayNeverPlays) {
    Effect* effect = TakeEffect("effect_poof");
    AbstractEffect* hosted = effect->EffectComponent();
    int completed = 0;
    hosted->OnComplete.add([&] { ++completed; });
    pools().ReturnEffect(effect);
    // 27 frames is three times a full play, so a play that was still pending would have completed
    // by now.
    step(3 * POOF_FRAMES);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(effect->IsEffectActive());
}

TEST_F(EffectTest, ReusedEffectPlaysOnceForItsNewPlacement) {
    Effect* effect = TakeEffect("effect_poof");
    pools().ReturnEffect(effect);
    // The same pointer proves the pool handed the effect back; with a fresh one the test would say
    // nothing about reuse.
    ASSERT_EQ(TakeEffect("effect_poof"), effect);
    int completed = 0;
    effect->EffectComponent()->OnComplete.add([&] { ++completed; });
    step(3 * POOF_FRAMES);
    EXPECT_EQ(completed, 1);
}

TEST_F(EffectTest, OnlyTelegraphTargetsFall) {
    for (const auto& [id, falls] :
         {std::pair{"effect_boss_telegraph_target", true}, std::pair{"effect_minion_telegraph_target", true},
          std::pair{"effect_poof", false}, std::pair{"effect_ground_hit", false}}) {
        SCOPED_TRACE(id);
        Effect* effect = TakeEffect(id);
        EXPECT_EQ(effect->CurrentEffectID(), id);
        ASSERT_NE(effect->GravityModule(), nullptr);
        EXPECT_EQ(effect->GravityModule()->IsEnabled(), falls);
    }
}

}  // namespace
}  // namespace kvo::zeph::test
