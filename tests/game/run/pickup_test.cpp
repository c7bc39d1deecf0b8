// Pickups on real pooled actors in a started run: they credit, home, turn gold and fly off.
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_control.hpp"
#include "tests/game/run/track_items_test.hpp"

namespace kvo::zeph::test {
namespace {

// A loadout with fortune, so the run loads its gold material.
class FortuneLoadout : public SessionPlayerContext {
public:
    bool HasPreGameBoost() override { return false; }
    void ConsumePreGameBoost() override {}
    bool HasUserBeatenAnyLevel() override { return false; }
    // Every ability is at level 1, so the results do not depend on upgrades.
    int32_t GetAbilityLevel(AbilityType) override { return 1; }
    std::vector<AbilityType> GetAbilityLoadout() override {
        // Fortune serves the credit and gold tests, and magnet the homing, hull and knock-away
        // tests.
        return {AbilityType::FORTUNE, AbilityType::MAGNET};
    }
};

class PickupTest : public TrackItemsTest {
protected:
    // The context has to be current before the run starts, since the run decides from the loadout
    // what to load.
    void BeforeRun() override { SessionPlayerContext::SetCurrent(&loadout); }
    // The run is torn down first, while the loadout is still current. The pointer is then cleared,
    // because it refers to a member of this fixture and would dangle once the fixture is
    // destroyed.
    void TearDown() override {
        TrackItemsTest::TearDown();
        SessionPlayerContext::SetCurrent(nullptr);
    }

    // Looks the ID up among the collectables, skipping null entries, and falls back to the weapon
    // pickups. The quantity is set on the session and not derived from the ID, so a test can give
    // an x2 pickup a stack of 3.
    Pickup* APickup(const std::string& id, int32_t quantity = 1) {
        const auto& definitions = game().Definition->PickupCollectableDefinitions;
        auto it = std::find_if(definitions.begin(), definitions.end(),
                               [&](const auto& d) { return d && d->ID == id; });
        std::shared_ptr<PickupDefinition> definition =
            it != definitions.end() ? *it : game().Definition->GetPickupWeaponDefinitionByID(id);
        auto session = std::make_shared<PickupSession>(definition);
        session->Quantity = quantity;
        return pools().GetPickup(std::move(session));
    }
    // In the character's lane, far enough ahead not to touch it.
    Pickup* Ahead(Pickup* pickup, float distance = 15.0f) {
        // The lane is read at the time of the call, so a later lane change by the character does
        // not move the pickup.
        return Place(pickup, character().VirtualPositionX(), character().VirtualPositionZ() + distance);
    }
    FortuneLoadout loadout;

    std::string FirstWeaponPickupID() { return game().Definition->PickupWeaponDefinitions.front()->ID; }
    static bool IsFinite(platform::Vec3 v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    }
};

// The credit is the total expected after doubling, and the cue is the asset name of the sound that
// belongs to the quantity.
struct CreditCase {
    const char* name;
    const char* pickupID;
    int32_t quantity;
    bool fortune;
    bool upgrade;
    int32_t credit;
    const char* cue;
};

class PickupCreditTest : public PickupTest, public ::testing::WithParamInterface<CreditCase> {};

TEST_P(PickupCreditTest, AStackCreditsItsQuantityDoubledByFortuneAndByTheUpgrade) {
    const CreditCase& c = GetParam();
    // Set for false as well as true, so no case depends on what the user data held before.
    app().UserData()->SetDoesOwnDoubleVuzezEdirUpgrade(c.upgrade);
    if (c.fortune) Activate(AbilityType::FORTUNE);
    Pickup* pickup = Ahead(APickup(c.pickupID, c.quantity));
    const int32_t before = game().VuzezEdirFromPickups();
    pickup->Collect();
    // Each bonus doubles on its own: a stack of 4 with fortune and the upgrade gives 4 * 2 * 2 =
    // 16, and 6 with the upgrade alone gives 12.
    EXPECT_EQ(game().VuzezEdirFromPickups(), before + c.credit);
    EXPECT_EQ(Played(c.cue), 1u);
    // The pickup stays in the run while it pops, so it must stop colliding at once or another
    // touch could credit it again.
    EXPECT_FALSE(pickup->CollisionModule()->IsCollidable());
    // The pop of a stack ends between 0.35 and 0.5 seconds after the collect.
    stepSeconds(0.35);
    EXPECT_TRUE(IsLive(pickup));
    stepSeconds(0.15);
    EXPECT_FALSE(IsLive(pickup));
    // The end of the pop must not credit a second time.
    EXPECT_EQ(game().VuzezEdirFromPickups(), before + c.credit);
}

INSTANTIATE_TEST_SUITE_P(
    Stacks, PickupCreditTest,
    ::testing::Values(
        CreditCase{"One", "pickup_vuzez_edir_x1", 1, false, false, 1, "PickUpVuzezEdir.asset"},
        CreditCase{"TwoWithFortune", "pickup_vuzez_edir_x2", 2, true, false, 4, "PickUpVuzezEdirX2.asset"},
        CreditCase{"FourWithBoth", "pickup_vuzez_edir_x4", 4, true, true, 16, "PickUpVuzezEdirX4.asset"},
        CreditCase{"FourPlain", "pickup_vuzez_edir_x4", 4, false, false, 4, "PickUpVuzezEdirX4.asset"},
        CreditCase{"SixWithUpgrade", "pickup_vuzez_edir_x6", 6, false, true, 12, "PickUpVuzezEdirX6.asset"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickupTest, HealthEnergyWeaponAndUnlockCreditTheirRewardAndPop) {
    // Starting at 2 of 5 hit points leaves room for the heal to show.
    session().SetTotalHitPoints(5);
    session().SetCurrentHitPoints(2);
    Pickup* health = Ahead(APickup("pickup_health"));
    health->Collect();
    EXPECT_GT(session().CurrentHitPoints(), 2);

    const int64_t energy = app().UserData()->EnergyAmount();
    Ahead(APickup("pickup_energy"))->Collect();
    EXPECT_EQ(app().UserData()->EnergyAmount(), energy + 1);
    EXPECT_EQ(game().EnergyFromPickups(), 1);
    // Health and energy share this cue, so two plays mean one for each.
    EXPECT_EQ(Played("PickUpSpecial.asset"), 2u);

    Pickup* weapon = Ahead(APickup(FirstWeaponPickupID()));
    weapon->Collect();
    EXPECT_EQ(Played("PickUpWeapon.asset"), 1u);
    ASSERT_NE(session().EquippedWeaponSession(), nullptr);
    EXPECT_EQ(session().EquippedWeaponSession()->Definition()->ID,
              weapon->PickupSession()->Definition()->WeaponID);
    // The weapon is caught near the peak of its pop, scaled above 1.2, and is gone 0.2 seconds
    // later. That is sooner than a stack, which is still live after 0.35 seconds.
    stepSeconds(0.07);
    EXPECT_GT(weapon->Visual->localScale().x, 1.2f);
    stepSeconds(0.2);
    EXPECT_FALSE(IsLive(weapon));
    // No time was stepped between the collects, so the health pickup has had the same 0.27 seconds
    // to pop.
    EXPECT_FALSE(IsLive(health));
}

// A run in the season of the weapon unlocks: they can drop, so the run loads their weapons'
// libraries, whose sprite lookups the in-run screen shows the weapon in hand with.
class SeasonalPickupTest : public PickupTest {
protected:
    void BeforeRun() override {
        // The base call puts the loadout in place, which this fixture needs too. The event is
        // added here because the run picks its libraries when it starts.
        PickupTest::BeforeRun();
        auto halloween = std::make_shared<SeasonalEvent>();
        halloween->_id = "Halloween";
        // Ending on the last day of the year keeps the season from being over on whatever day the
        // test runs.
        halloween->_endMonth = 12;
        halloween->_endDay = 31;
        halloween->seasonalOfferings = {"Halloween"};
        app().SetSeasonalEvents({halloween});
    }
};

TEST_F(SeasonalPickupTest, AWeaponUnlockGivesTheSkinAndPutsTheWeaponInHand) {
    Pickup* unlock = Ahead(APickup("pickup_unlock_pumpkin"));
    // The ID is copied before the collect, so the checks below do not read it through a pickup
    // that is on its way out.
    const std::string weaponID = unlock->PickupSession()->Definition()->WeaponID;
    unlock->Collect();
    EXPECT_TRUE(app().UserData()->IsWeaponSkinOwned(weaponID));
    EXPECT_EQ(game().CollectableUnlockedFromPickups, weaponID);
    ASSERT_NE(session().EquippedWeaponSession(), nullptr);
    EXPECT_EQ(session().EquippedWeaponSession()->Definition()->ID, weaponID);
    EXPECT_EQ(Played("PickUpSpecial.asset"), 1u);
}

TEST_F(PickupTest, BadTypesAndQuantitiesThrowThePartsTextsBeforeCrediting) {
    // The stack of 3 has no sound of its own. The ID alone would be valid, so the failure comes
    // from the quantity.
    Pickup* three = Ahead(APickup("pickup_vuzez_edir_x2", 3));
    EXPECT_THROW(
        {
            try {
                three->Collect();
            } catch (const std::invalid_argument& e) {
                // The inner catch checks the text and throws on, so that EXPECT_THROW can check
                // the type outside.
                EXPECT_STREQ(e.what(), "Failed to find sound effect for vuzez edir pickup quantity: 3");
                throw;
            }
        },
        std::invalid_argument);
    // The sound is looked up before anything is changed, so after the throw nothing is credited or
    // played and the pickup can still be touched.
    EXPECT_EQ(game().VuzezEdirFromPickups(), 0);
    EXPECT_TRUE(three->CollisionModule()->IsCollidable());
    EXPECT_TRUE(cues.empty());

    // The type is changed on a copy, because the definition is shared by the whole run.
    auto odd = std::make_shared<PickupDefinition>(
        *game().Definition->GetPickupCollectableDefinitionByID("pickup_health"));
    odd->Type = static_cast<PickupType>(9);
    Pickup* unknown = Ahead(pools().GetPickup(std::make_shared<PickupSession>(odd)));
    EXPECT_THROW(
        {
            try {
                unknown->Collect();
            } catch (const std::logic_error& e) {
                // The text matters here, since std::invalid_argument is also a std::logic_error
                // and would pass the outer check by its type.
                EXPECT_STREQ(e.what(), "Unknown pickup type collided with character: 9");
                throw;
            }
        },
        std::logic_error);
    EXPECT_TRUE(cues.empty());
}

TEST_F(PickupTest, AStackHomesOnTheCharacterUnderTheMagnetAndLandsOnItWithoutNaN) {
    Activate(AbilityType::MAGNET);
    // Six units beyond the magnet's range, so the pickup waits at first and comes into range as
    // the character runs.
    Pickup* coin = Ahead(APickup("pickup_vuzez_edir_x1"), setup().MagnetZRange + 6.0f);
    Pickup* weapon = Ahead(APickup(FirstWeaponPickupID()), setup().MagnetZRange + 6.0f);
    // The weapon goes to a side lane other than the character's, so that it is passed and not
    // collected. It shows that the magnet pulls stacks and leaves weapons alone.
    weapon->SetVirtualPositionX(LaneOffset(Lane::LEFT) == character().VirtualPositionX()
                                    ? LaneOffset(Lane::RIGHT)
                                    : LaneOffset(Lane::LEFT));
    // Not yet in range: it bobs and waits.
    StepRun(1);
    EXPECT_TRUE(coin->IsWaitingForMagnetRange());
    EXPECT_FALSE(coin->IsMagnetizingToCharacter());
    EXPECT_TRUE(coin->IsBobbing());
    coin->CollisionModule()->SetIsCollidable(false);  // keep it in play past the touch

    ASSERT_TRUE(stepUntil(
        [&] {
            driver->AfterFrame();
            return coin->IsMagnetizingToCharacter();
        },
        240, "homing"));
    EXPECT_LT(std::fabs(coin->VirtualPositionZ() - character().VirtualPositionZ()), setup().MagnetZRange);
    // The smoothing time starts at this constant and runs down to zero while homing, which the
    // check after the loop relies on.
    EXPECT_FLOAT_EQ(coin->MagnetizeStrength(), Pickup::START_MAGNETIZE_SMOOTHTIME);
    EXPECT_FALSE(coin->IsBobbing());
    EXPECT_FALSE(coin->IsWaitingForMagnetRange());

    // Homing outlasts the ability and the smoothing time running out; a stack still out of range
    // stops waiting.
    Pickup* far = Ahead(APickup("pickup_vuzez_edir_x1"), setup().MagnetZRange + 40.0f);
    EXPECT_TRUE(far->IsWaitingForMagnetRange());
    // Ending the ability clears the wait of a stack still out of range, but does not release one
    // that is already homing.
    game().EndActiveAbility();
    EXPECT_FALSE(far->IsWaitingForMagnetRange());
    EXPECT_FALSE(far->IsMagnetizingToCharacter());
    // The position is checked in each frame because the smoothing time reaches zero on the way,
    // where dividing by it would give NaN. The loop stops if the coin leaves the run, and the
    // assertion after it reports that.
    for (int frame = 0; frame < 30 && IsLive(coin); ++frame) {
        StepRun(1);
        ASSERT_TRUE(IsFinite(coin->Position->position()));
    }
    ASSERT_TRUE(IsLive(coin));
    EXPECT_FLOAT_EQ(coin->MagnetizeStrength(), 0.0f);
    // The homing target lies half a unit above the character's position, not at it.
    const platform::Vec3 target = character().Position->position() + platform::Vec3(0.0f, 0.5f, 0.0f);
    EXPECT_LT(platform::distance(coin->Position->position(), target), 0.05f);
    EXPECT_FALSE(weapon->IsMagnetizingToCharacter());
    EXPECT_FALSE(weapon->IsWaitingForMagnetRange());
}

TEST_F(PickupTest, FortuneTurnsOnlyStacksGoldAndThePoolTakesTheGoldBack) {
    // The gold material arrives some frames after the run starts. Without this wait the
    // comparisons below could be made against null.
    ASSERT_TRUE(stepUntil([&] { return game().GoldVuzezEdirMaterial() != nullptr; }, 300, "gold loaded"))
        << ::testing::PrintToString(logs().lines(platform::log::Level::Error));
    Pickup* coin = Ahead(APickup("pickup_vuzez_edir_x1"));
    Pickup* health = Ahead(APickup("pickup_health"));
    const auto renderers = coin->sceneObject().getAllInChildren<platform::render::MeshRenderer>();
    ASSERT_FALSE(renderers.empty());
    // Gold is applied to the renderer of this name, so the test makes sure that the first one
    // found is the one to watch.
    ASSERT_EQ(renderers.front()->name(), Pickup::VUZEZ_EDIR_MESH_RENDERER_NAME);
    // The plain material is kept for comparison, since both the end of fortune and the return to
    // the pool must bring back this very one.
    const auto plain = renderers.front()->sharedMaterial();
    const auto healthMaterial =
        health->sceneObject().getInChildren<platform::render::MeshRenderer>()->sharedMaterial();

    Activate(AbilityType::FORTUNE);
    EXPECT_EQ(renderers.front()->sharedMaterial(), game().GoldVuzezEdirMaterial());
    EXPECT_EQ(health->sceneObject().getInChildren<platform::render::MeshRenderer>()->sharedMaterial(),
              healthMaterial);
    // A stack placed while fortune is on is gold from the start.
    Pickup* later = Ahead(APickup("pickup_vuzez_edir_x2"));
    EXPECT_TRUE(later->IsGold());

    game().EndActiveAbility();
    EXPECT_EQ(renderers.front()->sharedMaterial(), plain);
    EXPECT_FALSE(coin->IsGold());

    // Fortune is turned on again so that the coin is culled while gold. The return to the pool has
    // to undo the gold without the ability ending.
    Activate(AbilityType::FORTUNE);
    ASSERT_TRUE(coin->IsGold());
    // The pointer stays usable after the cull because the pool keeps the object and its renderer.
    platform::render::MeshRenderer* renderer = renderers.front();
    coin->Cull();
    StepRun(2);
    ASSERT_FALSE(IsLive(coin));
    EXPECT_EQ(renderer->sharedMaterial(), plain);
}

struct RollCase {
    const char* name;
    float virtualX;
    float offset;
    float angle;
};

class KnockAwayRollTest : public ::testing::TestWithParam<RollCase> {};

TEST_P(KnockAwayRollTest, RollsNeverLieWithinTheSmallestAngle) {
    EXPECT_FLOAT_EQ(Pickup::KnockAwayRollAngle(GetParam().virtualX, GetParam().offset), GetParam().angle);
}

// The lane rows fit 30 per unit of X plus the offset: 1.5 * 30 + 5 = 50 and -1.5 * 30 - 20 = -65.
// In the middle the offset stands alone, and anything smaller than 3 is pushed out to 3 with its
// sign kept. Zero counts as negative and gives -3.
INSTANTIATE_TEST_SUITE_P(Rolls, KnockAwayRollTest,
                         ::testing::Values(RollCase{"MiddleSmallPositive", 0.0f, 1.0f, 3.0f},
                                           RollCase{"MiddleSmallNegative", 0.0f, -1.0f, -3.0f},
                                           RollCase{"MiddleZero", 0.0f, 0.0f, -3.0f},
                                           RollCase{"LeftLane", 1.5f, 5.0f, 50.0f},
                                           RollCase{"RightLane", -1.5f, -20.0f, -65.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Between the two distances the volume falls in a straight line: at 37.5 it is (60 - 37.5) / (60 -
// 15) = 0.5.
TEST(KnockAwayVolumeTest, FullUpToFifteenUnitsAndSilentFromSixty) {
    const std::pair<float, float> cases[] = {
        {0.0f, 1.0f}, {15.0f, 1.0f}, {37.5f, 0.5f}, {60.0f, 0.0f}, {90.0f, 0.0f}};
    for (const auto& [distance, volume] : cases)
        EXPECT_FLOAT_EQ(Pickup::KnockAwayVolume(distance), volume) << distance;
}

TEST_F(PickupTest, AKnockedAwayPickupFliesOffFasterThanItsKnockerAndCulls) {
    // With the magnet on, the coin could be waiting for its range, so the knock has to end that
    // wait as well.
    Activate(AbilityType::MAGNET);
    Pickup* coin = Ahead(APickup("pickup_vuzez_edir_x4", 4), 20.0f);
    Pickup* knocker = Ahead(APickup("pickup_health"), 18.0f);
    knocker->Session()->Speed = 4.0f;
    coin->KnockAway(knocker);
    EXPECT_TRUE(coin->HasBeenKnockedAway());
    EXPECT_FALSE(coin->CollisionModule()->IsCollidable());
    EXPECT_FALSE(coin->IsWaitingForMagnetRange());
    EXPECT_FALSE(coin->IsBobbing());
    // The speed is the knocker's 4 times a factor between the two constants, so the test checks
    // the bounds and no exact value.
    EXPECT_GE(coin->Session()->Speed, 4.0f * Pickup::KNOCK_AWAY_MIN_SPEED_MULT);
    EXPECT_LE(coin->Session()->Speed, 4.0f * Pickup::KNOCK_AWAY_MAX_SPEED_MULT);

    const float startY = coin->Position->localPosition().y;
    stepSeconds(1.5);
    EXPECT_EQ(Played("PickUpKnockAway.asset"), 1u);
    EXPECT_GT(coin->Position->localPosition().y, startY + 10.0f);
    EXPECT_TRUE(IsLive(coin));
    // After 3.1 seconds in all the flight is over. The coin leaves the run without being credited.
    stepSeconds(1.6);
    EXPECT_FALSE(IsLive(coin));
    EXPECT_EQ(game().VuzezEdirFromPickups(), 0);

    // Back from the pool it waits and collides again.
    Pickup* again = Ahead(APickup("pickup_vuzez_edir_x4", 4));
    // The checks that follow are about leftovers of the flight, so they need the same object back
    // from the pool.
    ASSERT_EQ(again, coin);
    EXPECT_FALSE(again->HasBeenKnockedAway());
    EXPECT_TRUE(again->CollisionModule()->IsCollidable());
    // The flight raised this height by more than 10, so it must be set anew when the pickup is
    // placed.
    EXPECT_FLOAT_EQ(again->Position->localPosition().y, setup().PickupHeight);
}

// What ends a pickup's wait: each moves its levels otherwise than the bob and the spin.
enum class WaitEnd { COLLECTED, KNOCKED_AWAY, MAGNETIZED, CULLED };

// Pairs a kind of pickup with the event that ends its wait.
struct HullCase {
    const char* name;
    const char* pickupID;
    WaitEnd end;
};

class PickupHullTest : public PickupTest, public ::testing::WithParamInterface<HullCase> {};

// While it bobs and spins, the contact pass takes the volume's box from its hull, which holds the
// volume's shape; whatever ends the wait clears it before the levels move otherwise.
TEST_P(PickupHullTest, TheVolumeHasItsHullOnlyWhileThePickupWaits) {
    const HullCase& c = GetParam();
    // The other cases run without the magnet, so that homing cannot end their wait first.
    if (c.end == WaitEnd::MAGNETIZED) Activate(AbilityType::MAGNET);
    // Eight units beyond the magnet's range, so even the Magnetized case begins with a waiting
    // pickup.
    Pickup* pickup = Ahead(APickup(c.pickupID), setup().MagnetZRange + 8.0f);
    pickup->CollisionModule()->SetIsCollidable(false);  // the character passes through it
    platform::physics::Collider* volume =
        pickup->Orientation->object().getInChildren<platform::physics::Collider>();
    ASSERT_NE(volume, nullptr);
    ASSERT_TRUE(volume->hasCoarseHull());
    // Over a whole bob up and down.
    for (int frame = 0; frame < 70 && !pickup->IsMagnetizingToCharacter(); ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        ASSERT_TRUE(volume->hasCoarseHull());
        platform::Bounds coarse;
        ASSERT_TRUE(platform::physics::PhysicsControl::coarseBounds(*volume, coarse));
        const platform::physics::WorldShape shape = volume->worldShape();
        // The half diagonal reaches the shape's farthest corner however it is turned, so a spin
        // cannot carry it out of the hull. With centres 0.1 apart and half extents (0.3, 0.4, 0),
        // the hull needs a radius of at least 0.1 + 0.5 = 0.6.
        EXPECT_LE(platform::distance(shape.center, coarse.center) + glm::length(shape.halfExtents),
                  coarse.extents.x);
        StepRun(1);
    }
    switch (c.end) {
        case WaitEnd::COLLECTED:
            pickup->Collect();
            break;
        case WaitEnd::KNOCKED_AWAY:
            // A null knocker is accepted, so the knock can be tried without a second pickup.
            pickup->KnockAway(nullptr);
            break;
        case WaitEnd::MAGNETIZED:
            ASSERT_TRUE(stepUntil(
                [&] {
                    driver->AfterFrame();
                    return pickup->IsMagnetizingToCharacter();
                },
                240, "homing"));
            break;
        case WaitEnd::CULLED:
            // Cull only flags the pickup. The frames stepped after it carry out the return to the
            // pool, which is where this case expects the hull to be cleared.
            pickup->Cull();
            StepRun(2);
            ASSERT_FALSE(IsLive(pickup));
            break;
    }
    EXPECT_FALSE(volume->hasCoarseHull());
    if (c.end == WaitEnd::CULLED) {
        // Back from the pool it waits again.
        ASSERT_EQ(Ahead(APickup(c.pickupID)), pickup);
        EXPECT_TRUE(volume->hasCoarseHull());
    }
}

// Both a stack and a single item are collected, since the pop of a stack lasts longer than that of
// an item.
INSTANTIATE_TEST_SUITE_P(
    Ends, PickupHullTest,
    ::testing::Values(HullCase{"StackCollected", "pickup_vuzez_edir_x1", WaitEnd::COLLECTED},
                      HullCase{"ItemCollected", "pickup_health", WaitEnd::COLLECTED},
                      HullCase{"KnockedAway", "pickup_energy", WaitEnd::KNOCKED_AWAY},
                      HullCase{"Magnetized", "pickup_vuzez_edir_x1", WaitEnd::MAGNETIZED},
                      HullCase{"Culled", "pickup_health", WaitEnd::CULLED}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickupTest, TheGameOverTurnsPickupsIntoSmallPoofs) {
    Pickup* coin = Ahead(APickup("pickup_vuzez_edir_x1"));
    // Effects already in the run are counted first, so that the one poof can be told from them.
    const size_t effects = world().GetActorsOfType(ActorType::EFFECT).size();
    game().Bindings()->Dispatch(GameSession::BINDING_GAME_OVER);
    const auto live = world().GetActorsOfType(ActorType::EFFECT);
    ASSERT_EQ(live.size(), effects + 1);
    // The cast relies on the list holding effects alone, and back() on the newest actor being
    // last.
    auto* poof = static_cast<Effect*>(live.back());
    EXPECT_EQ(poof->CurrentEffectID(), "effect_poof");
    EXPECT_FLOAT_EQ(poof->VirtualPositionZ(), coin->VirtualPositionZ());
    ASSERT_NE(dynamic_cast<PoofEffect*>(poof->EffectComponent()), nullptr);
    EXPECT_EQ(dynamic_cast<PoofEffect*>(poof->EffectComponent())->Size, PoofSize::SMALL);
    // No frame has been stepped since the dispatch, so the coin is flagged but still in the run,
    // and its position could be compared with the poof's.
    EXPECT_TRUE(coin->HasBeenFlaggedForCulling());
}

}  // namespace
}  // namespace kvo::zeph::test
