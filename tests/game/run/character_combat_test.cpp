/*
 * Drives the character of a live run through damage, weapons, abilities, death and revival. The
 * tests call the character or the game session directly, then read the outcome from the character,
 * its session, the game's statistics and a log of the audio cues played. Where the character waits
 * for an animation, the test fires that animation's event by hand, so a weapon changes state or a
 * death completes at a chosen point and not after a stretch of frames. Effects that end by
 * themselves, such as invincibility and healing, are waited out in game time.
 */
#include <string>
#include <vector>

#include "actors/minion.hpp"
#include "actors/obstacle.hpp"
#include "actors/tertiary_visual.hpp"
#include "actors/weapon.hpp"
#include "effects/star_swirl.hpp"
#include "effects/status_effect_particles.hpp"
#include "framework/audio/engine_audio_source_adapter.hpp"
#include "platform/render/particle_system.hpp"
#include "player/data/user_data.hpp"
#include "run/definitions/ability_definition.hpp"
#include "run/definitions/minion_definition.hpp"
#include "run/definitions/obstacle_definition.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "run/sessions/minion_session.hpp"
#include "run/sessions/obstacle_session.hpp"
#include "run/sessions/weapon_session.hpp"
#include "tests/game/run/character_run_test.hpp"

namespace kvo::zeph::test {
namespace {

// Shared base of the parameterized fixtures below: it logs cues and makes actors and weapon
// sessions from the run's own content, so expected damage is read from the definitions rather than
// written into the tests.
class CharacterCombatTest : public CharacterRunTest {
protected:
    void SetUp() override {
        CharacterRunTest::SetUp();
        // Added after the base has set up, so a cue played during that set-up is not counted.
        app().OnAudioCuePlayed.add([this](const std::string& cue, AudioGroup) { cues.push_back(cue); });
    }

    size_t Played(const std::string& cue) const { return size_t(std::count(cues.begin(), cues.end(), cue)); }

    // Wraps the definition in a new session and takes an actor for it from the asset manager.
    // Nothing here places the actor on the track; the tests hand it straight to the hit methods as
    // the cause.
    Minion* MinionOf(const std::string& id) {
        return GameAssetManager::Instance()->GetMinion(
            std::make_shared<MinionSession>(game().Definition->GetMinionDefinitionByID(id)));
    }
    // Uses the first obstacle of the content, so the list must not be empty. Its damage depends on
    // the content, and a test that needs the number reads it from the definition.
    Obstacle* AnObstacle() {
        return GameAssetManager::Instance()->GetObstacle(
            std::make_shared<ObstacleSession>(game().Definition->ObstacleDefinitions.front()));
    }
    // Returns the first weapon of that size in a new session, or null if the content has none. Two
    // calls give different sessions even for the same weapon, which is why comparing pointers
    // tells which pick-up is in hand.
    std::shared_ptr<WeaponSession> WeaponOf(WeaponSize size) {
        for (const auto& weapon : game().Definition->WeaponDefinitions)
            if (weapon && weapon->Size == size) return std::make_shared<WeaponSession>(weapon);
        return nullptr;
    }
    // The total goes first, so the new limit already holds when the current value is set.
    void SetHitPoints(int32_t current, int32_t total) {
        session().SetTotalHitPoints(total);
        session().SetCurrentHitPoints(current);
    }

    std::vector<std::string> cues;
};

// ---- Damage ----

TEST_F(CharacterCombatTest, AHitTakesHitPointsAndStartsInvincibilityASecondHitDoesNothing) {
    SetHitPoints(5, 5);
    Obstacle* obstacle = AnObstacle();
    // 5 - 2 leaves 3 and starts the invincibility; the identical hit further down then changes
    // neither the points nor the cue count.
    character().TakeHit(2, obstacle);
    EXPECT_EQ(session().CurrentHitPoints(), 3);
    EXPECT_EQ(game().DamageReceived, 2);
    EXPECT_TRUE(character().IsInvincibleDueToHit());
    EXPECT_EQ(character().InvincibleDueToHitCausee(), obstacle);
    // A hit also throws the character upwards, at half the speed of a jump.
    EXPECT_FLOAT_EQ(gravity().VelocityY(), character().InitialJumpVelocity() * 0.5f);
    EXPECT_EQ(Played("CharacterTakeHit.asset"), 1u);

    character().TakeHit(2, obstacle);
    EXPECT_EQ(session().CurrentHitPoints(), 3);
    EXPECT_EQ(Played("CharacterTakeHit.asset"), 1u);

    stepSeconds(setup().CharacterInvincibleTimeDueToHit + 0.1);
    EXPECT_FALSE(character().IsInvincibleDueToHit());
    // The causee lasts as long as the invincibility and is cleared with it, so no pointer to a
    // pooled actor is kept afterwards.
    EXPECT_EQ(character().InvincibleDueToHitCausee(), nullptr);
}

TEST_F(CharacterCombatTest, ALethalHitRaisesTheDeathWithoutInvincibility) {
    SetHitPoints(1, 5);
    AbstractActor* causee = nullptr;
    int deaths = 0;
    character().OnCharacterDeathTriggered.add([&](AbstractActor* actor) {
        causee = actor;
        ++deaths;
    });
    Obstacle* obstacle = AnObstacle();
    character().TakeHit(3, obstacle);
    EXPECT_EQ(session().CurrentHitPoints(), 0);
    // The statistic counts points lost, not damage dealt: a hit of 3 on 1 remaining point adds 1.
    EXPECT_EQ(game().DamageReceived, 1);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(causee, obstacle);
    EXPECT_FALSE(character().IsInvincibleDueToHit());
}

TEST_F(CharacterCombatTest, TheShieldBlocksEvenDuringInvincibilityAndTheStatisticStillCounts) {
    SetHitPoints(5, 5);
    Obstacle* obstacle = AnObstacle();
    // This first hit takes 5 to 4 and starts the invincibility. The shield has to be asked before
    // the invincibility, otherwise the next hit would be dropped without a block, a cue or an
    // effect.
    character().TakeHit(1, obstacle);
    session().SetStatusEffect(StatusEffectType::SHIELD);
    const size_t effects = world().GetActorsOfType(ActorType::EFFECT).size();
    const int32_t damage =
        std::dynamic_pointer_cast<ObstacleDefinition>(obstacle->Session()->Definition())->Damage;
    character().TakeHitFromObstacle(obstacle);
    EXPECT_EQ(session().CurrentHitPoints(), 4);
    EXPECT_EQ(game().DamageBlocked, damage);
    EXPECT_EQ(Played("AbilityShieldBlock.asset"), 1u);
    EXPECT_EQ(world().GetActorsOfType(ActorType::EFFECT).size(), effects + 1);
    // The map records the obstacle's contact even though the shield took it. The first hit went
    // through TakeHit, which leaves the map alone, so the entry holds this one contact.
    EXPECT_EQ(game().DamageMap[DamageType::OBSTACLE], damage);
}

struct MinionCase {
    const char* name;
    const char* minionID;
    // The key the contact is filed under, which need not match the minion's own kind: the flyer is
    // counted as a jumper.
    DamageType countedAs;
};

class MinionContactTest : public CharacterCombatTest, public ::testing::WithParamInterface<MinionCase> {};

TEST_P(MinionContactTest, CountsTheUnscaledContactDamage) {
    SetHitPoints(50, 50);
    Minion* minion = MinionOf(GetParam().minionID);
    const int32_t damage =
        std::dynamic_pointer_cast<MinionDefinition>(minion->Session()->Definition())->ContactDamage;
    character().TakeHitFromMinion(minion);
    // The map holds the damage as defined, while the points lost may have been scaled on the way.
    // The next check therefore compares them with DamageReceived and not with this number.
    EXPECT_EQ(game().DamageMap[GetParam().countedAs], damage);
    EXPECT_EQ(session().CurrentHitPoints(), 50 - game().DamageReceived);
}

INSTANTIATE_TEST_SUITE_P(Minions, MinionContactTest,
                         ::testing::Values(MinionCase{"Walker", "minion_goomba", DamageType::WALKER},
                                           MinionCase{"Jumper", "minion_jumper", DamageType::JUMPER},
                                           MinionCase{"Flyer", "minion_flyer", DamageType::JUMPER}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Weapon states ----

TEST_F(CharacterCombatTest, PickUpHoldThrowAndReleaseAWeapon) {
    // Walks the weapon states in order: NONE, PICKING_UP, HOLDING, THROWING and back to NONE. The
    // calls start a pick-up or a throw, and the body's animation events finish it.
    auto weapon = WeaponOf(WeaponSize::MEDIUM);
    ASSERT_NE(weapon, nullptr);
    character().PickupWeapon(weapon);
    EXPECT_EQ(character().CurrentWeaponState(), Character::WeaponState::PICKING_UP);
    // The session is equipped at the call, before the animation event that moves the state to
    // HOLDING.
    EXPECT_EQ(session().EquippedWeaponSession(), weapon);
    EXPECT_TRUE(character().AnimationModule()->Animator()->getBool("Holding_Medium"));
    EXPECT_FALSE(character().AnimationModule()->Animator()->getBool("Holding_Small"));

    character().PickupWeapon(WeaponOf(WeaponSize::SMALL));  // already holding one: ignored
    EXPECT_EQ(session().EquippedWeaponSession(), weapon);

    FireBodyEvent("OnWeaponPickUp");
    EXPECT_EQ(character().CurrentWeaponState(), Character::WeaponState::HOLDING);
    ASSERT_NE(character().EquippedWeaponVisual(), nullptr);
    // The slot ID of the weapon's size is the name of the rig node that carries the visual, so the
    // two names have to stay equal.
    EXPECT_EQ(character().EquippedWeaponVisual()->transform().parent()->object().name(), "cws_medium");

    character().ThrowWeapon();
    EXPECT_EQ(character().CurrentWeaponState(), Character::WeaponState::THROWING);
    // The throw empties the equipped slot at once and keeps the weapon as the throwing session
    // until the release event turns it into an actor.
    EXPECT_EQ(session().EquippedWeaponSession(), nullptr);
    EXPECT_EQ(character().LastWeaponID(), weapon->Definition()->ID);
    character().ThrowWeapon();  // already throwing
    EXPECT_EQ(character().ThrowingWeaponSession(), weapon);

    // Counted right before the release, so that the one new actor can be put down to the event and
    // not to the throw call.
    const size_t weapons = world().GetActorsOfType(ActorType::WEAPON).size();
    FireBodyEvent("OnWeaponThrow");
    EXPECT_EQ(character().CurrentWeaponState(), Character::WeaponState::NONE);
    EXPECT_EQ(world().GetActorsOfType(ActorType::WEAPON).size(), weapons + 1);
    EXPECT_EQ(character().EquippedWeaponVisual(), nullptr);
    // Once, although ThrowWeapon was called twice.
    EXPECT_EQ(Played("CharacterThrowWeaponMedium.asset"), 1u);
    EXPECT_FALSE(character().AnimationModule()->Animator()->getBool("Holding_Medium"));
}

TEST_F(CharacterCombatTest, AWeaponPickedUpDuringAThrowIsEquippedAtTheRelease) {
    character().PickupWeapon(WeaponOf(WeaponSize::SMALL));
    character().ThrowWeapon();  // during the pick-up animation
    EXPECT_EQ(character().CurrentWeaponState(), Character::WeaponState::THROWING);
    auto next = WeaponOf(WeaponSize::LARGE);
    // A pick-up is ignored while a weapon is in hand, but during a throw the hand is about to be
    // free, so the new weapon waits as the pending one.
    character().PickupWeapon(next);
    EXPECT_EQ(character().PendingWeaponSession(), next);
    FireBodyEvent("OnWeaponThrow");
    // With a weapon pending, the release goes straight to PICKING_UP instead of NONE, and the
    // pending slot is emptied so that the weapon is not equipped twice.
    EXPECT_EQ(character().CurrentWeaponState(), Character::WeaponState::PICKING_UP);
    EXPECT_EQ(session().EquippedWeaponSession(), next);
    EXPECT_EQ(character().PendingWeaponSession(), nullptr);
}

TEST_F(CharacterCombatTest, ThrowWithoutAWeaponIsRefusedAndDropClearsEverything) {
    character().ThrowWeapon();
    EXPECT_EQ(character().CurrentWeaponState(), Character::WeaponState::NONE);
    auto weapon = WeaponOf(WeaponSize::SMALL);
    character().PickupWeapon(weapon);
    FireBodyEvent("OnWeaponPickUp");
    // Winning takes the weapon out of the hand without a throw. The session remembers it as
    // DroppedWeapon, while the state, the equipped slot and the visual are all cleared.
    character().Victory();
    EXPECT_EQ(character().CurrentWeaponState(), Character::WeaponState::NONE);
    EXPECT_EQ(session().DroppedWeapon, weapon);
    EXPECT_EQ(session().EquippedWeaponSession(), nullptr);
    EXPECT_EQ(character().EquippedWeaponVisual(), nullptr);
}

TEST(CharacterWeaponSizeTest, AnUnknownSizeFailsWithItsText) {
    // The cast makes a value that names no size, to reach the error branch of both lookups.
    const auto bad = static_cast<WeaponSize>(9);
    EXPECT_THROW(Character::ItemTypeForWeaponSize(bad), std::domain_error);
    try {
        Character::WeaponSlotIDForWeaponSize(bad);
    } catch (const std::domain_error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Failed to get weapon slot ID for weapon size: ", 0), 0u);
    }
    EXPECT_STREQ(Character::WeaponSlotIDForWeaponSize(WeaponSize::LARGE), "cws_large");
}

// ---- Abilities ----

struct AbilityCase {
    const char* name;
    AbilityType ability;
    // NONE stands for an ability that shows no status on the character, as with the daze and the
    // fortune.
    StatusEffectType status;
    // Whether the ability holds a looping sound while it is active. This is independent of the
    // status: the daze loops without showing one.
    bool loops;
};

class CharacterAbilityTest : public CharacterCombatTest, public ::testing::WithParamInterface<AbilityCase> {};

TEST_P(CharacterAbilityTest, ActivationShowsTheStatusAndHoldsTheLoopUntilTheEnd) {
    const AbilityCase& c = GetParam();
    // Goes through the game session, not the character, so the test also covers the character's
    // reaction to an ability starting and ending.
    game().ActivateAbility(game().Definition->GetAbilityDefinitionByType(c.ability));
    EXPECT_EQ(session().StatusEffect(), c.status);
    EXPECT_EQ(character().AbilitySFX() != nullptr, c.loops);
    if (c.status != StatusEffectType::NONE) {
        EXPECT_TRUE(character().StatusEffectParticles()->ParticleSystem()->isPlaying());
    }
    // Ending must release the held sound as well as clear the status, otherwise the loop would
    // play on after the ability.
    game().EndActiveAbility();
    EXPECT_EQ(session().StatusEffect(), StatusEffectType::NONE);
    EXPECT_EQ(character().AbilitySFX(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Abilities, CharacterAbilityTest,
    ::testing::Values(AbilityCase{"Magnet", AbilityType::MAGNET, StatusEffectType::MAGNET, true},
                      AbilityCase{"Shield", AbilityType::SHIELD, StatusEffectType::SHIELD, true},
                      AbilityCase{"Daze", AbilityType::DAZE, StatusEffectType::NONE, true},
                      AbilityCase{"Fortune", AbilityType::FORTUNE, StatusEffectType::NONE, false},
                      AbilityCase{"Heal", AbilityType::HEAL, StatusEffectType::HEAL, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterCombatTest, HealAddsPointsOverTheHealDurationNeverAboveTheTotal) {
    SetHitPoints(1, 3);
    game().ActivateAbility(game().Definition->GetAbilityDefinitionByType(AbilityType::HEAL));
    EXPECT_TRUE(character().HealSequence().isActive());
    // The points arrive over time through the heal sequence; by now it has run out by itself,
    // without the ability being ended.
    stepSeconds(setup().HealDuration + 0.1);
    EXPECT_EQ(session().CurrentHitPoints(), 3);
    // Counts the points really added, 1 to 3, so healing beyond the total would not show up here.
    EXPECT_EQ(game().DamageHealed, 2);
    EXPECT_FALSE(character().HealSequence().isActive());
}

struct PickupHealthCase {
    const char* name;
    // The pickup gives 2 points at a total of 5, cut off at the total: 2 becomes 4, 4 becomes 5
    // and 5 stays 5. The healed statistic grows by 2, 1 and 0 to match.
    int32_t current, total, expected;
};

class HealthPickupTest : public CharacterCombatTest,
                         public ::testing::WithParamInterface<PickupHealthCase> {};

TEST_P(HealthPickupTest, HealsUpToTheTotal) {
    SetHitPoints(GetParam().current, GetParam().total);
    character().PickupHealth();
    EXPECT_EQ(session().CurrentHitPoints(), GetParam().expected);
    EXPECT_EQ(game().DamageHealed, GetParam().expected - GetParam().current);
}

INSTANTIATE_TEST_SUITE_P(Amounts, HealthPickupTest,
                         ::testing::Values(PickupHealthCase{"Full", 5, 5, 5},
                                           PickupHealthCase{"OneMissing", 4, 5, 5},
                                           PickupHealthCase{"ThreeMissing", 2, 5, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Deaths and revive ----

TEST_F(CharacterCombatTest, DeathByObstacleStopsTheRunnerAndReportsTheAnimationsEnd) {
    int complete = 0;
    character().OnDeathByObstacleComplete.add([&complete] { ++complete; });
    character().DeathByObstacle();
    EXPECT_TRUE(character().IsDying());
    EXPECT_FLOAT_EQ(session().Speed, 0.0f);
    EXPECT_TRUE(character().StarSwirl()->IsTurning());
    // The death call stops the runner at once, but completion is reported when the animation says
    // so; whatever follows the death has to wait for that event.
    FireBodyEvent("OnDeathByObstacleComplete");
    EXPECT_EQ(complete, 1);

    character().PickupWeapon(WeaponOf(WeaponSize::SMALL));  // refused while dying
    EXPECT_EQ(character().CurrentWeaponState(), Character::WeaponState::NONE);
}

TEST_F(CharacterCombatTest, DeathByBossPlaysTheGivenTriggerOnce) {
    int complete = 0;
    character().OnDeathByBossComplete.add([&complete] { ++complete; });
    character().DeathByBoss("Lose_CityBoss");
    // Repeated while already dying, which must neither restart the death nor lead to a second
    // completion.
    character().DeathByBoss("Lose_CityBoss");
    EXPECT_TRUE(character().IsDying());
    FireBodyEvent("OnDeathByBossComplete");
    EXPECT_EQ(complete, 1);
}

struct ReviveCase {
    const char* name;
    // Half of 5 is 2.5 and rounds to 2, half of 7 is 3.5 and rounds to 4. Half of 1 would round to
    // 0, which is no revival, so the result is raised to 1.
    int32_t total, expected;
};

class ReviveTest : public CharacterCombatTest, public ::testing::WithParamInterface<ReviveCase> {};

TEST_P(ReviveTest, RestoresAShareOfTheHitPointsAndTheSpeed) {
    SetHitPoints(0, GetParam().total);
    character().DeathByObstacle();
    int revives = 0;
    character().OnRevive.add([&revives] { ++revives; });
    character().Revive();
    EXPECT_FALSE(character().IsDying());
    // A separate invincibility from the one after a hit, with its own query.
    EXPECT_TRUE(character().IsInvincibleDueToSecondChance());
    EXPECT_EQ(session().CurrentHitPoints(), GetParam().expected);
    EXPECT_GT(session().Speed, 0.0f);
    EXPECT_EQ(revives, 1);
    // A second death must take effect after the revival, which it could not if the first had left
    // the dying flag set. The second-chance invincibility does not hold it back, since this call
    // starts the death directly and does not pass through a hit.
    character().DeathByObstacle();
    EXPECT_TRUE(character().IsDying());
}

// With CharacterSecondChanceHealthPercent 0.5, halves round to even.
INSTANTIATE_TEST_SUITE_P(Totals, ReviveTest,
                         ::testing::Values(ReviveCase{"Five", 5, 2}, ReviveCase{"Seven", 7, 4},
                                           ReviveCase{"One", 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kvo::zeph::test
