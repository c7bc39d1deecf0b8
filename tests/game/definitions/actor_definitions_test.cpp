#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "platform/codec/json/json.hpp"
#include "run/definitions/boss_definition.hpp"
#include "run/definitions/camera_rig_free_definition.hpp"
#include "run/definitions/camera_rig_pivot_definition.hpp"
#include "run/definitions/character_definition.hpp"
#include "run/definitions/character_skin_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "run/definitions/weapon_definition.hpp"
#include "tests/game/definitions/test_content.hpp"

using namespace kvo::zeph;
namespace json = platform::codec::json;

namespace {

InitialSetupDefinition DecodeInitialSetup(const std::string& text) {
    return json::decode<InitialSetupDefinition>(text).value();
}

TEST(InitialSetupDefinitionTest, DerivesGravityFromTheJump) {
    auto setup = DecodeInitialSetup(R"({"CharacterJumpHeight": 2, "CharacterJumpDuration": 0.5})");
    EXPECT_FLOAT_EQ(setup.GravityAcceleration(), -64.0f);
    // A jump that starts at 4 × height / duration lands after the duration.
    const float v0 = 4.0f * 2.0f / 0.5f;
    EXPECT_NEAR(v0 * 0.5f + 0.5f * setup.GravityAcceleration() * 0.25f, 0.0f, 1e-5f);
}

TEST(InitialSetupDefinitionTest, BuildsLaneMapsOnceFromTheStoredOffsets) {
    auto setup =
        DecodeInitialSetup(R"({"LaneOffsetLeft": -2.5, "LaneOffsetMiddle": 0, "LaneOffsetRight": 2.5})");
    EXPECT_FLOAT_EQ(setup.LaneOffsets.at(Lane::LEFT), -2.5f);
    EXPECT_FLOAT_EQ(setup.LaneOffsets.at(Lane::MIDDLE), 0.0f);
    EXPECT_FLOAT_EQ(setup.LaneOffsets.at(Lane::RIGHT), 2.5f);
    EXPECT_FLOAT_EQ(setup.LaneDistances.at(Lane::LEFT), 2.5f);
    EXPECT_FLOAT_EQ(setup.LaneDistances.at(Lane::RIGHT), 2.5f);
    EXPECT_THROW(setup.LaneDistances.at(Lane::MIDDLE), std::out_of_range);

    // Reading a new left offset runs the hook again; the maps keep their entries.
    ASSERT_TRUE(json::decodeInto(setup, R"({"LaneOffsetLeft": -4})").ok());
    EXPECT_FLOAT_EQ(setup.LaneOffsets.at(Lane::LEFT), -2.5f);
    EXPECT_FLOAT_EQ(setup.LaneDistances.at(Lane::LEFT), 2.5f);
    // The derived maps are not written; the stored offsets are.
    const std::string text = json::encode(setup);
    EXPECT_NE(text.find("\"LaneOffsetLeft\":-4"), std::string::npos);
    EXPECT_EQ(text.find("LaneOffsets"), std::string::npos);
    EXPECT_EQ(text.find("GravityAcceleration"), std::string::npos);
}

TEST(InitialSetupDefinitionTest, ContentSetterAddsEachLaneOnce) {
    InitialSetupDefinition setup;
    EXPECT_TRUE(setup.LaneOffsets.empty());
    EXPECT_TRUE(setup.SpawnRanges.empty());
    EXPECT_EQ(setup.CameraRigBossFightDefinition, nullptr);
    EXPECT_EQ(setup.PoolDataTertiaryVisuals, nullptr);
    EXPECT_THROW(setup.LaneOffsets.at(Lane::LEFT), std::out_of_range);

    setup.INITIALSETUP_SetLaneOffset(Lane::LEFT, -3.0f);
    setup.INITIALSETUP_SetLaneOffset(Lane::MIDDLE, 0.5f);
    EXPECT_THROW(setup.INITIALSETUP_SetLaneOffset(Lane::LEFT, -1.0f), std::invalid_argument);
    setup.INITIALSETUP_SetLaneOffset(Lane::RIGHT, 3.0f);
    setup.HandleAfterJSONDecode();
    EXPECT_FLOAT_EQ(setup.LaneOffsets.at(Lane::LEFT), -3.0f);
    EXPECT_FLOAT_EQ(setup.LaneDistances.at(Lane::LEFT), 3.5f);
    EXPECT_FLOAT_EQ(setup.LaneDistances.at(Lane::RIGHT), 2.5f);
    EXPECT_NE(
        json::encode(setup).find("\"LaneOffsetLeft\":-3,\"LaneOffsetMiddle\":0.5,\"LaneOffsetRight\":3"),
        std::string::npos);
}

TEST(CameraRigDefinitionTest, ConstructorsSetTheTransitionSpeed) {
    EXPECT_FLOAT_EQ(CameraRigFreeDefinition().TransitionSpeed, 1.0f);
    EXPECT_FLOAT_EQ(CameraRigPivotDefinition().TransitionSpeed, 1.0f);
    auto rig = json::decode<CameraRigPivotDefinition>(R"({"Pivot": {"x": 1, "y": 5, "z": -2}, "Pitch": 20})")
                   .value();
    EXPECT_FLOAT_EQ(rig.Pivot.y, 5.0f);
    EXPECT_FLOAT_EQ(rig.Pivot.z, -2.0f);
    EXPECT_FLOAT_EQ(rig.TransitionSpeed, 1.0f);
}

TEST(WeaponDefinitionTest, DamageBySize) {
    const std::pair<WeaponSize, int32_t> table[] = {
        {WeaponSize::SMALL, 1}, {WeaponSize::MEDIUM, 2}, {WeaponSize::LARGE, 3}};
    for (const auto& [size, damage] : table) {
        WeaponDefinition weapon;
        weapon.Size = size;
        EXPECT_EQ(weapon.GetDamage(), damage);
    }
    WeaponDefinition odd;
    odd.Size = static_cast<WeaponSize>(5);
    try {
        odd.GetDamage();
        ADD_FAILURE() << "expected a failure";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Failed to determine damage for weapon size 5");
    }
}

TEST(CharacterDefinitionTest, TypeComesFromCharacterIdAndTheInheritedIdIsNotTheKey) {
    auto character =
        json::decode<CharacterDefinition>(
            R"({"ID": "whatever", "CharacterID": "character_veska", "UnlockCost": 750, "BaseHitPoints": 9})")
            .value();
    EXPECT_EQ(character.Type, CharacterType::VESKA);
    EXPECT_EQ(character.ID(), "character_veska");
    EXPECT_EQ(character.AbstractActorDefinition::ID, "whatever");
    EXPECT_EQ(character.UnlockCost(), 750);

    character.Type = CharacterType::GRUMO;
    const std::string text = json::encode(character);
    EXPECT_NE(text.find("\"CharacterID\":\"character_grumo\""), std::string::npos);
    EXPECT_EQ(text.find("\"Type\""), std::string::npos);
    EXPECT_NE(text.find("\"UnlockCost\":750"), std::string::npos);
}

TEST(CharacterSkinDefinitionTest, MirrorsTheCharacterAndKeepsThePrice) {
    auto skin = json::decode<CharacterSkinDefinition>(
                    R"({"ID": "skin_a", "Type": "PREMIUM", "Character": "character_grumo", "Cost": 400})")
                    .value();
    EXPECT_EQ(skin.Character, CharacterType::GRUMO);
    EXPECT_EQ(skin.Type, CharacterSkinType::PREMIUM);
    EXPECT_EQ(skin.Cost(), 400);
    skin.Character = CharacterType::NUBBO;
    EXPECT_NE(json::encode(skin).find("\"Character\":\"character_nubbo\",\"Cost\":400"), std::string::npos);
}

struct BadContentRow {
    const char* what;
    std::function<std::string()> decodeError;
    const char* expected;
};

template <typename T>
std::function<std::string()> DecodeError(std::string text) {
    return [text] {
        auto result = json::decode<T>(text);
        return result.ok() ? std::string("(decoded)") : result.error().message;
    };
}

TEST(ActorDefinitionContentErrors, NameTheRecordAndTheField) {
    const BadContentRow table[] = {
        {"character without id", DecodeError<CharacterDefinition>(R"({"ID": "nubbo", "BaseHitPoints": 3})"),
         "[CharacterDefinition nubbo] - CharacterID: missing id"},
        {"character with unknown id", DecodeError<CharacterDefinition>(R"({"CharacterID": "character_bob"})"),
         "[CharacterDefinition] - CharacterID: \"character_bob\" names no character"},
        {"skin without character", DecodeError<CharacterSkinDefinition>(R"({"ID": "skin_x"})"),
         "[CharacterSkinDefinition skin_x] - Character: missing id"},
        {"weapon with unknown size", DecodeError<WeaponDefinition>(R"({"ID": "weapon_x", "Size": "huge"})"),
         "[WeaponDefinition weapon_x] - Size: \"huge\" names no weapon size"},
        {"pattern stage without id",
         DecodeError<BossBehaviourPatternStageDefinition>(R"({"SecondaryAttackFrequency": 1})"),
         "[BossBehaviourPatternStageDefinition] - StageID: missing id"},
        {"repeated boss stage",
         DecodeError<BossDefinition>(
             R"({"ID": "boss_x", "BossBehaviourPatternStageDefinitions": [{"StageID": "stage_1"}, {"m_StageIdString": "stage_1"}]})"),
         "[BossDefinition boss_x] - BossBehaviourPatternStageDefinitions: a second pattern for stage "
         "STAGE_1"},
        {"wrong type",
         DecodeError<CharacterDefinition>(R"({"CharacterID": "character_nubbo", "BaseHitPoints": "12"})"),
         "BaseHitPoints: expected an integer"},
        {"wrong type in a list",
         DecodeError<BossDefinition>(
             R"({"BossBehaviourPatternStageDefinitions": [{"StageID": "stage_1", "MinionOptionsFirstLeg": ["WALKER", 3.5]}]})"),
         "BossBehaviourPatternStageDefinitions[0].MinionOptionsFirstLeg[1]: "},
    };
    for (const auto& row : table) {
        EXPECT_NE(row.decodeError().find(row.expected), std::string::npos)
            << row.what << ": " << row.decodeError();
    }
}

TEST(ActorDefinitionContentErrors, InsideTheContentTheListAndIndexAreNamed) {
    std::string text = test::TestContentJSON();
    const std::string field = "\"BaseHitPoints\": 12";
    text.replace(text.find(field), field.size(), "\"BaseHitPoints\": true");
    auto result = json::decode<GameDefinition>(text);
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().message.find("CharacterDefinitions[0].BaseHitPoints"), std::string::npos)
        << result.error().message;
}

class BossDefinitionTest : public ::testing::Test {
protected:
    BossDefinition boss = json::decode<BossDefinition>(R"({"ID": "boss_taxi_cab", "Type": "TAXI_CAB",
        "Entrance": {"ID": "city_entrance", "Intensity": "EASY"},
        "BossBehaviourPatternStageDefinitions": [
          {"StageID": "stage_1", "PrimaryAttacksFirstLeg": [{"ID": "city_tire", "Intensity": "MEDIUM"}],
           "MinionOptionsThirdLeg": ["FLYER", "JUMPER"], "SecondaryAttackFrequency": 0.25,
           "FirstObstacleModeData": {"WaveSize": 3, "WaveCount": 2, "TypeOptions": ["WALKERS"]}},
          {"m_StageIdString": "stage_nightmare", "SecondaryAttacksSecondLeg": [{"ID": "city_summon", "Intensity": "NIGHTMARE"}],
           "SecondaryAttackFrequency": 0.75}]})")
                              .value();
};

TEST_F(BossDefinitionTest, PatternLookupsByStage) {
    EXPECT_EQ(boss.Type, BossType::TAXI_CAB);
    EXPECT_EQ(boss.Entrance->ID, "city_entrance");
    EXPECT_EQ(boss.Exit, nullptr);
    ASSERT_EQ(boss.PrimaryAttacksFirstLeg(EpisodeStageType::STAGE_1).size(), 1u);
    EXPECT_EQ(boss.PrimaryAttacksFirstLeg(EpisodeStageType::STAGE_1)[0]->Intensity, AttackIntensity::MEDIUM);
    EXPECT_EQ(boss.MinionOptionsThirdLeg(EpisodeStageType::STAGE_1),
              (std::vector<MinionType>{MinionType::FLYER, MinionType::JUMPER}));
    EXPECT_EQ(boss.FirstObstacleModeData(EpisodeStageType::STAGE_1)->WaveSize, 3);
    EXPECT_EQ(boss.SecondObstacleModeData(EpisodeStageType::STAGE_1), nullptr);
    EXPECT_FLOAT_EQ(boss.SecondaryAttackFrequency(EpisodeStageType::NIGHTMARE), 0.75f);
    EXPECT_EQ(boss.SecondaryAttacksSecondLeg(EpisodeStageType::NIGHTMARE)[0]->ID, "city_summon");
    EXPECT_THROW(boss.SecondaryAttackFrequency(EpisodeStageType::STAGE_2), std::out_of_range);
}

TEST_F(BossDefinitionTest, RoundTripsThroughJson) {
    const std::string text = json::encode(boss);
    EXPECT_NE(text.find("\"m_StageIdString\":\"stage_nightmare\""), std::string::npos);
    EXPECT_EQ(text.find("m_StageToBossBehaviourPatternDefinition"), std::string::npos);
    auto again = json::decode<BossDefinition>(text).value();
    EXPECT_EQ(json::encode(again), text);
    EXPECT_FLOAT_EQ(again.SecondaryAttackFrequency(EpisodeStageType::STAGE_1), 0.25f);
}

}  // namespace
