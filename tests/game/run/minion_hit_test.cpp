// The minion's hits and deaths: rewards, the poof, the boss's knock, game over, the idle sound,
// leaving play alive and the bomb.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "actors/bomb.hpp"
#include "effects/minion_reward_effect.hpp"
#include "effects/poof_effect.hpp"
#include "effects/status_effect_particles.hpp"
#include "framework/audio/engine_audio_source_adapter.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/ui/text.hpp"
#include "player/data/user_data.hpp"
#include "run/definitions/ability_definition_extensions.hpp"
#include "run/definitions/bomb_definition.hpp"
#include "run/input/input_manager.hpp"
#include "run/modules/color_add_module.hpp"
#include "run/sessions/bomb_session.hpp"
#include "tests/game/run/minion_run_test.hpp"

namespace kvo::zeph::test {
namespace {

// A walker in play, its deaths counted, with the actors the director hits it with.
class MinionHitTest : public MinionRunTest {
protected:
    // The minion stands 6 units behind the character and gets one frame before each test, because
    // a freshly placed minion does not collide until its first update. The death listener is
    // attached before that frame, so a death raised during it would be counted too.
    void SetUp() override {
        MinionRunTest::SetUp();
        minion = Place(Minion::WALKER_ID, 6.0f);
        minion->OnMinionDeath.add([this](Minion*) { ++deaths; });
        StepRun(1);
    }

    // Gives null when the effect's component is of another type, so callers assert the result
    // before reading it. The effect itself must not be null.
    MinionRewardEffect* Reward(Effect* effect) {
        return dynamic_cast<MinionRewardEffect*>(effect->EffectComponent());
    }

    // Handed out by the pool and not owned by the fixture; the tests go on reading it after it has
    // left play.
    Minion* minion = nullptr;
    // Counts how often the death event is raised, not how many minions died: one hit point lost to
    // a stomp gives 1 at the hit and 2 once the minion has left play.
    int deaths = 0;
};

// One way to kill a one-hit-point minion, and whether the player gets the credit. ByPlayer decides
// three expectations at once: the kill flag, the damage added to the game's total and the reward
// effect.
struct KillCase {
    const char* Name;
    // Receives the fixture as an argument because the table is built before a run exists, so
    // weapons, dangers and the boss can be fetched only when the test body calls it. The lambdas
    // are not members, so they depend on the fixture's public helpers.
    std::function<void(MinionHitTest&, Minion&)> Hit;
    bool ByPlayer;
};

class MinionKillTest : public MinionHitTest, public ::testing::WithParamInterface<KillCase> {};

// Every minion of the built-in content has one hit point.
TEST_P(MinionKillTest, DiesSlowsDownThenPoofsWithARewardOnlyForThePlayersKills) {
    // Damage is compared with this starting total, so the test does not depend on what the run has
    // counted so far.
    const int32_t dealt = game().DamageDealt;
    GetParam().Hit(*this, *minion);
    EXPECT_TRUE(minion->IsMinionDead());
    EXPECT_EQ(minion->MinionSession()->CurrentHitPoints(), 0);
    EXPECT_EQ(minion->WasKilledByPlayer(), GetParam().ByPlayer);
    EXPECT_EQ(deaths, 1);
    // A player's kill adds the one hit point that was left, even for the splash of 2; a kill by
    // anything else adds 0.
    EXPECT_EQ(game().DamageDealt, dealt + (GetParam().ByPlayer ? 1 : 0));

    // The slow-down: 0.25 s to a stop, then 0.5 s.
    StepRunSeconds(0.3f);
    // 0.3 s lies after the stop at 0.25 s and before the end at 0.75 s, so the minion stands still
    // but has not yet poofed.
    EXPECT_FLOAT_EQ(minion->MinionSession()->Speed, 0.0f);
    EXPECT_TRUE(InPlay(minion));
    EXPECT_TRUE(Effects(BaseMinionBehaviour::POOF_EFFECT_ID).empty());
    // Brings the total to 0.8 s, just past the 0.75 s at which the minion leaves play, so the
    // effects it places are still there to be found.
    StepRunSeconds(0.5f);
    EXPECT_FALSE(InPlay(minion));
    const std::vector<Effect*> poofs = Effects(BaseMinionBehaviour::POOF_EFFECT_ID);
    ASSERT_EQ(poofs.size(), 1u);
    // The cast is unchecked and relies on this effect ID belonging to effects whose component is a
    // PoofEffect.
    EXPECT_EQ(static_cast<PoofEffect*>(poofs[0]->EffectComponent())->Size, PoofSize::MEDIUM);
    EXPECT_EQ(Effects(BaseMinionBehaviour::REWARD_EFFECT_ID).size(), GetParam().ByPlayer ? 1u : 0u);
    EXPECT_EQ(deaths, 2) << "raised again when it left play";
}

// Each hit is called directly on the minion, not produced by a collision, so the positions of the
// weapon, danger and obstacle do not matter. The projectile cases pass null, so that hit has to
// work without a projectile.
INSTANTIATE_TEST_SUITE_P(
    Hits, MinionKillTest,
    ::testing::Values(
        KillCase{"Stomp", [](MinionHitTest& t, Minion& m) { m.TakeHitFromCharacterStomp(&t.Hero()); }, true},
        KillCase{"Jump", [](MinionHitTest& t, Minion& m) { m.TakeHitFromCharacterJump(&t.Hero()); }, true},
        KillCase{"Weapon",
                 [](MinionHitTest& t, Minion& m) {
                     Weapon* weapon = t.TakeWeapon();
                     m.TakeHitFromCharacterWeapon(weapon);
                     // Checked inside the lambda because the test body has no access to the
                     // weapon.
                     EXPECT_TRUE(weapon->HasBeenFlaggedForCulling()) << "the weapon culls";
                 },
                 true},
        KillCase{"BombSplash", [](MinionHitTest&, Minion& m) { m.TakeHitFromBombSplash(2); }, true},
        KillCase{"Danger", [](MinionHitTest& t, Minion& m) { m.TakeHitFromDanger(t.TakeDanger()); }, false},
        KillCase{"Obstacle", [](MinionHitTest& t, Minion& m) { m.TakeHitFromObstacle(t.TakeObstacle()); },
                 false},
        KillCase{"Projectile", [](MinionHitTest&, Minion& m) { m.TakeHitFromProjectile(nullptr); }, false},
        KillCase{"BossRig", [](MinionHitTest& t, Minion& m) { m.TakeHitFromBoss(t.TheBoss()); }, false},
        KillCase{"LandingJumper", [](MinionHitTest&, Minion& m) { m.TakeHitFromJumperMinion(); }, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// With 3 hit points left, a splash of 5 adds 3 to the damage total, not 5. The 0.8 s step then
// passes the slow-down so that the reward is in play.
TEST_F(MinionHitTest, AnOverkillCountsOnlyTheHitPointsLeftAndPaysTheDefinitionsReward) {
    minion->MinionSession()->SetCurrentHitPoints(3);
    const int32_t dealt = game().DamageDealt;
    minion->TakeHitFromBombSplash(5);
    EXPECT_EQ(game().DamageDealt, dealt + 3);
    StepRunSeconds(0.8f);
    const std::vector<Effect*> rewards = Effects(BaseMinionBehaviour::REWARD_EFFECT_ID);
    ASSERT_EQ(rewards.size(), 1u);
    MinionRewardEffect* reward = Reward(rewards[0]);
    ASSERT_NE(reward, nullptr);
    // The expected reward is read from the content, so changing the walker's values does not break
    // the test, and a reward of 0 expects that part to be switched off.
    const auto& definition = *Definition(Minion::WALKER_ID);
    EXPECT_EQ(reward->VuzezEdirEnabled(), definition.RewardedVuzezEdir > 0);
    EXPECT_EQ(reward->ExperienceEnabled(), definition.RewardedExperiencePoints > 0);
    ASSERT_TRUE(reward->m_VuzezEdirAmountText);
    EXPECT_EQ(reward->m_VuzezEdirAmountText->text(), std::to_string(definition.RewardedVuzezEdir));
}

// A splash of 1 on 3 hit points leaves 2: the minion enters the being-hit state and its colour
// animates, but no death is raised.
TEST_F(MinionHitTest, AHitThatLeavesHitPointsFlashesAndKeepsItAlive) {
    minion->MinionSession()->SetCurrentHitPoints(3);
    minion->TakeHitFromBombSplash(1);
    EXPECT_EQ(minion->MinionSession()->CurrentHitPoints(), 2);
    EXPECT_EQ(minion->MinionMoveState(), MinionMoveState::BEING_HIT);
    EXPECT_TRUE(minion->ColorAddModule()->IsAnimating());
    EXPECT_FALSE(minion->IsMinionDead());
    EXPECT_EQ(deaths, 0);
}

TEST_F(MinionHitTest, AHitOnADeadMinionChangesNothing) {
    minion->TakeHitFromBombSplash(1);
    ASSERT_TRUE(minion->IsMinionDead());
    // Read after the killing hit, so damage counted by either of the two later hits would show.
    // The second of them deals 4 to a minion with no hit points left.
    const int32_t dealt = game().DamageDealt;
    minion->TakeHitFromCharacterStomp(&Hero());
    minion->TakeHitFromBombSplash(4);
    EXPECT_EQ(game().DamageDealt, dealt);
    EXPECT_EQ(minion->MinionMoveState(), MinionMoveState::DEATH);
    EXPECT_TRUE(minion->WasKilledByPlayer());
    EXPECT_EQ(deaths, 1);
}

// The world is paused in the same frame as the death and the test sends no resume, so the
// slow-down and the poof have to advance on time that this pause does not stop.
TEST_F(MinionHitTest, APauseRightAfterTheDeathDoesNotHoldThePoofBack) {
    minion->TakeHitFromBombSplash(1);
    InputManager::Instance()->DispatchGamePaused();
    ASSERT_TRUE(world().IsPaused());
    StepRunSeconds(0.8f);
    EXPECT_EQ(Effects(BaseMinionBehaviour::POOF_EFFECT_ID).size(), 1u);
    EXPECT_TRUE(minion->HasBeenFlaggedForCulling());
}

// Unlike the boss hit in the kill table, this death throws the minion into the air at a speed
// derived from the boss's, and it ends with neither poof nor reward.
TEST_F(MinionHitTest, TheBossKnocksItOffTheTrackWithoutAPoof) {
    // The fixture's set-up tolerates a run without a boss, but this test dereferences it, so the
    // run must have one.
    Boss* boss = TheBoss();
    const float bossSpeed = boss->Session()->Speed;
    minion->DeathByBoss(boss);
    EXPECT_TRUE(minion->IsMinionDead());
    EXPECT_FALSE(minion->WasKilledByPlayer());
    EXPECT_EQ(deaths, 1);
    // Gravity and collisions go off in the same call as the death, before the minion has moved, so
    // it can rise freely and touches nothing on its way.
    EXPECT_FALSE(minion->GravityModule()->IsEnabled());
    EXPECT_FALSE(minion->CollisionModule()->IsCollidable());
    // The speed may fall anywhere between two multiples of the boss's speed, so a range is checked
    // and not one value.
    const float speed = minion->MinionSession()->Speed;
    EXPECT_GE(speed, bossSpeed * BaseMinionBehaviour::KNOCK_AWAY_MIN_SPEED_MULT);
    EXPECT_LE(speed, bossSpeed * BaseMinionBehaviour::KNOCK_AWAY_MAX_SPEED_MULT);

    // The flight is still going at 1.5 s and over by 3.1 s. The height is read from the local
    // position of the Position transform, not from the virtual position.
    StepRunSeconds(1.5f);
    const platform::Vec3 flown = minion->Position->localPosition();
    EXPECT_GT(flown.y, 10.0f) << "up to the flight's top";
    EXPECT_TRUE(InPlay(minion));
    StepRunSeconds(1.6f);
    EXPECT_FALSE(InPlay(minion));
    EXPECT_TRUE(Effects(BaseMinionBehaviour::POOF_EFFECT_ID).empty());
    EXPECT_TRUE(Effects(BaseMinionBehaviour::REWARD_EFFECT_ID).empty());
}

// No frame is stepped: the poof, the cull flag and the loss of collisions must come from the
// game-over call itself. The minion does not count as dead, so this is not a kill.
TEST_F(MinionHitTest, GameOverPoofsItAway) {
    game().HandleGameOver();
    EXPECT_FALSE(minion->CollisionModule()->IsCollidable());
    EXPECT_TRUE(minion->HasBeenFlaggedForCulling());
    EXPECT_EQ(Effects(BaseMinionBehaviour::POOF_EFFECT_ID).size(), 1u);
    EXPECT_FALSE(minion->IsMinionDead());
}

TEST_F(MinionHitTest, TheIdleSoundRepeatsAtAVolumeByTheDistanceUntilTheDeath) {
    StepRun(1);  // placed in the world by the first update
    velmo::engine_audio::EngineAudioSourceAdapter* idle = minion->MinionBehaviour()->IdleAudio();
    ASSERT_NE(idle, nullptr);
    EXPECT_TRUE(idle->IsPlaying());
    // At this distance the volume should lie strictly between the floor and full, which shows that
    // it is scaled and not clamped to either end.
    const float volume = idle->AudioTransform().LocalVolume();
    EXPECT_GT(volume, BaseMinionBehaviour::IDLE_VOLUME_MIN);
    EXPECT_LT(volume, 1.0f);
    StepRunSeconds(1.2f);
    // The adapter is fetched again instead of reusing the earlier pointer, so the check holds even
    // if the repeat plays through another one.
    ASSERT_NE(minion->MinionBehaviour()->IdleAudio(), nullptr) << "played again after each pass";
    EXPECT_TRUE(minion->MinionBehaviour()->IdleAudio()->IsPlaying());
    minion->TakeHitFromProjectile(nullptr);
    EXPECT_EQ(minion->MinionBehaviour()->IdleAudio(), nullptr);
}

TEST_F(MinionHitTest, LeavingPlayAliveRaisesItsDeathOnceAndResetsTheTransforms) {
    // A non-zero offset makes the reset visible; with the transform already at zero the later
    // check would prove nothing.
    minion->Position->setLocalPosition(platform::Vec3(0.1f, 0.2f, 0.0f));
    StartDaze();
    // Looked up before the cull, because the badge belongs to the visual, which is given back to
    // its pool.
    auto* badge = minion->StatusEffectParticles()->object().get<platform::render::ParticleSystem>();
    ASSERT_TRUE(badge->isPlaying());
    minion->Cull();
    // The cull sets a flag; the frames let the world take the minion out and run the clean-up that
    // clears its behaviour. One death is raised here, against two for a minion that was hit first.
    StepRun(2);
    EXPECT_FALSE(InPlay(minion));
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(minion->WasKilledByPlayer());
    EXPECT_EQ(minion->MinionBehaviour(), nullptr);
    EXPECT_EQ(minion->Position->localPosition(), platform::Vec3(0.0f));
    EXPECT_FALSE(badge->isPlaying()) << "the pooled visual goes back without the daze badge";
}

// With the bomb in the loadout, a direct hit deals the ability's stat at the player's level.
class MinionBombTest : public MinionHitTest {
protected:
    // Used both for the player's data and for the expected stat, so the two cannot drift apart.
    static constexpr int32_t LEVEL = 3;
    // The loadout and level are written in this hook because by the fixture's own SetUp the run
    // has already started.
    void BeforeRun() override {
        const std::vector<AbilityType> loadout = {AbilityType::MAGNET, AbilityType::BOMB};
        app().UserData()->SetAbilityLoadout(loadout);
        app().UserData()->SetAbilityLevel(AbilityType::BOMB, LEVEL);
    }
};

TEST_F(MinionBombTest, ADirectHitDealsTheBombsDamage) {
    Bomb* bomb = pools().GetBomb(std::make_shared<BombSession>(game().Definition->BombDefinition));
    bomb->SetVirtualPosition(0.0f, 0.0f, -1.0f);
    world().AddActor(bomb);
    // Rounded to the nearest whole number, with halves going to the even one under the default
    // rounding mode (2.5 gives 2, 3.5 gives 4). The bomb's own damage has to agree with this.
    const int32_t damage = int32_t(std::nearbyint(AbilityDefinitionExtensions::GetStatForLevel(
        *game().Definition->GetAbilityDefinitionByType(AbilityType::BOMB), LEVEL)));
    // With a damage of 0 the checks below would pass without any hit having landed.
    ASSERT_GT(damage, 0);
    EXPECT_EQ(bomb->GetDamage(), damage);
    // One point more than the damage keeps the minion alive, so nothing is cut off as overkill: a
    // damage of 4 takes 5 hit points to 1 and adds 4 to the total.
    minion->MinionSession()->SetCurrentHitPoints(damage + 1);
    const int32_t dealt = game().DamageDealt;
    minion->TakeHitFromBomb(bomb);
    EXPECT_EQ(minion->MinionSession()->CurrentHitPoints(), 1);
    EXPECT_EQ(game().DamageDealt, dealt + damage) << "the player's";
}

}  // namespace
}  // namespace kvo::zeph::test
