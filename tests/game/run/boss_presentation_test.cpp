// A boss's anger shake, its face cells, and the event sounds of each world's boss.
#include "tests/game/run/boss_test.hpp"

namespace kvo::zeph::test {
namespace {

// ---- The anger shake ---------------------------------------------------------------------------

TEST_F(BossTest, TheAngerClipShakesTheCameraUntilItEnds) {
    StartWithBoss();
    InPlay();
    CameraRig& rig = *registry().CameraRig;
    // The count is taken first so that shakes already running do not disturb the check; the anger
    // must add exactly one.
    const size_t before = rig.ActiveShakeCount();
    boss->AnimationModule()->SetTrigger("Angry_Small");
    ASSERT_TRUE(stepUntil([&] { return boss->BehaviourState() == BossBehaviourState::ANGRY_WHILE_IDLE; }, 60,
                          "angry"));
    EXPECT_EQ(rig.ActiveShakeCount(), before + 1);
    // The shake is not expected to be gone as soon as the boss is calm, so its end gets a wait of
    // its own below.
    ASSERT_TRUE(stepUntil([&] { return boss->BehaviourState() == BossBehaviourState::NONE; }, 120, "calm"));
    // Stopped, it fades out.
    EXPECT_TRUE(stepUntil([&] { return rig.ActiveShakeCount() == before; }, 120, "shake faded"));
}

// ---- The face ----------------------------------------------------------------------------------

TEST_F(BossTest, TheFaceShowsTheFramesCellAndBlinksOnlyOnTheBlinkingFrame) {
    StartWithBoss();
    BossFaceAnimation& face = *boss->FaceAnimation();
    ASSERT_NE(face.Face1Renderer(), nullptr);
    ASSERT_NE(face.Face2Renderer(), nullptr);
    ASSERT_EQ(face.m_NumberOfFace1Cols, 4);
    ASSERT_EQ(face.m_NumberOfFace1Rows, 2);
    // Reads the texture offset that selects the visible cell, from the material at the given index
    // of the renderer.
    auto offset = [](platform::render::Renderer* renderer, int32_t index) {
        return renderer->materials()
            .at(size_t(index))
            ->getTextureOffset(platform::render::Shader::propertyToId("_MainTex"));
    };
    platform::anim::Animator& animator = *face.FaceAnimator();
    face.m_FaceBlinkingFrame = 0.0f;
    // With 4 columns and 2 rows, 5.7 is cut down to 5, which is column 1 of row 1. That gives 1 /
    // 4 = 0.25 across and 0 up. Frame 2 is column 2 of row 0 and gives 0.5 and 0.5, so rows count
    // from the top while offsets count from the bottom.
    face.m_CurrentFace1Frame = 5.7f;
    face.m_CurrentFace2Frame = 2.0f;
    face.AnimationUpdate(0.1f);
    EXPECT_FLOAT_EQ(face.m_CurrentFace1Frame, 5.0f);
    EXPECT_EQ(offset(face.Face1Renderer(), face.Face1MaterialIndex()), platform::Vec2(0.25f, 0.0f));
    EXPECT_EQ(offset(face.Face2Renderer(), face.Face2MaterialIndex()), platform::Vec2(0.5f, 0.5f));
    // Ten seconds pass in ticks of 0.1 s with face 1 on frame 5. Time alone must not cause a blink
    // while the blinking frame is 0.
    for (int tick = 0; tick < 100; ++tick) face.AnimationUpdate(0.1f);
    EXPECT_FALSE(animator.getBool(BossFaceAnimation::BLINK_TRIGGER));

    // The first tick at the blinking frame blinks, then not before 3 s.
    face.m_CurrentFace1Frame = 0.0f;
    face.AnimationUpdate(0.1f);
    EXPECT_TRUE(animator.getBool(BossFaceAnimation::BLINK_TRIGGER));
    // A blink sets the time of the next one, which has to lie within the two limits.
    EXPECT_GE(face.NextBlinkTime(), BossFaceAnimation::MIN_NEXT_BLINK_TIME);
    EXPECT_LE(face.NextBlinkTime(), BossFaceAnimation::MAX_NEXT_BLINK_TIME);

    face.ChangeFace("Hurt_Face");
    // The second change replaces the first before the animator has used it, so the earlier trigger
    // must be cleared or both faces would be pending.
    face.ChangeFace("Angry_Face");
    EXPECT_FALSE(animator.getBool("Hurt_Face"));
    EXPECT_TRUE(animator.getBool("Angry_Face"));
    // Even an update with no time passing uses up the pending trigger.
    face.AnimationUpdate(0.0f);
    EXPECT_TRUE(face.PendingTrigger().empty());
}

// ---- Event sounds ------------------------------------------------------------------------------

struct SoundCase {
    const char* Name;
    const char* Method;
    BossState State;
    Journal Played;
};

class BossSoundTest : public BossTest, public ::testing::WithParamInterface<SoundCase> {};

// Journal entries are the cue, a space and the number of the audio group, so this suffix completes
// a cue of the boss group.
const std::string BOSS_GROUP = " " + std::to_string(int(AudioGroup::Boss));

TEST_P(BossSoundTest, JumpsAndLandsAreSilentInTheirTransitions) {
    StartWithBoss();
    // Created after the start, so the journal holds none of the sounds the start may have made.
    RecordingRunHost host;
    registry().Boss->BossSession()->SetState(GetParam().State);
    auto* sounds = boss->object().getInChildren<CityBossEventSFX>(true);
    ASSERT_NE(sounds, nullptr);
    // True is expected in the silent cases too: it says that the method is known, not that a sound
    // was played.
    EXPECT_TRUE(sounds->Invoke(GetParam().Method));
    EXPECT_EQ(host.Played, GetParam().Played);
}

// Entering silences the jump but not the landing, and leaving silences the landing. The engine rev
// stays silent even in play, while the runaway screech goes to the SFX group instead of the boss
// group.
INSTANTIATE_TEST_SUITE_P(
    Cases, BossSoundTest,
    ::testing::Values(
        SoundCase{"JumpWhileEntering", "PlaySFXCityBossJump", BossState::TRANSITION_INTO_PLAY, {}},
        SoundCase{
            "JumpInPlay", "PlaySFXCityBossJump", BossState::IN_PLAY, {"BrimbleJump.asset" + BOSS_GROUP}},
        SoundCase{"LandWhileLeaving", "PlaySFXCityBossLand", BossState::TRANSITION_OUT_OF_PLAY, {}},
        SoundCase{"LandWhileEntering",
                  "PlaySFXCityBossLand",
                  BossState::TRANSITION_INTO_PLAY,
                  {"BrimbleLand.asset" + BOSS_GROUP}},
        SoundCase{"RunawayInTheSfxGroup",
                  "RunAway01Screech",
                  BossState::PRE_DYING,
                  {"BrimbleRunAway01Screech.asset" + SFX_GROUP}},
        SoundCase{"SilentRev", "PlaySFXCityBossEngineRev", BossState::IN_PLAY, {}}),
    [](const ::testing::TestParamInfo<SoundCase>& info) { return std::string(info.param.Name); });

TEST_F(BossTest, TheLibraryHoldsOnePressureLoopUntilItFiresOrGoes) {
    StartWithBoss();
    RecordingRunHost host;
    auto* sounds = platform::createObject("LibrarySounds")->add<LibraryBossEventSFX>();
    // The second call comes while the loop is already held and must not acquire another source.
    for (const char* method : {LibraryBossEventSFX::PRESSURE_METHOD, LibraryBossEventSFX::PRESSURE_METHOD})
        sounds->Invoke(method);
    ASSERT_NE(sounds->HeldSource(), nullptr);
    EXPECT_TRUE(sounds->HeldSource()->IsPlaying());
    sounds->Invoke(LibraryBossEventSFX::FIRE_METHOD);
    // Firing twice plays the shot twice but releases the loop once, as nothing is held the second
    // time.
    sounds->Invoke(LibraryBossEventSFX::FIRE_METHOD);
    EXPECT_EQ(host.Held,
              (Journal{"acquire FolianAttackArtilleryBuildPressure.asset" + BOSS_GROUP, "release"}));
    const std::string fire = std::string(LibraryBossEventSFX::FIRE_SFX) + BOSS_GROUP;
    EXPECT_EQ(host.Played, (Journal{fire, fire}));

    sounds->Invoke(LibraryBossEventSFX::PRESSURE_METHOD);
    sounds->Dispose();
    EXPECT_EQ(host.Held.back(), "release");
    // The first hold and release and the second hold, ended by Dispose, make four entries.
    EXPECT_EQ(host.Held.size(), 4u);
}

TEST_F(BossTest, TheHeldLoopStartsPausedAndFollowsItsResumeAndPause) {
    StartWithBoss();
    RecordingRunHost host;
    // The state is set before the component exists, so its first step already sees the entrance.
    registry().Boss->BossSession()->SetState(BossState::TRANSITION_INTO_PLAY);
    auto* sounds = platform::createObject("PirateSounds")->add<PirateBossEventSFX>();
    // One step is enough for the component to acquire its loop.
    step();
    ASSERT_NE(sounds->HeldSource(), nullptr);
    EXPECT_EQ(host.Held.back(), "acquire MorvathRunLoop.asset" + BOSS_GROUP);
    EXPECT_TRUE(sounds->HeldSource()->IsPaused());
    sounds->Invoke(PirateBossEventSFX::RESUME_METHOD);
    sounds->Invoke(PirateBossEventSFX::RESUME_METHOD);
    EXPECT_TRUE(sounds->HeldSource()->IsPlaying());
    // The pause waits for the entrance to end.
    sounds->Invoke(PirateBossEventSFX::PAUSE_METHOD);
    EXPECT_TRUE(sounds->HeldSource()->IsPlaying());
    registry().Boss->BossSession()->SetState(BossState::IN_PLAY);
    // The same call that had no effect during the entrance now pauses the loop.
    sounds->Invoke(PirateBossEventSFX::PAUSE_METHOD);
    EXPECT_TRUE(sounds->HeldSource()->IsPaused());
    // Disposal releases the source even though it is paused.
    sounds->Dispose();
    EXPECT_EQ(host.Held.back(), "release");
}

// Needs no run, because the key list is read from the class itself. The cues looked up are samples
// from different bosses and phases, not the full list.
TEST(BossCueTest, EveryCueOfTheBossHasALengthInTheRunsLibraries) {
    const std::vector<std::string>& keys = Boss::AudioCueKeys();
    for (const char* cue :
         {"BrimbleDazedLoop.asset", "FolianAttackArtilleryFireCork.asset", "WhirrikAttackRollLoop.asset",
          "BossResurrectionOutro.asset", "FolianWinSquish.asset", Boss::BOMB_EXPLOSION_SFX})
        EXPECT_NE(std::find(keys.begin(), keys.end(), cue), keys.end()) << cue;
    // A set drops repeats, so equal sizes mean that no key is listed twice.
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
}

}  // namespace
}  // namespace kvo::zeph::test
