#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "run/sessions/bomb_session.hpp"
#include "run/sessions/boss_collision_rig_session.hpp"
#include "run/sessions/camera_rig_session.hpp"
#include "run/sessions/character_session.hpp"
#include "run/sessions/minion_session.hpp"
#include "run/sessions/pickup_session.hpp"
#include "run/sessions/projectile_session.hpp"
#include "run/sessions/segment_session.hpp"
#include "run/sessions/weapon_session.hpp"
#include "session_test_fixture.hpp"

namespace kvo::zeph::session_test {
namespace {

class ActorSessionTest : public SessionTest {
protected:
    std::shared_ptr<CharacterDefinition> Character(int32_t base, int32_t increase = 0, int32_t boost = 0) {
        auto definition = std::make_shared<CharacterDefinition>();
        definition->Type = CharacterType::GRUMO;
        definition->BaseHitPoints = base;
        definition->HitPointsIncrease = increase;
        definition->PreGameBoostHealthBonus = boost;
        return definition;
    }
};

TEST_F(ActorSessionTest, IdsCountFromOneAndEveryRunStartsThemOver) {
    std::vector<uint32_t> runs[2];
    for (auto& ids : runs) {
        GameSession session(app.Content);
        ids.push_back(CharacterSession(Character(5)).UID());
        ids.push_back(CameraRigSession().UID());
        ids.push_back(AbstractActorSession::GetSessionUniqueID());
    }
    EXPECT_EQ(runs[0], (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(runs[1], runs[0]);
}

TEST_F(ActorSessionTest, TypedDefinitionIsNullForAnotherKind) {
    auto pickup = std::make_shared<PickupDefinition>();
    PickupSession session(pickup);
    EXPECT_EQ(session.Definition(), pickup);
    EXPECT_EQ(session.Quantity, 1);
    EXPECT_EQ(session.Speed, 0.0f);
    session.SetDefinition(std::make_shared<ObstacleDefinition>());
    EXPECT_EQ(session.Definition(), nullptr);
    EXPECT_NE(session.AbstractActorSession::Definition(), nullptr);
    EXPECT_EQ(BossCollisionRigSession().Definition(), nullptr);
    auto bomb = std::make_shared<BombDefinition>();
    EXPECT_EQ(BombSession(bomb).Definition(), bomb);
}

TEST_F(ActorSessionTest, CharacterHitPointsComeFromTheLevelAndOneBoost) {
    app.CharacterLevels[CharacterType::GRUMO] = 5;
    app.PreGameBoost = true;
    CharacterSession boosted(Character(12, 2, 3));
    EXPECT_EQ(boosted.TotalHitPoints(), 12 + 2 + 3);
    EXPECT_EQ(boosted.CurrentHitPoints(), boosted.TotalHitPoints());
    EXPECT_FALSE(boosted.HasPlayerTakenDamage());
    EXPECT_FALSE(app.PreGameBoost);  // consumed
    EXPECT_EQ(CharacterSession(Character(12, 2, 3)).TotalHitPoints(), 14);
}

TEST_F(ActorSessionTest, CharacterHitPointChangesRaiseTheirBindings) {
    struct Case {
        int32_t from, to, stored;
        std::vector<std::string> raised;
        bool tookDamage;
    };
    const std::vector<Case> cases = {
        {3, 3, 3, {}, false},
        {3, 1, 1, {"BINDING_HIT_POINTS_CHANGED", "BINDING_TOOK_DAMAGE"}, true},
        {3, 0, 0, {"BINDING_HIT_POINTS_CHANGED", "BINDING_TOOK_DAMAGE", "BINDING_DIED"}, true},
        {3, -4, 0, {"BINDING_HIT_POINTS_CHANGED", "BINDING_TOOK_DAMAGE", "BINDING_DIED"}, true},
        {1, 5, 5, {"BINDING_HIT_POINTS_CHANGED"}, false},
        {1, 99, 6, {"BINDING_HIT_POINTS_CHANGED"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        CharacterSession session(Character(6));
        session.SetCurrentHitPoints(c.from);
        session.SetHasPlayerTakenDamage(false);
        Record(session);
        session.SetCurrentHitPoints(c.to);
        EXPECT_EQ(session.CurrentHitPoints(), c.stored);
        EXPECT_EQ(session.HasPlayerTakenDamage(), c.tookDamage);
        for (auto& [sender, name] : bindings) EXPECT_EQ(sender, static_cast<const void*>(&session));
        EXPECT_EQ(TakeBindingNames(), c.raised);
    }
}

TEST_F(ActorSessionTest, CharacterWeaponAndPercentage) {
    CharacterSession session(Character(6));
    Record(session);
    auto weapon = std::make_shared<WeaponSession>(std::make_shared<WeaponDefinition>());
    session.SetEquippedWeaponSession(weapon);
    session.SetEquippedWeaponSession(weapon);
    session.SetEquippedWeaponSession(nullptr);
    EXPECT_EQ(TakeBindingNames(),
              (std::vector<std::string>{"BINDING_WEAPON_CHANGED", "BINDING_WEAPON_CHANGED"}));

    session.SetCurrentHitPoints(3);
    EXPECT_EQ(session.HitPointPercentage(), 0.5f);
    session.SetTotalHitPoints(0);
    EXPECT_EQ(session.CurrentHitPoints(), 3);  // the total alone changes nothing else
    session.SetCurrentHitPoints(0);
    EXPECT_TRUE(std::isnan(session.HitPointPercentage()));
}

TEST_F(ActorSessionTest, MinionAndProjectileSpeedsAndDamageFollowTheRunContent) {
    auto minion = std::make_shared<MinionDefinition>();
    minion->TotalHitPoints = -3;
    minion->SpeedModifierRelativeToCharacter = 1.5f;
    auto projectile = std::make_shared<ProjectileDefinition>();
    projectile->Damage = 3;
    projectile->SpeedModifierRelativeToCharacter = 2.0f;
    projectile->OriginatingActorType = ActorType::MINION;
    // Outside a run there is no content to take the speed from.
    EXPECT_THROW(MinionSession{minion}, std::logic_error);

    StartRun();
    MinionSession walker(minion, std::make_shared<MinionModifierVO>(2.0f));
    EXPECT_EQ(walker.CurrentHitPoints(), 0);
    EXPECT_EQ(walker.Speed, 7.0f * 1.5f * 2.0f);
    walker.SetCurrentHitPoints(-1);
    EXPECT_EQ(walker.CurrentHitPoints(), 0);
    walker.SetCurrentHitPoints(50);  // may pass the definition's total
    EXPECT_EQ(walker.CurrentHitPoints(), 50);
    EXPECT_EQ(MinionSession(minion).Speed, 7.0f * 1.5f);

    ProjectileSession shot(projectile, std::make_shared<ProjectileModifierVO>(1.5f, 0.5f));
    EXPECT_EQ(shot.Damage(), 4);  // floor of 4.5
    EXPECT_EQ(shot.Speed, 7.0f * 2.0f * 0.5f);
    EXPECT_TRUE(shot.WillCauseDamage());
    EXPECT_EQ(shot.OriginatingActorType(), ActorType::MINION);
    EXPECT_EQ(ProjectileSession(projectile).Damage(), 3);
}

TEST_F(ActorSessionTest, ASegmentSlotTakesOneDecorative) {
    SegmentSession segment(std::make_shared<SegmentDefinition>());
    segment.AddDecorativeToSlot("slot_a", "tree");
    segment.AddDecorativeToSlot("slot_b", "rock");
    EXPECT_THROW(segment.AddDecorativeToSlot("slot_a", "rock"), std::invalid_argument);
    ASSERT_NE(segment.Decoratives.find("slot_a"), nullptr);
    EXPECT_EQ(*segment.Decoratives.find("slot_a"), "tree");
    EXPECT_EQ(segment.Decoratives.size(), 2u);
}

}  // namespace
}  // namespace kvo::zeph::session_test
