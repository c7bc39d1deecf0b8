/*
 * Exercises the actor and visual pools of GameAssetManager: how they grow, what a returned actor
 * keeps or gives up, how failed requests leave them, and how they are disposed. Tests build a
 * session from the loaded content, get an actor for it, then compare pool counts, parents and
 * visuals before and after the return. Actor pools are filled up front, while pickup visuals get a
 * pool per visual key on first request. Anything the manager reads while it is being built, such
 * as the ability loadout, must be in place before pools() is called.
 */
#include <gtest/gtest.h>

#include "actors/actor_visual.hpp"
#include "actors/beam_weapon.hpp"
#include "actors/character.hpp"
#include "actors/pickup.hpp"
#include "actors/segment.hpp"
#include "run/sessions/beam_weapon_session.hpp"
#include "run/sessions/character_session.hpp"
#include "run/sessions/pickup_session.hpp"
#include "run/sessions/segment_session.hpp"
#include "run/sessions/session_player_context.hpp"
#include "tests/game/actors/actor_world_test.hpp"

namespace kvo::zeph::test {
namespace {

class GameAssetManagerTest : public ActorWorldTest {
protected:
    // Makes a new session on each call, so several pickups of one definition do not share a
    // session.
    std::shared_ptr<PickupSession> PickupOf(const std::string& id) {
        return std::make_shared<PickupSession>(content->GetPickupCollectableDefinitionByID(id));
    }
    std::shared_ptr<SegmentSession> SegmentOf(size_t index) {
        return std::make_shared<SegmentSession>(content->SegmentDefinitions.at(index));
    }
    const std::string& FirstPickupID() { return content->PickupCollectableDefinitions.front()->ID; }
};

TEST_F(GameAssetManagerTest, PoolsGrowByTheirStepOnlyWhenEmptyAndReuseTheLastReturned) {
    GameAssetManager& manager = pools();
    // Pickups: 20 made up front, 10 more at a time; segments: 10 up front, one at a time.
    struct Case {
        const char* name;
        std::function<AbstractActor*()> get;
        // The functions below cast the actor down without a check, so an actor may go only to the
        // give of the case it came from.
        std::function<void(AbstractActor*)> give;
        // Counts what the pool has ever made, whether stored or in use, so it rises on growth and
        // not on a get or a return.
        std::function<int()> created;
        int initial;
        int growth;
    };
    const std::string pickupID = FirstPickupID();
    std::vector<Case> cases = {
        {"pickup", [&] { return manager.GetPickup(PickupOf(pickupID)); },
         [&](AbstractActor* a) { manager.ReturnPickup(static_cast<Pickup*>(a)); },
         [&] { return manager.PickupPool()->CreatedCount(); }, 20, 10},
        {"segment", [&] { return manager.GetSegment(SegmentOf(0)); },
         [&](AbstractActor* a) { manager.ReturnSegment(static_cast<Segment*>(a)); },
         [&] { return manager.SegmentPool()->CreatedCount(); }, 10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.created(), c.initial);
        std::vector<AbstractActor*> taken;
        // Taking the initial amount empties the pool without growing it.
        for (int i = 0; i < c.initial; ++i) taken.push_back(c.get());
        EXPECT_EQ(c.created(), c.initial);
        // One more than the pool held forces a single growth step: pickups go from 20 to 30,
        // segments from 10 to 11.
        taken.push_back(c.get());
        EXPECT_EQ(c.created(), c.initial + c.growth);
        AbstractActor* last = taken.back();
        taken.pop_back();
        // After the growth 9 unused pickups are still stored, so getting this one back shows that
        // the last returned goes out first. The segment pool is empty at this point and has no
        // other to give.
        c.give(last);
        EXPECT_EQ(c.get(), last);
        // Put back on the list so that the loop below returns it with the rest.
        taken.push_back(last);
        for (AbstractActor* actor : taken) c.give(actor);
    }
}

TEST_F(GameAssetManagerTest, ReturnedActorIsParkedWithItsVisualBackInTheKeysPool) {
    GameAssetManager& manager = pools();
    std::shared_ptr<PickupSession> pickupSession = PickupOf(FirstPickupID());
    const std::string visualKey = pickupSession->Definition()->VisualTemplateID;
    Pickup* pickup = manager.GetPickup(pickupSession);
    ActorVisual* visual = pickup->ObjectVisual();
    ASSERT_NE(visual, nullptr);
    EXPECT_EQ(visual->Actor(), pickup);
    EXPECT_EQ(visual->transform().parent(), pickup->Visual.get());
    EXPECT_EQ(pickup->transform().parent(), registry->PickupRoot.get());
    // Read while the visual is out, so the return must raise it by exactly one.
    const int storedVisuals = manager.StoredVisualCount(visualKey);

    pickup->SetVirtualPosition(1.0f, 2.0f, 30.0f);
    // Moved off zero so that the parked position below shows a real reset.
    pickup->transform().setLocalPosition({5.0f, 6.0f, 7.0f});
    manager.ReturnPickup(pickup);

    EXPECT_FALSE(pickup->sceneObject().activeSelf());
    EXPECT_EQ(pickup->transform().localPosition(), platform::Vec3(0.0f));
    EXPECT_EQ(pickup->ObjectVisual(), nullptr);
    EXPECT_EQ(visual->Actor(), nullptr);
    EXPECT_EQ(visual->transform().parent(), manager.VisualPoolRoot(visualKey));
    EXPECT_EQ(manager.StoredVisualCount(visualKey), storedVisuals + 1);
    // The session stays on the parked actor; what is given up on return is the visual, not the
    // session.
    EXPECT_EQ(pickup->Session(), pickupSession);
}

TEST_F(GameAssetManagerTest, PoolCountsGiveEachKeysHoldingsAndMakingsAndSumToTheTotals) {
    GameAssetManager& manager = pools();
    const auto definition = content->PickupCollectableDefinitions.front();
    // A missing key gives -1 for both numbers, which tells "no such pool" apart from a pool that
    // is merely empty.
    auto countOf = [&](const std::string& key) {
        for (const GameAssetManager::PoolCount& pool : manager.PoolCounts())
            if (pool.Key == key) return std::pair(pool.Stored, pool.Made);
        return std::pair(-1, -1);
    };
    // Sums the list of pools afresh and compares it with the manager's own totals, so a pool left
    // out of either shows up.
    auto expectTotals = [&] {
        size_t stored = 0, made = 0;
        for (const GameAssetManager::PoolCount& pool : manager.PoolCounts()) {
            stored += size_t(pool.Stored);
            made += size_t(pool.Made);
        }
        EXPECT_EQ(manager.StoredCount(), stored);
        EXPECT_EQ(manager.MadeCount(), made);
    };
    EXPECT_EQ(countOf(definition->VisualTemplateID), std::pair(-1, -1))
        << "no visual pool before its first use";

    // Pickup visuals: 10 made up front, 5 more at a time.
    std::vector<Pickup*> taken;
    // Eleven is one more than the first batch of visuals but fewer than the stored pickups, so the
    // visual pool grows and the pickup pool does not.
    for (int i = 0; i < 11; ++i) taken.push_back(manager.GetPickup(PickupOf(definition->ID)));
    // 20 pickups made less 11 taken leaves 9 stored.
    EXPECT_EQ(countOf(GameAssetManager::PICKUP_KEY), std::pair(9, 20));
    // 10 visuals and one step of 5 make 15, and less the 11 in use leaves 4.
    EXPECT_EQ(countOf(definition->VisualTemplateID), std::pair(4, 15));
    expectTotals();

    for (Pickup* pickup : taken) manager.ReturnPickup(pickup);
    EXPECT_EQ(countOf(GameAssetManager::PICKUP_KEY), std::pair(20, 20));
    EXPECT_EQ(countOf(definition->VisualTemplateID), std::pair(15, 15));
    // Each round again needs 11 of the 15 visuals, so the number made must stand still.
    for (int round = 0; round < 3; ++round) {
        taken.clear();
        for (int i = 0; i < 11; ++i) taken.push_back(manager.GetPickup(PickupOf(definition->ID)));
        for (Pickup* pickup : taken) manager.ReturnPickup(pickup);
    }
    EXPECT_EQ(countOf(definition->VisualTemplateID), std::pair(15, 15)) << "reuse makes nothing new";
    expectTotals();
}

TEST_F(GameAssetManagerTest, ActorWithoutAVisualKeyGetsNoVisual) {
    GameAssetManager& manager = pools();
    auto beam = content->BeamWeaponDefinitions.front();
    // The test rests on this content having no visual key, so it stops here if the definition ever
    // gains one.
    ASSERT_TRUE(beam->VisualTemplateID.empty());
    auto session = std::make_shared<BeamWeaponSession>(beam, BeamWeaponSession::DEFAULT_GET_SPAWNPOINT,
                                                       BeamWeaponSession::DEFAULT_GET_TARGETPOINT,
                                                       BeamWeaponSession::DEFAULT_GET_VIRTUAL_Z);
    // A beam needs a length to emit.
    session->LifetimeLengthTarget = 1.0f;
    BeamWeapon* actor = manager.GetBeamWeapon(session);
    EXPECT_EQ(actor->ObjectVisual(), nullptr);
    EXPECT_EQ(actor->transform().parent(), registry->EnvironmentRoot.get());
    manager.ReturnBeamWeapon(actor);
    EXPECT_FALSE(actor->sceneObject().activeSelf());
}

TEST_F(GameAssetManagerTest, FirstVisualRequestMakesTheKeysRootAndLaterOnesReuseIt) {
    GameAssetManager& manager = pools();
    const std::string key = PickupOf(FirstPickupID())->Definition()->VisualTemplateID;
    EXPECT_EQ(manager.VisualPoolRoot(key), nullptr);
    // The two requests use different actor types with one key: the pool belongs to the key alone,
    // so the second type gets no root of its own.
    ActorVisual* first = manager.GetVisualTemplate(ActorType::PICKUP, key);
    platform::Transform* root = manager.VisualPoolRoot(key);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->object().name(), "[Inactive Pool - " + key + "]");
    EXPECT_EQ(root->parent(), registry->PoolRoot.get());
    ActorVisual* second = manager.GetVisualTemplate(ActorType::OBSTACLE, key);
    EXPECT_EQ(manager.VisualPoolRoot(key), root);
    manager.ReturnVisualTemplate(key, first);
    manager.ReturnVisualTemplate(key, second);
}

TEST_F(GameAssetManagerTest, VisualRequestsThatCannotBeMetThrowTheirTexts) {
    GameAssetManager& manager = pools();
    struct Case {
        ActorType type;
        std::string key;
        std::string text;
    };
    // The first case has a key without an asset; the others pair a key that is accepted with actor
    // types that have no visual pool, so the type is what fails.
    const std::vector<Case> cases = {
        {ActorType::PICKUP, "Missing.template", "No AssetVO exists for key Missing.template"},
        {ActorType::CAMERA_RIG, "Visual_GameActor.template",
         "Tried to create an actor visual pool for type CAMERA_RIG but no code path satisfies."},
        {ActorType::BOSS_BEAM_WEAPON, "Visual_GameActor.template",
         "Tried to create an actor visual pool for type BOSS_BEAM_WEAPON but no code path satisfies."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Asked twice: a failed request leaves nothing that changes the second answer.
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                manager.GetVisualTemplate(c.type, c.key);
                ADD_FAILURE() << "no throw";
            } catch (const std::exception& e) {
                // Looks for the text inside the message, so extra words around it do not fail the
                // test.
                EXPECT_NE(std::string(e.what()).find(c.text), std::string::npos) << e.what();
            }
        }
        // A failed request must not leave an empty pool root behind, or the key would look as if
        // it had a pool.
        EXPECT_EQ(manager.VisualPoolRoot(c.key), nullptr);
    }
}

TEST_F(GameAssetManagerTest, ActorWhoseVisualCannotBeMadeStaysInItsPool) {
    GameAssetManager& manager = pools();
    // Works on a copy, because the definition in the loaded content is shared and must keep its
    // real visual key.
    auto definition = std::make_shared<PickupDefinition>(*content->PickupCollectableDefinitions.front());
    definition->VisualTemplateID = "Missing.template";
    // Nothing has been taken yet, so stored and created are the same number here.
    const int stored = manager.PickupPool()->StoredCount();
    EXPECT_THROW(manager.GetPickup(std::make_shared<PickupSession>(definition)), std::out_of_range);
    EXPECT_EQ(manager.PickupPool()->StoredCount(), stored);
    // Stored and created still being equal shows that the failure neither lost an actor nor made
    // the pool grow.
    EXPECT_EQ(manager.PickupPool()->CreatedCount(), stored);
}

TEST_F(GameAssetManagerTest, SecondCreationLogsAndKeepsTheFirst) {
    GameAssetManager* first = &pools();
    GameAssetManager::CreateInstance();
    EXPECT_EQ(GameAssetManager::Instance(), first);
    EXPECT_TRUE(logs().contains("A GameAssetManager instance already exists"));
}

TEST_F(GameAssetManagerTest, WithoutTheBombAbilityThereIsNoBombPool) {
    GameAssetManager& manager = pools();
    EXPECT_FALSE(manager.HasBombPool());
    EXPECT_EQ(manager.VisualPoolRoot(GameAssetManager::BOMB_VISUAL_KEY), nullptr);
    // A missing pool is reported by an exception rather than by a null bomb, so callers can ask
    // HasBombPool first.
    EXPECT_THROW(manager.GetBomb(nullptr), std::logic_error);
}

// A player context whose loadout contains the bomb, behind another ability, so the manager has to
// look past the first entry. The other answers are fixed.
class BombLoadout : public SessionPlayerContext {
public:
    bool HasPreGameBoost() override { return false; }
    void ConsumePreGameBoost() override {}
    bool HasUserBeatenAnyLevel() override { return true; }
    int32_t GetAbilityLevel(AbilityType) override { return 1; }
    std::vector<AbilityType> GetAbilityLoadout() override { return {AbilityType::MAGNET, AbilityType::BOMB}; }
};

TEST_F(GameAssetManagerTest, WithTheBombAbilityItsPoolAndVisualsAreFilledBeforeTheFirstBomb) {
    BombLoadout loadout;
    SessionPlayerContext::SetCurrent(&loadout);
    GameAssetManager& manager = pools();
    // The loadout is a local and the context holds its address, so it is cleared as soon as the
    // pools are built; left in place, it would dangle after the test.
    SessionPlayerContext::SetCurrent(nullptr);
    EXPECT_TRUE(manager.HasBombPool());
    // No bomb has been requested, so a full count here can only come from filling the pool up
    // front.
    EXPECT_EQ(manager.StoredVisualCount(GameAssetManager::BOMB_VISUAL_KEY),
              content->InitialSetup->PoolDataBombVisuals->Initial);
    EXPECT_EQ(manager.StoredVisualCount(GameAssetManager::BOMB_EXPLOSION_VISUAL_KEY),
              content->InitialSetup->PoolDataEffectVisuals->Initial);
}

TEST_F(GameAssetManagerTest, DisposalLeavesNoObjectBehindAndANewRunCanBuildPools) {
    // Lets work left over from set-up finish, so that the count below is steady; it is taken
    // before the manager exists.
    step();
    const size_t before = platform::sceneGraph().liveObjectCount();
    GameAssetManager& manager = pools();
    Character* character =
        manager.GetCharacter(std::make_shared<CharacterSession>(content->CharacterDefinitions.front()));
    Segment* segment = manager.GetSegment(SegmentOf(0));
    // Both actors go back before the disposal, so this covers pools whose objects are all stored.
    manager.ReturnSegment(segment);
    manager.ReturnCharacter(character);
    manager.Dispose();
    EXPECT_EQ(GameAssetManager::Instance(), nullptr);
    // The pool roots hang under the run's pool root, which the world owns.
    for (platform::Transform* root : std::vector<platform::Transform*>(registry->PoolRoot->children()))
        platform::destroy(&root->object());
    // Objects are counted after a frame has passed, so that pending destruction is done.
    step();
    EXPECT_EQ(platform::sceneGraph().liveObjectCount(), before);
    // With the instance gone, asking again has to build a new manager.
    EXPECT_NE(&pools(), nullptr);
}

}  // namespace
}  // namespace kvo::zeph::test
