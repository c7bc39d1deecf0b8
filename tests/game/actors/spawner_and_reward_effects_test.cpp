// The minion spawner's portal, the reward effect and the effects that complete on a timer.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/zeph_application.hpp"
#include "effects/bomb_explosion_effect.hpp"
#include "effects/boss_telegraph_target_effect.hpp"
#include "effects/effect_templates.hpp"
#include "effects/gold_pillar_particle_effect.hpp"
#include "effects/minion_reward_effect.hpp"
#include "effects/minion_spawner_effect.hpp"
#include "effects/minion_telegraph_target_effect.hpp"
#include "effects/poof_effect.hpp"
#include "effects/telegraph_blink.hpp"
#include "effects/wave_effect.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/rect_transform.hpp"
#include "tests/game/actors/effect_clock_test.hpp"

namespace kvo::zeph::test {
namespace {

using VisualEffectsTest = EffectClockTest;

// ---- Portal ---------------------------------------------------------------------------------

TEST_F(VisualEffectsTest, SpawnerPortalGrowsPulsesAndIsDismissedInOrder) {
    auto* portal = Take<MinionSpawnerEffect>("effect_minion_spawner");
    ASSERT_NE(portal, nullptr);
    // Set before the first step, so the portal grows to 2 and the later sizes are measured against
    // it.
    portal->Scale = 2.0f;
    std::vector<std::string> events;
    // The three callbacks write to one list, which makes their order part of the comparison.
    portal->OnAnimateInComplete.add([&](MinionSpawnerEffect*) { events.push_back("in"); });
    portal->OnAnimateOutComplete.add([&](MinionSpawnerEffect*) { events.push_back("out"); });
    portal->OnComplete.add([&] { events.push_back("complete"); });
    step(22);
    EXPECT_EQ(events, std::vector<std::string>{"in"});
    EXPECT_FLOAT_EQ(portal->m_TheVoid->localScale().x, 2.0f);
    portal->SpawningPulse(0.4f);
    // Four steps in, the pulse is near its peak of about 1.33 times the scale: 2 * 1.33 = 2.66.
    // Five steps later it must be back at exactly 2.
    step(4);
    EXPECT_NEAR(portal->m_TheVoid->localScale().x, 2.66f, 0.01f);
    step(5);
    EXPECT_FLOAT_EQ(portal->m_TheVoid->localScale().x, 2.0f);
    // A normal dismissal shrinks the portal to 0 and raises the out event before the general
    // completion.
    portal->Dismiss();
    step(22);
    EXPECT_EQ(events, (std::vector<std::string>{"in", "out", "complete"}));
    EXPECT_FLOAT_EQ(portal->m_TheVoid->localScale().x, 0.0f);
}

TEST_F(VisualEffectsTest, ImmediateDismissRaisesOnlyComplete) {
    auto* portal = Take<MinionSpawnerEffect>("effect_minion_spawner");
    std::vector<std::string> events;
    portal->OnAnimateOutComplete.add([&](MinionSpawnerEffect*) { events.push_back("out"); });
    portal->OnComplete.add([&] { events.push_back("complete"); });
    // One step alone leaves the portal still growing, so the dismissal interrupts that animation.
    step();
    portal->DismissImediate();
    // Thirty steps outlast the 22 in which a normal dismissal finishes, so a late out event would
    // be recorded.
    step(30);
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
}

// ---- Reward ---------------------------------------------------------------------------------

struct RewardCase {
    const char* Name;
    int32_t Soup, Xp;
    float ExperienceStart;  // seconds after the animation starts
};

class RewardTest : public EffectClockTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardTest, PartsStartInTurnAndTheEffectEndsAfterThem) {
    const RewardCase& c = GetParam();
    auto* reward = Take<MinionRewardEffect>("effect_minion_reward_indicator");
    ASSERT_NE(reward, nullptr);
    reward->SetRewardAmounts(c.Soup, c.Xp);
    // A part with no amount has its root switched off, as the soup part does in the ExperienceOnly
    // case.
    EXPECT_EQ(reward->m_VuzezEdirRoot->object().activeSelf(), c.Soup > 0);
    EXPECT_EQ(reward->m_ExperienceRoot->object().activeSelf(), c.Xp > 0);
    const int animationFrame = 2;  // play, then the animation one frame later
    // Rounding to the nearest frame matters, because the float quotient may fall just below a
    // whole number and a plain cast would lose a frame.
    const int xpFrame = animationFrame + int(std::lround(c.ExperienceStart / FRAME));
    // Frames count from 1, so 0 is free to mean that nothing has happened yet. The completion
    // callback reads the running frame by reference, and the loop stops on the first completion or
    // after 80 frames.
    int frame = 0, xpSeen = 0, completeFrame = 0;
    reward->OnComplete.add([&] { completeFrame = frame; });
    for (frame = 1; frame <= 80 && !completeFrame; ++frame) {
        step();
        // The first scale above zero marks the start of the experience part; later frames leave
        // the record alone.
        if (!xpSeen && reward->m_ExperienceRoot->localScale().x > 0.0f) xpSeen = frame;
    }
    EXPECT_NEAR(xpSeen, xpFrame, 1);
    // The last part decides the length. With both parts that is 0.6 + 1.53 = 2.13 s, with
    // experience alone 1.53 s.
    const float length = (c.Soup > 0 ? c.ExperienceStart : 0.0f) + 1.53f;
    EXPECT_NEAR(completeFrame, animationFrame + length / FRAME, 2);
}

INSTANTIATE_TEST_SUITE_P(Amounts, RewardTest,
                         ::testing::Values(RewardCase{"ExperienceOnly", 0, 5, 0.0f},
                                           RewardCase{"Both", 1250, 5, 0.6f}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(VisualEffectsTest, RewardSizesTextsAndGlowsFromTheAmounts) {
    auto* reward = Take<MinionRewardEffect>("effect_minion_reward_indicator");
    reward->SetRewardAmounts(1250, -3);
    EXPECT_EQ(reward->m_VuzezEdirAmountText->text(), "1,250");
    // The thousands separator takes up width like a digit: "1,250" has 5 characters, so 6.5.
    const float textWidth = 5 * 1.3f;
    EXPECT_FLOAT_EQ(reward->m_VuzezEdirAmountText->rectTransform()->sizeDelta().x, textWidth);
    const float icon = reward->m_VuzezEdirIcon->size().x;
    EXPECT_FLOAT_EQ(reward->m_VuzezEdirGlow->size().x, icon + 1.0f + textWidth);
    // The icon moves left by half the text width, here 3.25, to make room for the number beside
    // it.
    EXPECT_FLOAT_EQ(reward->m_VuzezEdirIcon->transform().localPosition().x, -0.5f * textWidth);
    EXPECT_FALSE(reward->ExperienceEnabled()) << "negative amounts count as none";
    // The same effect is given new amounts, so the second call must replace what the first one set
    // up.
    reward->SetRewardAmounts(0, 42);
    EXPECT_EQ(reward->m_ExperienceText->text(), "XP<color=#fff>42</color>");
    // The two letters of the label and the two digits count, which gives 5.2.
    EXPECT_FLOAT_EQ(reward->m_ExperienceText->rectTransform()->sizeDelta().x, 2 * 1.3f + 2 * 1.3f)
        << "the markup does not count";
}

// ---- Timed completions ----------------------------------------------------------------------

struct CompletionCase {
    const char* Name;
    const char* ID;
    int Frames;  // from placement, the play frame included
};

class EffectCompletionTest : public EffectClockTest, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(EffectCompletionTest, CompletesOnTimeAndLeavesNoHandleBehind) {
    const CompletionCase& c = GetParam();
    // The tests hold the actor and its effect component apart: the actor comes from the ID, while
    // completion and handles belong to the component.
    Effect* actor = TakeEffect(c.ID);
    AbstractEffect* effect = actor->EffectComponent();
    ASSERT_NE(effect, nullptr);
    // The pillar does not end by itself. With a limit of 10 the helper answers 11, one past the
    // limit, to say that no completion came.
    if (auto* pillar = dynamic_cast<GoldPillarParticleEffect*>(effect)) {
        step();
        EXPECT_EQ(FramesUntilComplete(*pillar, 10), 11) << "plays until stopped";
        // From here the pillar winds down, so its expected frames run from this stop and not from
        // the placement.
        pillar->Stop();
    }
    EXPECT_NEAR(FramesUntilComplete(*effect, 200), c.Frames, 1);
    // The cast yields null for effects of another type, so the handle is checked just where the
    // class has one. A handle still held here would mean the timer outlived the effect.
    if (auto* burst = dynamic_cast<ParticleBurstEffect*>(effect)) {
        EXPECT_FALSE(burst->HasPendingHandle());
    }
    if (auto* facing = dynamic_cast<CameraFacingEffect*>(effect)) {
        EXPECT_FALSE(facing->HasUpdateHandle());
    }
}

// In the sums the leading 1 is the play frame and the rest is the effect's own run, as in 1 + 14
// for BossHit. GoldPillar has a plain 40 because its count starts at the stop.
INSTANTIATE_TEST_SUITE_P(Effects, EffectCompletionTest,
                         ::testing::Values(CompletionCase{"GroundHit", "effect_ground_hit", 1 + 3},
                                           CompletionCase{"BossHit", "effect_boss_hit", 1 + 14},
                                           CompletionCase{"ShieldFlash", "effect_shield_flash", 1 + 10},
                                           CompletionCase{"BombExplosion", "effect_bomb_explosion", 1 + 20},
                                           CompletionCase{"GoldPillar", "effect_gold_pillar_particles", 40}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace kvo::zeph::test
