#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/codec/json/json.hpp"
#include "run/definitions/game_definition.hpp"
#include "tests/game/definitions/test_content.hpp"

namespace kvo::zeph {
namespace {

namespace json = platform::codec::json;

class GameDefinitionTest : public ::testing::Test {
protected:
    std::shared_ptr<GameDefinition> m_Definition = test::MakeTestGameDefinition();
};

// One lookup: an id it holds, the id of what it returns, and an id it does not hold.
struct LookupCase {
    const char* name;
    std::function<std::string(const GameDefinition&, const std::string&)> find;
    std::string presentID;
    std::string expectedID;
    std::string absentID;
};

template <typename R>
std::string IdOf(const std::shared_ptr<R>& record) {
    return record->ID;
}

std::vector<LookupCase> LookupCases() {
    using G = GameDefinition;
    return {
        {"boss", [](const G& g, const std::string& id) { return IdOf(g.GetBossDefinitionByID(id)); },
         "boss_taxi_cab", "boss_taxi_cab", "boss_inkwell"},
        {"character",
         [](const G& g, const std::string& id) { return g.GetCharacterDefinitionByID(id)->ID(); },
         "character_nubbo", "character_nubbo", "nubbo"},
        {"skin", [](const G& g, const std::string& id) { return IdOf(g.GetCharacterSkinDefinitionByID(id)); },
         "skin_nubbo_gold", "skin_nubbo_gold", "skin_nubbo_silver"},
        {"episode", [](const G& g, const std::string& id) { return g.GetEpisodeDefinitionByID(id)->ID(); },
         "episode_2", "episode_2", "episode_1"},
        {"stage", [](const G& g, const std::string& id) { return g.GetStageDefinitionByID(id)->ID(); },
         "STAGE_2", "STAGE_2", "stage_2"},
        {"ability", [](const G& g, const std::string& id) { return g.GetAbilityDefinitionByID(id)->ID(); },
         "HEAL", "HEAL", "SHIELD"},
        {"obstacle", [](const G& g, const std::string& id) { return IdOf(g.GetObstacleDefinitionByID(id)); },
         "obstacle_city_large", "obstacle_city_large", "obstacle_city_huge"},
        {"platform", [](const G& g, const std::string& id) { return IdOf(g.GetPlatformDefinitionByID(id)); },
         "platform_city_ramp", "platform_city_ramp", "platform_pirate"},
        {"danger", [](const G& g, const std::string& id) { return IdOf(g.GetDangerDefinitionByID(id)); },
         "danger_city_manhole", "danger_city_manhole", "danger_lava"},
        {"segment", [](const G& g, const std::string& id) { return IdOf(g.GetSegmentDefinitionByID(id)); },
         "segment_city_curve", "segment_city_curve", "segment_pirate_curve"},
        {"collectable pickup",
         [](const G& g, const std::string& id) { return IdOf(g.GetPickupCollectableDefinitionByID(id)); },
         "pickup_health", "pickup_health", "pickup_weapon_brick"},
        {"weapon pickup",
         [](const G& g, const std::string& id) { return IdOf(g.GetPickupWeaponDefinitionByID(id)); },
         "pickup_weapon_brick", "pickup_weapon_brick", "pickup_health"},
        {"collectable",
         [](const G& g, const std::string& id) { return IdOf(g.GetCollectableDefinitionByID(id)); },
         "collectable_pumpkin", "collectable_pumpkin", "collectable_skull"},
        {"weapon", [](const G& g, const std::string& id) { return IdOf(g.GetWeaponDefinitionByID(id)); },
         "weapon_anvil", "weapon_anvil", "weapon_axe"},
        {"effect", [](const G& g, const std::string& id) { return IdOf(g.GetEffectDefinitionByID(id)); },
         "effect_poof", "effect_poof", "effect_sparkle"},
        {"beam weapon",
         [](const G& g, const std::string& id) { return IdOf(g.GetBeamWeaponDefinitionByID(id)); },
         "beam_city_eyebeam", "beam_city_eyebeam", "beam_pirate"},
        {"projectile weapon",
         [](const G& g, const std::string& id) { return IdOf(g.GetProjectileWeaponDefinitionByID(id)); },
         "projectile_weapon_city", "projectile_weapon_city", "projectile_weapon_pirate"},
        {"projectile",
         [](const G& g, const std::string& id) { return IdOf(g.GetProjectileDefinitionByID(id)); },
         "projectile_taxi_tire", "projectile_taxi_tire", "projectile_cannonball"},
        {"minion", [](const G& g, const std::string& id) { return IdOf(g.GetMinionDefinitionByID(id)); },
         "minion_goomba", "minion_goomba", "minion_walker"},
    };
}

TEST_F(GameDefinitionTest, EveryLookupFindsItsRecordAndFailsOnAnUnknownOrEmptyID) {
    for (const LookupCase& c : LookupCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.find(*m_Definition, c.presentID), c.expectedID);
        EXPECT_THROW(c.find(*m_Definition, c.absentID), std::out_of_range);
        EXPECT_THROW(c.find(*m_Definition, ""), std::out_of_range);
    }
    EXPECT_EQ(m_Definition->GetGameActorDefinition()->ID, "game_actor");
}

TEST_F(GameDefinitionTest, LookupsHoldTheListRecordsThemselves) {
    EXPECT_EQ(m_Definition->GetBossDefinitionByID("boss_taxi_cab"), m_Definition->BossDefinitions[0]);
    EXPECT_EQ(m_Definition->GetSegmentDefinitionByID("segment_city_end"),
              m_Definition->SegmentDefinitions[3]);
    EXPECT_EQ(m_Definition->GetStageDefinitionByID("NIGHTMARE"), m_Definition->StageDefinitions[2]);
}

TEST_F(GameDefinitionTest, TypeLookupsUseTheConstantsIDs) {
    EXPECT_EQ(m_Definition->GetCharacterDefinitionByType(CharacterType::NUBBO),
              m_Definition->CharacterDefinitions[0]);
    EXPECT_EQ(m_Definition->GetEpisodeDefinitionByType(EpisodeType::CITY),
              m_Definition->EpisodeDefinitions[0]);
    EXPECT_EQ(m_Definition->GetAbilityDefinitionByType(AbilityType::MAGNET),
              m_Definition->AbilityDefinitions[0]);
    EXPECT_THROW(m_Definition->GetEpisodeDefinitionByType(EpisodeType::PIRATE), std::out_of_range);
    EXPECT_THROW(m_Definition->GetCharacterDefinitionByType(CharacterType::VESKA), std::out_of_range);
    // The character's inherited ID field is not its key.
    EXPECT_THROW(m_Definition->GetCharacterDefinitionByID("nubbo"), std::out_of_range);
}

TEST_F(GameDefinitionTest, StagesAreKeyedByTheMemberNameNotTheStageID) {
    const auto& rerun = m_Definition->GetStageDefinitionByType(EpisodeStageType::NIGHTMARE_RERUN2);
    EXPECT_EQ(rerun->Stage, EpisodeStageType::NIGHTMARE_RERUN2);
    EXPECT_EQ(rerun->ID(), "NIGHTMARE_RERUN2");
    EXPECT_EQ(StageDefinition::GetIDForStage(EpisodeStageType::NIGHTMARE), "NIGHTMARE");
    EXPECT_EQ(m_Definition->GetStageDefinitionByID("NIGHTMARE_RERUN2"), rerun);
    EXPECT_THROW(m_Definition->GetStageDefinitionByID("stage_nightmare2"), std::out_of_range);
    EXPECT_THROW(m_Definition->GetStageDefinitionByType(EpisodeStageType::STAGE_3), std::out_of_range);
}

TEST_F(GameDefinitionTest, SkinExistsAcceptsNoSkinAndNeverFails) {
    EXPECT_TRUE(m_Definition->SkinExists(""));
    EXPECT_TRUE(m_Definition->SkinExists("skin_nubbo_city"));
    EXPECT_FALSE(m_Definition->SkinExists("skin_nubbo_silver"));
    EXPECT_THROW(m_Definition->GetCharacterSkinDefinitionByID("skin_nubbo_silver"), std::out_of_range);
}

TEST_F(GameDefinitionTest, APickupIDMayBeInBothPickupLists) {
    const auto& unlock = m_Definition->GetPickupCollectableDefinitionByID("pickup_weapon_pumpkin");
    const auto& weapon = m_Definition->GetPickupWeaponDefinitionByID("pickup_weapon_pumpkin");
    EXPECT_EQ(unlock->Type, PickupType::WEAPON_UNLOCK);
    EXPECT_EQ(weapon->Type, PickupType::WEAPON);
}

TEST(GameDefinitionHookTest, ANewDefinitionHasOnlyCosmeticsAndFindsNothingUntilTheHookRuns) {
    GameDefinition definition;
    EXPECT_NE(definition.CosmeticsDefinition, nullptr);
    EXPECT_EQ(definition.InitialSetup, nullptr);
    EXPECT_EQ(definition.SpawnDefinition, nullptr);
    EXPECT_EQ(definition.BombDefinition, nullptr);
    auto actor = std::make_shared<GameActorDefinition>();
    actor->ID = "game_actor";
    definition.GameActorDefinitions.push_back(actor);
    EXPECT_THROW(definition.GetGameActorDefinition(), std::out_of_range);
    definition.HandleAfterJSONDecode();
    EXPECT_EQ(definition.GetGameActorDefinition(), actor);
}

TEST(GameDefinitionHookTest, ARepeatedIDFailsAtTheRepeatAndBuildsNoLookup) {
    GameDefinition definition;
    for (int i = 0; i < 2; ++i) {
        auto boss = std::make_shared<BossDefinition>();
        boss->ID = "boss_taxi_cab";
        definition.BossDefinitions.push_back(boss);
    }
    auto character = std::make_shared<CharacterDefinition>();
    character->Type = CharacterType::GRUMO;
    definition.CharacterDefinitions.push_back(character);

    try {
        definition.HandleAfterJSONDecode();
        FAIL() << "a repeated boss id was accepted";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("BossDefinitions[1].ID: duplicate id \"boss_taxi_cab\""),
                  std::string::npos)
            << e.what();
    }
    EXPECT_THROW(definition.GetBossDefinitionByID("boss_taxi_cab"), std::out_of_range);
    EXPECT_THROW(definition.GetCharacterDefinitionByType(CharacterType::GRUMO), std::out_of_range);
}

TEST_F(GameDefinitionTest, TheHookDoesNotRunTwiceAndKeepsItsLookups) {
    try {
        m_Definition->HandleAfterJSONDecode();
        FAIL() << "the second hook call was accepted";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("BossDefinitions[0].ID: duplicate id"), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(m_Definition->GetBossDefinitionByID("boss_taxi_cab"), m_Definition->BossDefinitions[0]);
    EXPECT_EQ(m_Definition->GetMinionDefinitionByID("minion_jumper"), m_Definition->MinionDefinitions[2]);
}

TEST_F(GameDefinitionTest, WritingAndReadingBackRebuildsTheLookups) {
    const std::string text = json::encode(*m_Definition);
    for (const char* expected : {"\"StageID\":\"stage_nightmare2\"", "\"CharacterID\":\"character_nubbo\"",
                                 "\"Character\":\"character_nubbo\"", "\"Size\":\"weapon_size_large\"",
                                 "\"ID\":\"episode_2\"", "\"Routes\":[", "\"Decoratives\":[",
                                 "\"CameraRigBossResurrectionDefinition_6\":", "\"Cost\":2500"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    }
    for (const char* absent : {"Lookup\":{", "m_BossDefinitionLookup", "\"Stage\":", "m_TypeString"}) {
        EXPECT_EQ(text.find(absent), std::string::npos) << absent;
    }

    auto again = json::decode<GameDefinition>(text);
    ASSERT_TRUE(again.ok()) << again.error().message;
    EXPECT_EQ(again->GetStageDefinitionByID("NIGHTMARE_RERUN2")->BossHealthMultiplier, 4.0f);
    EXPECT_EQ(
        again->GetEpisodeDefinitionByType(EpisodeType::CITY)->GetRouteDefinitionByID("route_city_alley")->ID,
        "route_city_alley");
    EXPECT_EQ(json::encode(*again), text);
}

// A change to the test content and the texts the decode error must hold.
struct BadContentCase {
    const char* what;
    std::string from;
    std::string to;
    std::vector<std::string> expected;
};

std::vector<BadContentCase> BadContentCases() {
    return {
        {"wrong type",
         "\"TotalHitPoints\": 100",
         "\"TotalHitPoints\": \"many\"",
         {"BossDefinitions[0].TotalHitPoints", "expected an integer"}},
        {"wrong type in a nested record",
         "\"MinVirtualLength\": 50",
         "\"MinVirtualLength\": \"far\"",
         {"EpisodeDefinitions[0].Routes[0].MinVirtualLength"}},
        {"wrong type of a list",
         "\"AbilitySlotCosts\": [0, 500, 1000]",
         "\"AbilitySlotCosts\": 3",
         {"InitialSetup.AbilitySlotCosts"}},
        {"unknown enumeration member",
         "\"Type\": \"SPLINE\"",
         "\"Type\": \"CURVY\"",
         {"SegmentDefinitions[2].Type", "CURVY"}},
        {"null record",
         "\"EffectDefinitions\": [{\"ID\": \"effect_poof\", \"VisualTemplateID\": \"Effect_Poof.template\"}]",
         "\"EffectDefinitions\": [null]",
         {"EffectDefinitions[0]: null record"}},
        {"missing id",
         "{\"ID\": \"boss_taxi_cab\", \"VisualTemplateID\"",
         "{\"VisualTemplateID\"",
         {"BossDefinitions[0].ID: missing id"}},
        {"missing stage id", "{\"StageID\": \"stage_2\", ", "{", {"StageDefinition", "StageID: missing id"}},
        {"stage id naming no stage",
         "\"StageID\": \"stage_2\", \"BossHealthMultiplier\"",
         "\"StageID\": \"stage_22\", \"BossHealthMultiplier\"",
         {"StageID: \"stage_22\" names no stage"}},
        {"episode id naming no episode",
         "\"ID\": \"episode_2\", \"TitleKey\"",
         "\"ID\": \"episode_9\", \"TitleKey\"",
         {"EpisodeDefinition", "ID: \"episode_9\" names no episode"}},
        {"duplicate id",
         "{\"ID\": \"segment_city_end\", \"VisualTemplateID\"",
         "{\"ID\": \"segment_city_curve\", \"VisualTemplateID\"",
         {"SegmentDefinitions[3].ID: duplicate id \"segment_city_curve\""}},
        {"duplicate stage key",
         "\"StageID\": \"stage_nightmare2\"",
         "\"StageID\": \"stage_nightmare\"",
         {"StageDefinitions[3].StageID: duplicate id \"NIGHTMARE\""}},
        {"duplicate route in an episode",
         "{\"ID\": \"route_city_alley\"",
         "{\"ID\": \"route_city_main\"",
         {"EpisodeDefinition episode_2", "Routes[1].ID: duplicate id \"route_city_main\""}},
        {"unknown boss",
         "\"BossID\": \"boss_taxi_cab\"",
         "\"BossID\": \"boss_soup_can\"",
         {"EpisodeDefinitions[0].BossID: no BossDefinition has the id \"boss_soup_can\""}},
        {"unknown obstacle",
         "\"LARGE\": \"obstacle_city_large\"",
         "\"LARGE\": \"obstacle_city_huge\"",
         {"EpisodeDefinitions[0].ValidObstacles.LARGE", "obstacle_city_huge"}},
        {"unknown segment of a route",
         "[\"segment_city_straight\"], \"ExitSegmentIDs\"",
         "[\"segment_city_tunnel\"], \"ExitSegmentIDs\"",
         {"EpisodeDefinitions[0].Routes[1].BodySegmentIDs[0]: no SegmentDefinition has the id "
          "\"segment_city_tunnel\""}},
        {"unknown next route",
         "\"ValidNextRoutes\": [\"route_city_main\"]",
         "\"ValidNextRoutes\": [\"route_city_bridge\"]",
         {"EpisodeDefinitions[0].Routes[1].ValidNextRoutes[0]: no route of episode_2", "route_city_bridge"}},
        {"unknown next segment",
         "\"ValidNextSegments\": [\"segment_city_start\"]",
         "\"ValidNextSegments\": [\"segment_city_begin\"]",
         {"SegmentDefinitions[3].ValidNextSegments[0]", "segment_city_begin"}},
        {"decorative of no episode",
         "\"ValidDecoratives\": [\"decorative_city_bin\"]}",
         "\"ValidDecoratives\": [\"decorative_city_tree\"]}",
         {"SegmentDefinitions[1].DecorativeSlots.slot_right.ValidDecoratives[0]", "decorative_city_tree"}},
        {"unknown skin",
         "\"GoldSkinID\": \"skin_nubbo_gold\"",
         "\"GoldSkinID\": \"skin_nubbo_platinum\"",
         {"CharacterDefinitions[0].GoldSkinID", "skin_nubbo_platinum"}},
        {"unknown weapon",
         "\"WeaponID\": \"weapon_anvil\"",
         "\"WeaponID\": \"weapon_hammer\"",
         {"PickupWeaponDefinitions[2].WeaponID", "weapon_hammer"}},
        {"unknown weapon pickup",
         "\"PickupID\": \"pickup_weapon_anvil\"",
         "\"PickupID\": \"pickup_weapon_hammer\"",
         {"WeaponDefinitions[2].PickupID", "pickup_weapon_hammer"}},
        {"unknown weapon of a skin set",
         "\"weapon_size_large\": \"weapon_anvil\"",
         "\"weapon_size_large\": \"weapon_hammer\"",
         {"SkinDataDefinition.DefaultWeaponSet.SizeMap.weapon_size_large", "weapon_hammer"}},
        {"experience table too short",
         "\"CharacterMaxLevel\": 7",
         "\"CharacterMaxLevel\": 1",
         {"XPDefinition", "CharacterMaxLevel"}},
    };
}

TEST(GameDefinitionDecodeTest, BadContentIsRefusedNamingTheRecordAndField) {
    for (const BadContentCase& c : BadContentCases()) {
        SCOPED_TRACE(c.what);
        std::string text = test::TestContentJSON();
        const size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        ASSERT_EQ(text.find(c.from, at + 1), std::string::npos) << "ambiguous change " << c.from;
        text.replace(at, c.from.size(), c.to);

        auto result = json::decode<GameDefinition>(text);
        ASSERT_FALSE(result.ok());
        for (const std::string& expected : c.expected) {
            EXPECT_NE(result.error().message.find(expected), std::string::npos)
                << "missing \"" << expected << "\" in: " << result.error().message;
        }
    }
}

}  // namespace
}  // namespace kvo::zeph
