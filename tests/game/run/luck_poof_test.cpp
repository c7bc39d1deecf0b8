#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "actors/character.hpp"
#include "actors/pickup.hpp"
#include "actors/vuzez_edir_multiplier_billboard.hpp"
#include "platform/core/object.hpp"
#include "platform/math/rotation.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/modules/collision_module.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "run/sessions/pickup_session.hpp"
#include "run/spawning/luck_poof_manager.hpp"
#include "run/timing/game_timer.hpp"
#include "tests/game/run/run_test.hpp"

namespace kvo::zeph::test {
namespace {

// What happens to the pair while the poof runs.
enum class Interference {
    NONE,
    // The manager is disposed between the poof and the cull.
    DISPOSED_AFTER_POOF,
    // The ordinary pickup goes back to its pool after the poof and is taken again for another spawn.
    NORMAL_REUSED_AFTER_POOF,
    // The ordinary pickup goes back to its pool before the pair comes near.
    NORMAL_RETURNED_BEFORE_POOF,
};

struct PoofCase {
    const char* Name;
    // Above the character's virtual Z at creation.
    float Distance;
    Interference Interfere;
    bool Poofs;
    bool CullsTheNormal;
    bool Completes;
};

class LuckPoofTest : public RunTest, public ::testing::WithParamInterface<PoofCase> {
protected:
    void SetUp() override {
        RunTest::SetUp();
        ASSERT_TRUE(StartRun());
    }
    void TearDown() override {
        if (manager) manager->Dispose();
        manager.reset();
        RunTest::TearDown();
    }

    Pickup* Spawn(const char* id, float z) {
        const GameDefinition& content = *registry().GameSession->Definition;
        Pickup* pickup = GameAssetManager::Instance()->GetPickup(
            std::make_shared<PickupSession>(content.GetPickupCollectableDefinitionByID(id)));
        pickup->SetVirtualPosition(1.5f, 0.0f, z);
        world().AddActor(pickup);
        return pickup;
    }
    float CharacterZ() { return registry().Character->VirtualPositionZ(); }
    static float VisualScale(const Pickup& pickup) { return pickup.Visual->localScale().x; }
    // Steps until the condition holds, at most the frames given.
    bool RunUntil(const std::function<bool()>& condition, int frames) {
        for (int i = 0; i < frames && !condition(); ++i) StepRun(1);
        return condition();
    }

    std::shared_ptr<LuckPoofManager> manager;
};

// Before the poof only the ordinary pickup shows and only the bigger one collides; after it the
// bigger one shows and the ordinary one culls CULL_DELAY seconds of run time later, unless the
// manager was disposed or the ordinary pickup was given back to its pool in the meantime.
TEST_P(LuckPoofTest, PoofsSwapsAndCullsOnlyItsOwnPickup) {
    const PoofCase& c = GetParam();
    Pickup* normal = Spawn("pickup_vuzez_edir_x1", CharacterZ() + c.Distance);
    const uint32_t normalUID = normal->Session()->UID();
    Pickup* multi = Spawn("pickup_vuzez_edir_x2", CharacterZ() + c.Distance);
    manager = std::make_shared<LuckPoofManager>(normal, multi);
    int completions = 0;
    manager->OnComplete.add([&](LuckPoofManager* done) {
        EXPECT_EQ(done, manager.get());
        ++completions;
    });
    EXPECT_FALSE(normal->CollisionModule()->IsCollidable());
    EXPECT_TRUE(multi->CollisionModule()->IsCollidable());
    EXPECT_FLOAT_EQ(VisualScale(*normal), 1.0f);
    EXPECT_FLOAT_EQ(VisualScale(*multi), 0.0f);

    if (c.Distance < LuckPoofManager::POOF_THRESHOLD) {
        StepRun(1);
        EXPECT_TRUE(manager->HasPoofed()) << "on the first clock tick";
    } else {
        StepRun(10);
        EXPECT_FALSE(manager->HasPoofed());
    }
    if (c.Interfere == Interference::NORMAL_RETURNED_BEFORE_POOF) {
        normal->Cull();
        StepRun(2);
    }
    RunUntil([&] { return manager->HasPoofed() || completions > 0; }, 600);
    EXPECT_EQ(manager->HasPoofed(), c.Poofs);
    if (c.Poofs) {
        EXPECT_FLOAT_EQ(VisualScale(*normal), 0.0f);
        EXPECT_FLOAT_EQ(VisualScale(*multi), 1.0f);
        EXPECT_TRUE(GameTimer::Instance()->IsCallPending(manager->CullID()));
    }

    uint32_t reusedUID = 0;
    if (c.Interfere == Interference::DISPOSED_AFTER_POOF) {
        const uint32_t call = manager->CullID();
        manager->Dispose();
        EXPECT_FALSE(GameTimer::Instance()->IsCallPending(call));
    } else if (c.Interfere == Interference::NORMAL_REUSED_AFTER_POOF) {
        normal->Cull();
        StepRun(2);
        Pickup* again = Spawn("pickup_vuzez_edir_x1", CharacterZ() + 40.0f);
        ASSERT_EQ(again, normal) << "the pool hands the same pickup out again";
        reusedUID = again->Session()->UID();
    }

    // The cull delay stands still while the clock is paused.
    GameTimer::Instance()->SetDeltaTimeModifier(0.0f);
    StepRun(int(LuckPoofManager::CULL_DELAY * 60.0f) + 30);
    EXPECT_EQ(completions, c.Poofs ? 0 : int(c.Completes));
    GameTimer::Instance()->SetDeltaTimeModifier(1.0f);
    StepRun(int(LuckPoofManager::CULL_DELAY * 60.0f) + 10);

    EXPECT_EQ(completions, int(c.Completes));
    if (reusedUID != 0) {
        EXPECT_EQ(normal->Session()->UID(), reusedUID);
        EXPECT_FALSE(normal->HasBeenFlaggedForCulling()) << "the reused pickup is not culled";
        EXPECT_FLOAT_EQ(VisualScale(*normal), 1.0f);
    } else {
        // A culled pickup may already be back in play for the pattern spawner.
        const bool culled = normal->HasBeenFlaggedForCulling() || normal->Session()->UID() != normalUID;
        EXPECT_EQ(culled, c.CullsTheNormal || c.Interfere == Interference::NORMAL_RETURNED_BEFORE_POOF);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, LuckPoofTest,
    ::testing::Values(
        PoofCase{"NearAtCreation", 5.0f, Interference::NONE, true, true, true},
        PoofCase{"ComesNear", 20.0f, Interference::NONE, true, true, true},
        PoofCase{"DisposedAfterPoof", 5.0f, Interference::DISPOSED_AFTER_POOF, true, false, false},
        PoofCase{"NormalReusedAfterPoof", 5.0f, Interference::NORMAL_REUSED_AFTER_POOF, true, false, true},
        PoofCase{"NormalReturnedBeforePoof", 20.0f, Interference::NORMAL_RETURNED_BEFORE_POOF, false, false,
                 true}),
    [](const auto& info) { return std::string(info.param.Name); });

class MultiplierBillboardTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        ASSERT_TRUE(StartRun());
        platform::Object* root = platform::createObject("Billboard");
        root->setActive(false);
        root->transform().setPosition(registry().Camera->transform().position() +
                                      platform::Vec3(0.0f, 0.0f, 10.0f));
        billboard = root->add<VuzezEdirMultiplierBillboard>();
        platform::Object* glow = platform::createObject("Glow", &root->transform());
        platform::Object* holder = platform::ui::createUIObject("Multiplier", &root->transform());
        holder->transform().setLocalPosition(platform::Vec3(0.0f, 0.0f, -0.4f));
        billboard->m_Glow = &glow->transform();
        billboard->m_Multiplier = &holder->transform();
        billboard->m_MultiplierLbl = holder->add<platform::ui::Text>();
        root->setActive(true);
    }
    void TearDown() override {
        if (billboard) platform::destroy(&billboard->object());
        RunTest::TearDown();
    }

    VuzezEdirMultiplierBillboard* billboard = nullptr;
};

// A multiplier of 1 or less hides the billboard; above it reads "x" and the grouped value.
TEST_F(MultiplierBillboardTest, ShowsOnlyMultipliersAboveOne) {
    EXPECT_NEAR(billboard->TextOffset(), 0.4f, 1e-4f);
    const std::vector<std::pair<int64_t, std::string>> table = {
        {2, "x2"}, {0, ""}, {1, ""}, {1500, "x1,500"}};
    for (const auto& [value, text] : table) {
        billboard->SetMultiplier(value);
        EXPECT_EQ(billboard->object().activeSelf(), !text.empty()) << value;
        if (!text.empty()) {
            EXPECT_EQ(billboard->m_MultiplierLbl->text(), text) << value;
        }
    }
}

// Each clock tick it lies parallel to the camera's view plane, with the text in front of the glow
// toward the camera.
TEST_F(MultiplierBillboardTest, FacesTheCameraOnTheRunClock) {
    platform::Transform& camera = registry().Camera->transform();
    auto expectFacing = [&](const char* when) {
        const platform::Quat expected = platform::lookRotation(-camera.forward(), camera.up());
        EXPECT_NEAR(std::abs(glm::dot(billboard->transform().rotation(), expected)), 1.0f, 1e-4f) << when;
        const platform::Vec3 glow = billboard->m_Glow->position();
        const platform::Vec3 text = glow + glm::normalize(camera.position() - glow) * 0.4f;
        EXPECT_LT(glm::length(billboard->m_Multiplier->position() - text), 1e-3f) << when;
    };
    StepRun(1);
    expectFacing("running");

    camera.setRotation(camera.rotation() * platform::lookRotation(platform::Vec3(1.0f, 0.0f, 1.0f)));
    StepRun(1);
    expectFacing("after the camera turned");
}

}  // namespace
}  // namespace kvo::zeph::test
