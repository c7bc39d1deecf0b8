/*
 * Checks what contacts between actors do to the run, and how obstacles are picked by size. The
 * contact table makes two actors, reports their contact and compares readings from before and
 * after, turning the differences into a short text such as "knock+shake". Two further tests cover
 * how camera shake depends on the boss's distance and which obstacle the episode supplies for each
 * size.
 */
#include "tests/game/run/gameplay_rules_test.hpp"

#include <gtest/gtest.h>

#include <string>

#include "actors/camera_rig.hpp"
#include "actors/obstacle.hpp"
#include "platform/core/log.hpp"
#include "run/constants/enum_member_name.hpp"
#include "run/definitions/episode_definition.hpp"
#include "run/sessions/episode_session.hpp"

namespace kvo::zeph::test {
namespace {

// What a contact changed: the character's hit points, the run's Vuzez Edir, a knocked-away
// pickup, a camera shake.
struct Observed {
    int32_t hitPoints;
    int32_t vuzezEdir;
    size_t shakes;
};

struct ContactRuleCase {
    const char* name;
    ActorType reporter;
    ActorType other;
    // Where the made actors stand, ahead of the character.
    float ahead;
    bool harmlessProjectile;
    // The expected parts joined by "+", in the order hit, collect, knock, shake, or "-" when
    // nothing changed.
    const char* effect;
};

class ContactRuleTest : public GameplayRulesTest, public ::testing::WithParamInterface<ContactRuleCase> {
protected:
    // Leaves out the knocked-away pickup, which the test reads from the actors themselves.
    Observed Observe() {
        return {session().CurrentHitPoints(), game().VuzezEdirFromPickups(), rig().ActiveShakeCount()};
    }
};

TEST_P(ContactRuleTest, ReporterAndOtherEndInTheirEffect) {
    const ContactRuleCase& c = GetParam();
    AbstractActor* reporter = Make(c.reporter, c.ahead);
    AbstractActor* other = Make(c.other, c.ahead);
    ASSERT_NE(reporter, nullptr);
    ASSERT_NE(other, nullptr);
    for (AbstractActor* actor : {reporter, other}) {
        // Only projectile sessions carry the damage flag, so other actors fail the cast and are
        // left alone. The flag is set in both directions, so no row relies on a default.
        if (auto* session = dynamic_cast<ProjectileSession*>(actor->Session().get()))
            session->SetWillCauseDamage(!c.harmlessProjectile);
    }
    const Observed before = Observe();
    Contact(reporter, other);
    const Observed after = Observe();

    // Builds the text in a fixed order. A pickup touched by the boss adds "knock" and then
    // "shake", so the row has to say "knock+shake". An effect the row does not name shows up as
    // well and fails the comparison.
    std::string effect;
    const auto add = [&effect](const char* part) {
        effect += (effect.empty() ? "" : "+") + std::string(part);
    };
    if (after.hitPoints < before.hitPoints) add("hit");
    if (after.vuzezEdir > before.vuzezEdir) add("collect");
    for (AbstractActor* actor : {reporter, other}) {
        if (auto* pickup = dynamic_cast<Pickup*>(actor); pickup && pickup->HasBeenKnockedAway()) add("knock");
    }
    if (after.shakes > before.shakes) add("shake");
    EXPECT_EQ(effect.empty() ? "-" : effect, c.effect);
}

using enum ActorType;

// The last two rows sit on either side of a distance limit: a projectile knocks a pickup away at
// 2.0 ahead of the character but not at 2.5.
INSTANTIATE_TEST_SUITE_P(
    Table, ContactRuleTest,
    ::testing::Values(ContactRuleCase{"ObstacleCharacter", OBSTACLE, CHARACTER, 20.0f, false, "hit"},
                      ContactRuleCase{"DangerCharacter", DANGER, CHARACTER, 20.0f, false, "hit"},
                      ContactRuleCase{"RigCharacter", BOSS_COLLISION_RIG, CHARACTER, 20.0f, false, "hit"},
                      ContactRuleCase{"ProjectileCharacter", PROJECTILE, CHARACTER, 20.0f, false, "hit"},
                      ContactRuleCase{"HarmlessProjectileCharacter", PROJECTILE, CHARACTER, 20.0f, true, "-"},
                      ContactRuleCase{"PickupCharacter", PICKUP, CHARACTER, 20.0f, false, "collect"},
                      ContactRuleCase{"PickupBoss", PICKUP, BOSS, 20.0f, false, "knock+shake"},
                      ContactRuleCase{"PickupProjectileJustAhead", PICKUP, PROJECTILE, 2.0f, false, "knock"},
                      ContactRuleCase{"PickupProjectileFurtherAhead", PICKUP, PROJECTILE, 2.5f, false, "-"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameplayRulesTest, TheBossKnockingAPickupAwayShakesTheCameraLessTheFurtherItIs) {
    const float weak = CameraRig::StrengthOf(CameraRig::ShakeIntensity::WEAK);
    // At 13 behind the character the shake has half the weak strength and at 6.5 all of it. Coming
    // closer, to 2, adds no more.
    const struct {
        float behind;
        float radius;
    } cases[] = {{13.0f, 0.5f * weak}, {6.5f, weak}, {2.0f, weak}};
    for (const auto& c : cases) {
        AbstractActor* pickup = Make(PICKUP);
        boss().SetVirtualPositionZ(character().VirtualPositionZ() - c.behind);
        Contact(pickup, &boss());
        EXPECT_NEAR(rig().ShakeRadius(), c.radius, 1e-6f) << c.behind;
        // Gives the shake time to die down, so that the next case's radius is not read on top of
        // it.
        StepRun(60);
    }
}

TEST_F(GameplayRulesTest, ObstaclesComeBySizeFromTheEpisodeAndAMissingSizeSpawnsNothing) {
    EpisodeDefinition& episode = *game().EpisodeSession->Definition;
    for (ObstacleSize size : {ObstacleSize::SMALL, ObstacleSize::MEDIUM, ObstacleSize::LARGE}) {
        AbstractActor* made = nullptr;
        // The handler refers to a variable local to this pass, so it is removed before the pass
        // ends, and also before the ASSERT lines that could leave the test early.
        const auto token = world().OnActorAdded.add([&made](AbstractActor* actor) { made = actor; });
        director().HandleOnSpawnObstacle({0.0f, 0.0f, 150.0f}, size);
        world().OnActorAdded.remove(token);
        // Sizes are looked up by the name of the enum member, so SMALL must appear as "SMALL" in
        // the episode's table.
        const std::string* id = episode.ValidObstacles.find(EnumMemberName(size));
        ASSERT_NE(id, nullptr);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->Session()->Definition()->ID, *id);
        EXPECT_EQ(made->VirtualPositionZ(), 150.0f);
    }
    // A full copy, because the erase changes the definition the game itself is using. The checks
    // that follow are EXPECT and not ASSERT, so a failure still reaches the line that puts the
    // table back.
    const auto kept = episode.ValidObstacles;
    episode.ValidObstacles.erase("MEDIUM");
    const size_t actors = world().Actors().size();
    director().HandleOnSpawnObstacle({0.0f, 0.0f, 150.0f}, ObstacleSize::MEDIUM);
    EXPECT_EQ(world().Actors().size(), actors);
    EXPECT_TRUE(logs().contains("No obstacle of size MEDIUM defined for episode " + episode.ID()));
    episode.ValidObstacles = kept;
}

}  // namespace
}  // namespace kvo::zeph::test
