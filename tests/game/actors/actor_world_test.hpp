/*
 * Base fixture that builds the data and scene objects a run needs, once for each test. SetUp fills
 * the content, wraps it in a session, and gives the registry that session, its scene roots and a
 * straight spline. The pools are made on the first call to pools(), so a test that never asks for
 * them has none to dispose. TearDown goes the other way: pools, registry, scene, then the app.
 */
#pragma once
// A run's registry, scene roots, straight track spline and pools on the built-in content, without
// the environment: tests take actors from the pools and drive them by hand.
#include <memory>
#include <vector>

#include "actors/abstract_actor.hpp"
#include "app/app_data.hpp"
#include "content/populate_app_data.hpp"
#include "platform/core/object.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "run/sessions/episode_session.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/game_session.hpp"
#include "run/track/environment_spline.hpp"
#include "tests/game/app/zeph_app_test.hpp"

namespace kvo::zeph::test {

class ActorWorldTest : public ZephAppTest {
protected:
    static constexpr float PART = 2.5f;
    static constexpr float MAX_LENGTH = 190.0f;
    // The loops below start at 1 and add 76 points, the last at 76 * 2.5 = 190, which is
    // MAX_LENGTH.
    static constexpr int POINTS = 77;

    std::shared_ptr<GameDefinition> content;
    std::shared_ptr<GameSession> session;
    std::shared_ptr<GameDataManager> registry;
    // Parent of all the roots made in SetUp, and the one scene object that TearDown destroys.
    platform::Object* world = nullptr;

    void SetUp() override {
        ZephAppTest::SetUp();
        AppData data;
        PopulateAppData::Populate(data);
        content = data.GameDefinition;
        session = std::make_shared<GameSession>(content);
        session->EpisodeSession = std::make_shared<EpisodeSession>(
            content->GetEpisodeDefinitionByID("episode_2"), content->GetStageDefinitionByID("STAGE_1"));
        registry = std::make_shared<GameDataManager>();
        registry->GameSession = session;
        world = platform::createObject("World");
        platform::Transform* root = &world->transform();
        registry->EnvironmentRoot = &platform::createObject("EnvironmentRoot", root)->transform();
        registry->SegmentRoot = &platform::createObject("SegmentRoot", root)->transform();
        registry->PickupRoot = &platform::createObject("PickupRoot", root)->transform();
        registry->ObstacleRoot = &platform::createObject("ObstacleRoot", root)->transform();
        registry->WeaponRoot = &platform::createObject("WeaponRoot", root)->transform();
        registry->EffectRoot = &platform::createObject("EffectRoot", root)->transform();
        registry->PoolRoot = &platform::createObject("PoolRoot", root)->transform();
        registry->Spline = StraightSpline();
    }

    void TearDown() override {
        // The pools and the registry go before the world, because they work with objects and roots
        // that sit below it. The checks cover a test without pools and a SetUp that stopped early.
        if (GameAssetManager* pools = GameAssetManager::Instance()) pools->Dispose();
        if (registry) registry->Dispose();
        if (world) platform::destroy(world);
        ZephAppTest::TearDown();
    }

    // Points one part apart along +Z from the origin.
    static std::shared_ptr<EnvironmentSpline> StraightSpline() {
        auto spline = std::make_shared<EnvironmentSpline>(PART, MAX_LENGTH);
        for (int i = 1; i < POINTS; ++i) spline->AddPoint({0.0f, 0.0f, PART * float(i)});
        return spline;
    }
    // The same length, turning right by a fixed angle per part.
    static std::shared_ptr<EnvironmentSpline> CurvedSpline(float degreesPerPart) {
        auto spline = std::make_shared<EnvironmentSpline>(PART, MAX_LENGTH);
        platform::Vec3 at(0.0f);
        float heading = 0.0f;
        for (int i = 1; i < POINTS; ++i) {
            // The heading turns before the step, so the first part is already angled. At 1 degree
            // per part the last one points 76 degrees to the right of +Z.
            heading += degreesPerPart * 3.14159265f / 180.0f;
            at += platform::Vec3(std::sin(heading), 0.0f, std::cos(heading)) * PART;
            spline->AddPoint(at);
        }
        return spline;
    }

    GameAssetManager& pools() {
        if (!GameAssetManager::Instance()) GameAssetManager::CreateInstance();
        return *GameAssetManager::Instance();
    }
};

}  // namespace kvo::zeph::test
