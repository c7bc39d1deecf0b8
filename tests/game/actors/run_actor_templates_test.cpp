/*
 * Checks that the keys named by the game content lead to real templates and materials. The tests
 * walk the loaded definitions, gather or instantiate what these name, and look it up in the
 * engine's templates and the asset manager. A content edit that names an unknown key, slot or
 * material therefore fails here, with that key or slot in the message.
 */
#include <gtest/gtest.h>

#include "actors/decorative_slot.hpp"
#include "framework/assets/asset_manager.hpp"
#include "platform/core/templates.hpp"
#include "platform/render/material.hpp"
#include "run/constants/material_constants.hpp"
#include "run/templates/run_actor_templates.hpp"
#include "tests/game/actors/actor_world_test.hpp"

namespace kvo::zeph::test {
namespace {

using RunActorTemplatesTest = ActorWorldTest;

TEST_F(RunActorTemplatesTest, EveryVisualKeyOfTheContentHasATemplate) {
    std::vector<std::string> keys;
    // Takes a list of any definition type that has a VisualTemplateID. An empty ID means no visual
    // and is skipped.
    auto add = [&](const auto& list) {
        for (const auto& definition : list) {
            if (!definition->VisualTemplateID.empty()) keys.push_back(definition->VisualTemplateID);
        }
    };
    add(content->CharacterDefinitions);
    add(content->BossDefinitions);
    add(content->MinionDefinitions);
    add(content->PickupCollectableDefinitions);
    add(content->PickupWeaponDefinitions);
    add(content->ObstacleDefinitions);
    add(content->PlatformDefinitions);
    add(content->DangerDefinitions);
    add(content->WeaponDefinitions);
    add(content->ProjectileDefinitions);
    add(content->ProjectileWeaponDefinitions);
    add(content->EffectDefinitions);
    add(content->GameActorDefinitions);
    add(content->SegmentDefinitions);
    for (const auto& episode : content->EpisodeDefinitions) add(episode->DecorativeDefinitions);
    // Holding templates are added without the check for empty, so a weapon that names none fails
    // the test.
    for (const auto& weapon : content->WeaponDefinitions) keys.push_back(weapon->HoldingWeaponTemplateID);
    for (const std::string& key : keys) {
        // Both registries have to know the key; being in one of them is not enough.
        EXPECT_TRUE(engine().templates().has(key)) << key;
        EXPECT_TRUE(velmo::AssetManager::Instance()->HasAssetVO(key)) << key;
    }
}

TEST_F(RunActorTemplatesTest, SegmentVisualsCarryASlotForEverySlotOfTheirLayouts) {
    for (const auto& segment : content->SegmentDefinitions) {
        SCOPED_TRACE(segment->ID);
        platform::Object* visual =
            engine().templates().instantiate(segment->VisualTemplateID, &world->transform());
        std::set<std::string> names;
        for (DecorativeSlot* slot : visual->getAllInChildren<DecorativeSlot>(true))
            names.insert(slot->object().name());
        // The check runs one way: a layout slot without a counterpart in the visual fails, while
        // extra slots in the visual are allowed.
        for (const auto& [slotID, slot] : segment->DecorativeSlots)
            EXPECT_TRUE(names.contains(slotID)) << slotID;
        // Visuals are destroyed one by one, so they do not pile up under the world's transform.
        platform::destroy(visual);
    }
}

TEST_F(RunActorTemplatesTest, FadeAndSkyboxMaterialsAreManagedAssets) {
    std::vector<std::string> keys;
    // Just the second half of a table entry, the fade material, is looked up here.
    for (const auto& [swapKey, fadeKey] : MaterialConstants::MATERIAL_SWAP_TABLE) keys.push_back(fadeKey);
    for (const auto& episode : content->EpisodeDefinitions) {
        keys.push_back(episode->SkyboxAssetKey);
        keys.push_back(episode->SkyboxNightmareAssetKey);
    }
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        auto material = velmo::AssetManager::Instance()->GetManagedAsset<platform::render::Material>(key);
        // A null here ends the whole test, so the keys after it are not looked at.
        ASSERT_NE(material, nullptr);
        // A second request must yield the very same material, not an equal copy.
        EXPECT_EQ(material,
                  velmo::AssetManager::Instance()->GetManagedAsset<platform::render::Material>(key));
    }
}

}  // namespace
}  // namespace kvo::zeph::test
