// Damage to a boss one source at a time, the killing hit, and the daze ability.
#include "tests/game/run/boss_test.hpp"

namespace kvo::zeph::test {
namespace {

// ---- Damage, one source at a time --------------------------------------------------------------

struct DamageCase {
    // Becomes the end of the generated test name, so it has to be unique and made of letters,
    // digits or underscores.
    const char* Name;
    // Deals the damage; returns it.
    std::function<int32_t(BossTest&)> Hit;
    // The whole journal entry expected, group suffix included. An empty string means the hit must
    // play no sound at all.
    std::string Cue;
    // The one wince trigger expected to be set, or nullptr when the damage must set none of the
    // three.
    const char* Trigger;
};

class BossDamageTest : public BossTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(BossDamageTest, PlaysItsCueFlashesSpawnsTheHitEffectAndWinces) {
    StartWithBoss();
    InPlay();
    // Created once the boss is in play, so the exact comparison of Played below covers the hit and
    // not the entrance before it.
    RecordingRunHost host;
    std::vector<std::string> added;
    boss->OnShouldAddActor.add([&added](AbstractActor* actor) {
        if (auto* effect = dynamic_cast<Effect*>(actor))
            added.push_back(std::dynamic_pointer_cast<EffectSession>(effect->Session())->Definition()->ID);
    });
    const int32_t before = Session().CurrentHitPoints();
    // The case itself reports what it dealt, so the hit point check works for a weapon, whose
    // damage comes from its definition, as well as for the fixed 3 of the bomb and 2 of the
    // splash.
    const int32_t damage = GetParam().Hit(*this);
    EXPECT_EQ(Session().CurrentHitPoints(), before - damage);
    EXPECT_EQ(host.Played, GetParam().Cue.empty() ? Journal{} : Journal{GetParam().Cue});
    EXPECT_TRUE(boss->ColorAddModule()->IsAnimating());
    EXPECT_EQ(added, std::vector<std::string>{Boss::HIT_EFFECT_ID});
    platform::anim::Animator* body = boss->AnimationModule()->Animator();
    // All three triggers are read, so a wince of the wrong size fails as well as a missing one.
    // The null test comes first because a std::string must not be built from the splash's nullptr;
    // for the splash all three are expected false.
    for (const char* trigger : {"Hurt_Small", "Hurt_Medium", "Hurt_Large"})
        EXPECT_EQ(body->getBool(trigger), GetParam().Trigger && std::string(trigger) == GetParam().Trigger)
            << trigger;
}

// Both lookups are dereferenced directly, so the map must hold the taxi cab boss and an entry for
// the size asked for. The reference points into the map; callers append the group suffix to a
// copy.
const std::string& ImpactCue(WeaponSize size) {
    return *BossConstants::BOSS_IMPACT_SFX_MAP.find(BossConstants::ID_TAXI_CAB)->find(size);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BossDamageTest,
    ::testing::Values(DamageCase{"SmallWeapon", [](BossTest& t) { return HitWith(t, WeaponSize::SMALL); },
                                 ImpactCue(WeaponSize::SMALL) + SFX_GROUP, "Hurt_Small"},
                      DamageCase{"MediumWeapon", [](BossTest& t) { return HitWith(t, WeaponSize::MEDIUM); },
                                 ImpactCue(WeaponSize::MEDIUM) + SFX_GROUP, "Hurt_Medium"},
                      DamageCase{"LargeWeapon", [](BossTest& t) { return HitWith(t, WeaponSize::LARGE); },
                                 ImpactCue(WeaponSize::LARGE) + SFX_GROUP, "Hurt_Large"},
                      DamageCase{"Bomb",
                                 [](BossTest& t) {
                                     // The amount passed here and the amount returned must stay
                                     // equal, as the test subtracts the returned one.
                                     t.boss->TakeHitFromBomb(nullptr, 3);
                                     return 3;
                                 },
                                 std::string(Boss::BOMB_EXPLOSION_SFX) + SFX_GROUP, "Hurt_Large"},
                      DamageCase{"Splash",
                                 [](BossTest& t) {
                                     // A splash costs hit points, flashes and spawns the hit
                                     // effect like the other cases, but is silent and sets no
                                     // wince.
                                     t.boss->TakeHitFromBombSplash(2);
                                     return 2;
                                 },
                                 "", nullptr}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.Name); });

TEST_F(BossTest, TheKillingHitFlashesButNeverWincesAndDamageAfterTheCharactersDeathChangesNothing) {
    StartWithBoss();
    InPlay();
    // One hit point left makes the small weapon's hit the killing one.
    Session().SetCurrentHitPoints(1);
    HitWith(*this, WeaponSize::SMALL);
    EXPECT_TRUE(registry().GameplayDirector->IsBossDead);
    EXPECT_TRUE(boss->ColorAddModule()->IsAnimating());
    EXPECT_FALSE(boss->AnimationModule()->Animator()->getBool("Hurt_Small"));

    // A second boss hit while the character lies dead.
    Boss* other = MakeBoss();
    // The second boss has to finish its entrance first; a boss not yet in play could ignore the
    // bomb for that reason and the test would prove nothing.
    other->EnterIntoPlay();
    Running<RecordingCommand>(other->EntrancePattern()).Finish();
    // The first boss's death set this flag. Clearing it leaves the character's death as the state
    // that has to stop the damage.
    registry().GameplayDirector->IsBossDead = false;
    registry().GameplayDirector->CharacterDeathTriggered(nullptr);
    ASSERT_TRUE(registry().GameplayDirector->IsCharacterDead());
    // Read after the character's death and just before the bomb, so the comparison covers that one
    // call.
    const int32_t hitPoints = other->BossSession()->CurrentHitPoints();
    other->TakeHitFromBomb(nullptr, 3);
    EXPECT_EQ(other->BossSession()->CurrentHitPoints(), hitPoints);
    EXPECT_FALSE(other->ColorAddModule()->IsAnimating());
    EXPECT_FALSE(other->AnimationModule()->Animator()->getBool("Hurt_Large"));
}

// ---- Daze --------------------------------------------------------------------------------------

class BossDazeTest : public BossTest {
public:
    // Goes through the game session, as the ability does in a run, so these tests also cover the
    // way from the session to the boss.
    void Activate() {
        registry().GameSession->ActivateAbility(
            registry().GameSession->Definition->GetAbilityDefinitionByType(AbilityType::DAZE));
    }
    bool HoldsDazeLoop(const RecordingRunHost& host) {
        // The run's own boss may be dazed beside the test's.
        const std::string loop = "acquire BrimbleDazedLoop.asset " + std::to_string(int(AudioGroup::Boss));
        // The whole journal is searched, not its last entry. A release is written as an entry of
        // its own, so true means the loop was acquired at some point while the host recorded, not
        // that it is still held.
        return std::find(host.Held.begin(), host.Held.end(), loop) != host.Held.end();
    }
};

TEST_F(BossDazeTest, TheAbilityDazesTheBossInPlayAndSlidesItToTheMiddleLane) {
    StartWithBoss();
    InPlay();
    // A running attack gives the daze something to drop: the pattern and the behaviour state are
    // both checked to be gone below.
    boss->Attack();
    // Off the middle lane, so that the slide back to 0 can be seen.
    boss->SetVirtualPositionX(1.5f);
    RecordingRunHost host;
    Activate();
    EXPECT_TRUE(boss->IsDazed());
    EXPECT_TRUE(HoldsDazeLoop(host));
    EXPECT_EQ(boss->AttackPattern(), nullptr);
    EXPECT_EQ(boss->BehaviourState(), BossBehaviourState::NONE);
    EXPECT_FLOAT_EQ(boss->AnimationModule()->Animator()->speed(), Boss::DAZED_ANIMATION_SPEED);
    EXPECT_TRUE(boss->AnimationModule()->Animator()->getBool("Running"));
    EXPECT_EQ(boss->FaceAnimation()->PendingTrigger(), "Force_Face");

    // While dazed a hit sets no wince.
    HitWith(*this, WeaponSize::SMALL);
    EXPECT_FALSE(boss->AnimationModule()->Animator()->getBool("Hurt_Small"));

    // The slide takes time: after 60 steps the boss is still right of the middle, and after 135 in
    // all it stands exactly on 0.
    StepRun(60);
    EXPECT_GT(boss->VirtualPositionX(), 0.0f);
    StepRun(75);
    EXPECT_FLOAT_EQ(boss->VirtualPositionX(), 0.0f);

    registry().GameSession->EndActiveAbility();
    EXPECT_FALSE(boss->IsDazed());
    // Ending the ability must release the loop as the last thing done with held sounds, and the
    // animator goes back from its dazed speed to 1.
    EXPECT_EQ(host.Held.back(), "release");
    EXPECT_FLOAT_EQ(boss->AnimationModule()->Animator()->speed(), 1.0f);
}

TEST_F(BossDazeTest, ADazeAskedForDuringTheEntranceStartsWhenItCompletes) {
    StartWithBoss();
    boss->EnterIntoPlay();
    RecordingRunHost host;
    Activate();
    // The request is not lost while the entrance runs; it waits and takes effect once
    // FinishEntrance has completed the entrance.
    EXPECT_FALSE(boss->IsDazed());
    FinishEntrance();
    EXPECT_TRUE(boss->IsDazed());
    EXPECT_TRUE(HoldsDazeLoop(host));
}

TEST_F(BossDazeTest, ABossTypeOutsideTheFourIsRefusedNamingItAndLeavesTheBossUndazed) {
    StartWithBoss();
    // Type 7 names no known boss. The empty edit leaves the stage definition alone, so the type is
    // the one thing out of order.
    boss->InitFromPool(EditedSession([](BossBehaviourPatternStageDefinition&) {}, static_cast<BossType>(7)));
    InPlay();
    RecordingRunHost host;
    try {
        // Called on the boss directly, so the exception arrives in this try block. FAIL returns
        // from the test if nothing is thrown, and an exception of another type is not caught and
        // fails it too.
        boss->EnterDazedState();
        FAIL() << "accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_EQ(std::string(error.what()), "Failed to get dazed clip name for boss 7");
    }
    EXPECT_FALSE(boss->IsDazed());
    // The refusal has to come before any loop is acquired, or a sound would be held with no daze
    // to end it.
    EXPECT_TRUE(host.Held.empty());
}

}  // namespace
}  // namespace kvo::zeph::test
