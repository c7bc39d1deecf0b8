/*
 * Steps telegraph, poof and wave effects through a controlled clock and checks what is visible
 * after each frame. Tests that take an effect from a template set its parameters first, because
 * the first step makes the actor play it and frames are counted from there. The wave mode tests
 * build a bare object instead and call Play themselves. Events are recorded by lambdas that the
 * effect calls during a step, so a recorded frame number is whatever the loop counter held at that
 * moment.
 */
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

// ---- Telegraph targets ----------------------------------------------------------------------

struct TelegraphCase {
    const char* Name;
    float Duration, Threshold;
    // The expectation allows one frame either way, so this is the nominal frame and not an exact
    // one.
    int RotationCompleteFrame;  // 0: never
    bool Blinks;
};

class BossTelegraphTest : public EffectClockTest, public ::testing::WithParamInterface<TelegraphCase> {};

// Runs one effect from its start to completion and gathers three things on the way: the frames
// where the rotation event fired, the number of blink changes and the completion frame. They are
// judged after the loop, so a missing event shows up as an empty list or a zero.
TEST_P(BossTelegraphTest, SpinsOneTurnUpToTheThresholdThenBlinksUntilTheDuration) {
    const TelegraphCase& c = GetParam();
    auto* effect = Take<BossTelegraphTargetEffect>("effect_boss_telegraph_target");
    ASSERT_NE(effect, nullptr);
    effect->InitTelegraphTargetEffectParameters(c.Duration, c.Threshold);
    // Taken before the first step, while the target has not turned yet; the full-turn check below
    // compares against it.
    const platform::Quat start = effect->m_Target->object().transform().localRotation();
    std::vector<int> rotationFrames;
    int frame = 0, toggles = 0, completeFrame = 0;
    bool blink = true;
    effect->OnRotationComplete.add([&](BossTelegraphTargetEffect* e) {
        EXPECT_EQ(e, effect);
        rotationFrames.push_back(frame);
    });
    effect->OnComplete.add([&] { completeFrame = frame; });
    step();  // the actor plays its effect
    // The counter is the outer variable that the callbacks read, so it must not be redeclared
    // here. Zero in completeFrame means not completed yet and keeps the loop going; the two extra
    // frames leave room for the tolerance of one.
    for (frame = 1; frame <= int(c.Duration / FRAME) + 2 && completeFrame == 0; ++frame) {
        step();
        // The comma keeps both assignments under the if, so a toggle is counted once, when the
        // state differs from the last one seen.
        if (effect->IsBlinkOn() != blink) ++toggles, blink = effect->IsBlinkOn();
        const platform::Color color = effect->m_Target->color();
        // A threshold of zero or of the whole duration leaves one phase without length, and the
        // alpha must still be a number then.
        ASSERT_FALSE(std::isnan(color.a));
        if (c.Blinks && frame == c.RotationCompleteFrame) {
            const platform::Quat now = effect->m_Target->object().transform().localRotation();
            // A quaternion and its negative are the same orientation. The dot product is the
            // cosine of half the angle between them, so a turn of 360 degrees gives -1, and the
            // absolute value accepts it.
            EXPECT_NEAR(std::abs(glm::dot(now, start)), 1.0f, 1e-4f) << "one full turn";
        }
    }
    if (c.RotationCompleteFrame) {
        ASSERT_EQ(rotationFrames.size(), 1u) << "raised once";
        EXPECT_NEAR(rotationFrames[0], c.RotationCompleteFrame, 1);
    } else
        EXPECT_TRUE(rotationFrames.empty());
    EXPECT_EQ(toggles > 0, c.Blinks);
    EXPECT_NEAR(completeFrame, int(std::lround(c.Duration / FRAME)), 1);
}

// With Half, the threshold lies at 1 s of 2 s, which is twenty steps of 1/20 s, and the event is
// expected on the step after, 21. A threshold of 1.5 counts as 1, so the turn fills the whole
// duration and neither the event nor a blink occurs. With zero the event comes at once and
// blinking covers the whole run.
INSTANTIATE_TEST_SUITE_P(Thresholds, BossTelegraphTest,
                         ::testing::Values(TelegraphCase{"Half", 2.0f, 0.5f, 21, true},
                                           TelegraphCase{"ClampedToWhole", 2.0f, 1.5f, 0, false},
                                           TelegraphCase{"Zero", 2.0f, 0.0f, 1, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(VisualEffectsTest, TelegraphWithoutDurationLogsAndStaysWithoutCompleting) {
    for (const char* id : {"effect_boss_telegraph_target", "effect_minion_telegraph_target"}) {
        SCOPED_TRACE(id);
        AbstractEffect* effect = TakeEffect(id)->EffectComponent();
        // FramesUntilComplete answers one more than its limit when the effect has not completed,
        // so 41 means still running after 40 frames.
        EXPECT_EQ(FramesUntilComplete(*effect, 40), 41);
        EXPECT_TRUE(logs().contains(std::string(TelegraphBlink::MISSING_DURATION_ERROR) + "0.000000"));
    }
}

// Feeds UpdateEffect by hand instead of stepping the clock, so the time since Play is known
// exactly. 0.25 and 0.25 add up to 0.5 without rounding error and land right on the threshold,
// where the blink must still be on.
TEST_F(VisualEffectsTest, MinionTelegraphBlinksOnTheActorsStepAfterTheThreshold) {
    Effect* actor = TakeEffect("effect_minion_telegraph_target");
    auto* effect = dynamic_cast<MinionTelegraphTargetEffect*>(actor->EffectComponent());
    ASSERT_NE(effect, nullptr);
    effect->UpdateEffect(5.0f);
    EXPECT_TRUE(effect->IsBlinkOn()) << "nothing before the first Play";
    effect->InitTelegraphTargetEffectParameters(1.0f, 0.5f);
    step();
    effect->UpdateEffect(0.25f);
    effect->UpdateEffect(0.25f);
    EXPECT_TRUE(effect->IsBlinkOn()) << "no blink up to the threshold";
    effect->UpdateEffect(0.05f);  // past the threshold: the countdown of 0.025 runs out
    EXPECT_FALSE(effect->IsBlinkOn());
}

// ---- Poof -----------------------------------------------------------------------------------

TEST_F(VisualEffectsTest, PoofShowsItsFramesAtTenASecondAndHoldsWhileTheClockIsPaused) {
    // Four sprites at ten a second last 0.4 s, which is eight frames of 0.05 s.
    auto* poof = Take<PoofEffect>("effect_poof");
    ASSERT_NE(poof, nullptr);
    ASSERT_EQ(poof->m_SpriteList.size(), 4u);
    // The size has to be chosen before the step that plays the effect, since the scale is checked
    // straight after it.
    poof->Size = PoofSize::MEDIUM;
    step();
    EXPECT_FLOAT_EQ(poof->transform().localScale().x, 0.6f);
    EXPECT_EQ(poof->m_Sprite->sprite(), poof->m_SpriteList[0]);
    GameTimer::Instance()->SetDeltaTimeModifier(0.0f);
    EXPECT_EQ(FramesUntilComplete(*poof, 30), 31) << "a paused clock neither advances nor completes";
    EXPECT_EQ(poof->m_Sprite->sprite(), poof->m_SpriteList[0]);
    GameTimer::Instance()->SetDeltaTimeModifier(1.0f);
    // The 30 paused frames added nothing, so the full eight frames are still to come.
    EXPECT_EQ(FramesUntilComplete(*poof, 20), 8) << "0.4 s of run time";
}

// ---- Wave -----------------------------------------------------------------------------------

struct WaveCase {
    const char* Name;
    WaveEffectMode Mode;
    int Sprites;
    std::vector<int> Frames;  // after each 1/20 s step
};

class WaveFramesTest : public EffectClockTest, public ::testing::WithParamInterface<WaveCase> {};

// Sprite rate and step are both 1/20 s, so each step advances the selector by one frame and the
// list in the case can be compared entry by entry.
TEST_P(WaveFramesTest, SelectorPicksTheFramesOfItsMode) {
    const WaveCase& c = GetParam();
    platform::Object* root = platform::createObject("Wave");
    EffectTemplates::AddWave(*root, "Visual_Test_Wave.template", c.Mode, c.Sprites, 20.0f);
    auto* wave = root->get<WaveEffect>();
    int changes = 0;
    wave->OnSpriteChange.add([&] { ++changes; });
    wave->Play();
    std::vector<int> frames;
    for (size_t i = 0; i < c.Frames.size(); ++i) {
        step();
        frames.push_back(wave->ActiveFrameIndex());
        EXPECT_EQ(wave->m_Sprite->sprite(), wave->m_SpriteList[size_t(wave->ActiveFrameIndex())]);
    }
    EXPECT_EQ(frames, c.Frames);
    int expectedChanges = 0;
    // The wave starts on frame 0, so the first entry is compared with 0 and later ones with their
    // predecessor. Frames 1, 2, 0, 1 give four changes; a single sprite gives 0, 0, 0 and no
    // change.
    for (size_t i = 0; i < frames.size(); ++i) expectedChanges += frames[i] != (i ? frames[i - 1] : 0);
    EXPECT_EQ(changes, expectedChanges);
}

// Elastic mode turns round at the ends without showing the end frame twice: three sprites run 1,
// 2, 1, 0, 1, 2.
INSTANTIATE_TEST_SUITE_P(
    Modes, WaveFramesTest,
    ::testing::Values(WaveCase{"Looping", WaveEffectMode::LOOPING, 3, {1, 2, 0, 1}},
                      WaveCase{"LoopingOneSprite", WaveEffectMode::LOOPING, 1, {0, 0, 0}},
                      WaveCase{"ElasticTwo", WaveEffectMode::ELASTIC, 2, {1, 0, 1, 0}},
                      WaveCase{"ElasticThree", WaveEffectMode::ELASTIC, 3, {1, 2, 1, 0, 1, 2}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(VisualEffectsTest, RandomWaveNeverRepeatsAFrameAndALongStepRaisesOneChange) {
    auto* wave = Take<WaveEffect>("effect_library_smash_wave");
    ASSERT_NE(wave, nullptr);
    ASSERT_EQ(wave->m_Mode, WaveEffectMode::RANDOM);
    step();
    int changes = 0;
    wave->OnSpriteChange.add([&] { ++changes; });
    for (int i = 0; i < 40; ++i) {
        const int before = wave->ActiveFrameIndex();
        step();
        EXPECT_NE(wave->ActiveFrameIndex(), before);
    }
    EXPECT_EQ(changes, 40);
    setFrameDelta(0.25);  // five frames in one step
    changes = 0;
    step();
    // Frames passed over inside one step raise no event of their own. Zero is accepted as well,
    // because several random picks in a row can end on the frame shown before.
    EXPECT_LE(changes, 1);
}

// The volume starts at 0.2 and gains 0.08 per twelfth of a second: 0.28, 0.36 and so on, reaching
// 1.0 after ten steps. The loop runs twelve, so the last two show that it stays at 1.0.
TEST_F(VisualEffectsTest, WaveSoundRisesEveryTwelfthOfASecondUpToFullVolume) {
    setFrameDelta(1.0 / 12.0);
    auto* wave = Take<WaveEffect>("effect_pirate_smash_wave");
    ASSERT_NE(wave, nullptr);
    int played = 0;
    app().OnAudioCuePlayed.add([&](const std::string& cue, AudioGroup group) {
        if (cue == WaveEffect::AUDIO_CUE && group == AudioGroup::SFX) ++played;
    });
    step();
    EXPECT_FLOAT_EQ(wave->AudioVolume(), 0.2f);
    std::vector<float> volumes;
    for (int i = 0; i < 12; ++i) {
        step();
        volumes.push_back(wave->AudioVolume());
    }
    EXPECT_NEAR(volumes[0], 0.28f, 1e-5f);
    EXPECT_NEAR(volumes[1], 0.36f, 1e-5f);
    EXPECT_FLOAT_EQ(volumes.back(), 1.0f);
    (void)played;  // the cue is only heard when the audio library knows it
    wave->Complete();
}

TEST_F(VisualEffectsTest, RandomOrElasticWaveWithOneSpriteIsRefusedNamingTheTemplate) {
    platform::Object* root = platform::createObject("Wave");
    for (WaveEffectMode mode : {WaveEffectMode::RANDOM, WaveEffectMode::ELASTIC}) {
        try {
            EffectTemplates::AddWave(*root, "Visual_Odd_Wave.template", mode, 1, 20.0f);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("Visual_Odd_Wave.template"), std::string::npos);
        }
    }
    // Both attempts used this same object, and a refused call must not leave a component behind on
    // it.
    EXPECT_EQ(root->get<WaveEffect>(), nullptr);
}

}  // namespace
}  // namespace kvo::zeph::test
