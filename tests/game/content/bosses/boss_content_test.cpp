#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/bosses/populate_boss_city_data.hpp"
#include "content/bosses/populate_boss_junkyard_data.hpp"
#include "content/bosses/populate_boss_library_data.hpp"
#include "content/bosses/populate_boss_pirate_data.hpp"
#include "platform/codec/json/json.hpp"
#include "run/constants/enum_member_name.hpp"

namespace kvo::zeph::test {
namespace {

using Stage = EpisodeStageType;
using Bosses = std::vector<std::shared_ptr<BossDefinition>>;

// A leg written as text: attacks as a letter and an intensity letter (a, b, c the world's three
// attacks, t the thrown obstacle, m spawn minions; E, M, H, N), minions as W, J and F.
struct LegText {
    std::string primary;
    std::string secondary;
    std::string minions;
};

struct StageText {
    LegText legs[3];
    std::string first;  // wave size, wave count, modes
    std::string second;
};

const StageText kStages[5] = {
    {{{"aE", "", ""}, {"aE", "tE", ""}, {"aM", "tM mE", "W"}}, "1 1 WALKERS", "1 2 WALKERS"},
    {{{"aE bE", "", ""}, {"aM bE", "tE", ""}, {"aM bM", "tM mE", "J"}}, "1 1 JUMPERS", "1 2 JUMPERS"},
    {{{"aE bE cE", "", ""}, {"aM bM cE", "tE", ""}, {"aM bM cM", "tM mE", "F"}},
     "1 1 FLYERS_SIMPLE",
     "1 2 FLYERS"},
    {{{"aM bM cM", "tE", ""}, {"aM bM cM", "tM", ""}, {"aH bH cM", "tM mM", "WJF"}},
     "2 2 JUMPERS",
     "1 2 THE_FLOOR_IS_LAVA"},
    {{{"aM bM cM", "tM mM", "WJF"}, {"aH bH cM", "tH mM", "WJF"}, {"aH bH cH", "tH mH", "WFJ"}},
     "3 3 WALKERS",
     "2 3 THE_FLOOR_IS_LAVA"},
};

StageText NightmareText(const std::string& primary) {
    const LegText leg = {primary, "tN mN", "WFJ"};
    return {{leg, leg, leg},
            "3 3 NIGHTMARE_WALKERS NIGHTMARE_JUMPERS NIGHTMARE_FLYERS",
            "3 3 NIGHTMARE_THE_FLOOR_IS_LAVA"};
}

struct BossRow {
    std::string name;
    std::function<void(Bosses&)> populate;
    std::string id;
    std::string visual;
    BossType type;
    std::string entrance;
    std::string exit;
    std::string assetLibrary;
    std::string portrait;
    std::string attacks[3];
    std::string nightmarePrimary;
    std::vector<std::pair<Stage, float>> stages;
};

const std::vector<std::pair<Stage, float>> kElevenStages = {
    {Stage::STAGE_1, 0.5f}, {Stage::STAGE_2, 0.6f},  {Stage::STAGE_3, 0.7f},  {Stage::STAGE_4, 0.8f},
    {Stage::STAGE_5, 0.9f}, {Stage::STAGE_6, 1.0f},  {Stage::STAGE_7, 1.1f},  {Stage::STAGE_8, 1.2f},
    {Stage::STAGE_9, 1.3f}, {Stage::STAGE_10, 1.4f}, {Stage::NIGHTMARE, 1.0f}};

std::vector<std::pair<Stage, float>> SixteenStages() {
    auto stages = kElevenStages;
    stages.insert(stages.end(), {{Stage::NIGHTMARE_RERUN1, 1.2f},
                                 {Stage::NIGHTMARE_RERUN2, 1.4f},
                                 {Stage::NIGHTMARE_RERUN3, 1.6f},
                                 {Stage::NIGHTMARE_RERUN4, 1.8f},
                                 {Stage::NIGHTMARE_RERUN5, 2.0f}});
    return stages;
}

const std::vector<BossRow> kBosses = {
    {"Pirate",
     &PopulateBossPirateData::Populate,
     "boss_treasure_chest",
     "Visual_Boss_Pirate_TreasureChest.template",
     BossType::TREASURE_CHEST,
     "boss_pirate_entrance",
     "boss_pirate_exit",
     "LibraryGPBossPirateTreasureChest",
     "BossPortraitIconPirateTreasureChest",
     {"boss_pirate_attack_tentacle", "boss_pirate_attack_shooting", "boss_pirate_attack_artillery"},
     "aN bN cN",
     SixteenStages()},
    {"City",
     &PopulateBossCityData::Populate,
     "boss_taxi_cab",
     "Visual_Boss_City_TaxiCab.template",
     BossType::TAXI_CAB,
     "boss_city_entrance",
     "boss_city_exit",
     "LibraryGPBossCityTaxiCab",
     "BossPortraitIconCityTaxiCab",
     {"boss_city_attack_engine", "boss_city_attack_eyebeam", "boss_city_attack_tire"},
     "aN bN cN",
     kElevenStages},
    {"Junkyard",
     &PopulateBossJunkyardData::Populate,
     "boss_soup_can",
     "Visual_Boss_Junkyard_SoupCan.template",
     BossType::SOUP_CAN,
     "boss_junkyard_entrance",
     "boss_junkyard_exit",
     "LibraryGPBossJunkyardSoupCan",
     "BossPortraitIconJunkyardSoupCan",
     {"boss_junkyard_attack_throw", "boss_junkyard_attack_smash", "boss_junkyard_attack_roll"},
     "bN aN cN",
     kElevenStages},
    {"Library",
     &PopulateBossLibraryData::Populate,
     "boss_inkwell",
     "Visual_Boss_Library_Inkwell.template",
     BossType::INKWELL,
     "boss_library_entrance",
     "boss_library_exit",
     "LibraryGPBossLibraryInkwell",
     "BossPortraitIconLibraryInkwell",
     {"boss_library_attack_gun", "boss_library_attack_pen", "boss_library_attack_artillery"},
     "aN bN cN",
     kElevenStages},
};

std::string IntensityLetter(AttackIntensity intensity) {
    return EnumMemberName(intensity).substr(0, 1);
}

std::string AttacksText(const BossRow& row, const BossDefinition::PatternList& list) {
    std::string text;
    for (const auto& pattern : list) {
        std::string letter = "?";
        if (pattern->ID == "boss_attack_thrown_obstacle") letter = "t";
        if (pattern->ID == "boss_attack_spawn_minions") letter = "m";
        for (int i = 0; i < 3; ++i) {
            if (pattern->ID == row.attacks[i]) letter = std::string(1, static_cast<char>('a' + i));
        }
        text += (text.empty() ? "" : " ") + letter + IntensityLetter(pattern->Intensity);
    }
    return text;
}

std::string MinionsText(const std::vector<MinionType>& minions) {
    std::string text;
    for (MinionType minion : minions) text += EnumMemberName(minion).substr(0, 1);
    return text;
}

std::string ModeText(const std::shared_ptr<ObstacleModeVO>& vo) {
    if (!vo) return "null";
    std::ostringstream text;
    text << vo->WaveSize << " " << vo->WaveCount;
    for (ObstacleModeType type : vo->TypeOptions) text << " " << EnumMemberName(type);
    return text.str();
}

void ExpectStage(const BossRow& row, const BossBehaviourPatternStageDefinition& vo,
                 const StageText& expected) {
    const BossDefinition::PatternList* primary[3] = {&vo.PrimaryAttacksFirstLeg, &vo.PrimaryAttacksSecondLeg,
                                                     &vo.PrimaryAttacksThirdLeg};
    const BossDefinition::PatternList* secondary[3] = {
        &vo.SecondaryAttacksFirstLeg, &vo.SecondaryAttacksSecondLeg, &vo.SecondaryAttacksThirdLeg};
    const std::vector<MinionType>* minions[3] = {&vo.MinionOptionsFirstLeg, &vo.MinionOptionsSecondLeg,
                                                 &vo.MinionOptionsThirdLeg};
    for (int leg = 0; leg < 3; ++leg) {
        SCOPED_TRACE("leg " + std::to_string(leg + 1));
        EXPECT_EQ(AttacksText(row, *primary[leg]), expected.legs[leg].primary);
        EXPECT_EQ(AttacksText(row, *secondary[leg]), expected.legs[leg].secondary);
        EXPECT_EQ(MinionsText(*minions[leg]), expected.legs[leg].minions);
    }
    EXPECT_EQ(ModeText(vo.FirstObstacleModeData), expected.first);
    EXPECT_EQ(ModeText(vo.SecondObstacleModeData), expected.second);
}

class BossContentTest : public ::testing::TestWithParam<BossRow> {
protected:
    std::shared_ptr<BossDefinition> Built() const {
        Bosses list;
        GetParam().populate(list);
        EXPECT_EQ(list.size(), 1u);
        return list.empty() ? nullptr : list.front();
    }
};

TEST_P(BossContentTest, DefinitionHasItsValues) {
    const BossRow& row = GetParam();
    const auto vo = Built();
    ASSERT_NE(vo, nullptr);
    EXPECT_EQ(vo->ID, row.id);
    EXPECT_EQ(vo->VisualTemplateID, row.visual);
    EXPECT_EQ(vo->Type, row.type);
    EXPECT_EQ(vo->TotalHitPoints, 30);
    EXPECT_EQ(vo->CollisionRigBasedDamage, 4);
    EXPECT_EQ(vo->OrientationSpeedDegreesPerSecond, 30.0f);
    EXPECT_EQ(vo->RewardedExperiencePoints, 50);
    EXPECT_EQ(vo->RewardedVuzezEdir, 100);
    EXPECT_EQ(vo->NightmareModeDamagePerBossKillIncrease, 1);
    EXPECT_EQ(vo->NightmareModeHitPointsMultiplier, 1.0f);
    EXPECT_EQ(vo->NightmareBonusMultiplierPerKill, 0.15f);
    ASSERT_NE(vo->Entrance, nullptr);
    EXPECT_EQ(vo->Entrance->ID, row.entrance);
    EXPECT_EQ(vo->Entrance->Intensity, AttackIntensity::EASY);
    ASSERT_NE(vo->Exit, nullptr);
    EXPECT_EQ(vo->Exit->ID, row.exit);
    EXPECT_EQ(vo->Exit->Intensity, AttackIntensity::EASY);
    EXPECT_EQ(vo->BossAssetLibrary, row.assetLibrary);
    EXPECT_EQ(vo->BossUIAssetLibrary, row.assetLibrary + "UIAssets");
    EXPECT_EQ(vo->BossUIAssetLibraryLookup, row.assetLibrary + "UIAssets_VUSpriteLookup.template");
    EXPECT_EQ(vo->BossPortraitIconName, row.portrait);
    EXPECT_EQ(vo->BossPortraitIconNameHurt, row.portrait + "_Hurt");
}

TEST_P(BossContentTest, StagesStandInOrderWithTheirLegsAndTransitions) {
    const BossRow& row = GetParam();
    const auto vo = Built();
    ASSERT_NE(vo, nullptr);
    const auto& stages = vo->BossBehaviourPatternStageDefinitions;
    ASSERT_EQ(stages.size(), row.stages.size());
    const StageText nightmare = NightmareText(row.nightmarePrimary);
    for (size_t i = 0; i < stages.size(); ++i) {
        SCOPED_TRACE(EnumMemberName(row.stages[i].first));
        EXPECT_EQ(stages[i]->Stage, row.stages[i].first);
        EXPECT_EQ(stages[i]->SecondaryAttackFrequency, row.stages[i].second);
        ExpectStage(row, *stages[i], i < 5 ? kStages[i] : nightmare);
        // Stages that share their content still own their records.
        if (i > 5) {
            EXPECT_NE(stages[i]->PrimaryAttacksFirstLeg.front(), stages[5]->PrimaryAttacksFirstLeg.front());
        }
    }
}

TEST_P(BossContentTest, DecodeHookFiledEveryStageAndNoOther) {
    const BossRow& row = GetParam();
    const auto vo = Built();
    ASSERT_NE(vo, nullptr);
    for (int value = 0; value <= static_cast<int>(Stage::NIGHTMARE_RERUN5); ++value) {
        const auto stage = static_cast<Stage>(value);
        SCOPED_TRACE(EnumMemberName(stage));
        const float* frequency = nullptr;
        for (const auto& [listed, f] : row.stages) {
            if (listed == stage) frequency = &f;
        }
        if (frequency) {
            EXPECT_EQ(vo->SecondaryAttackFrequency(stage), *frequency);
        } else {
            EXPECT_THROW(vo->SecondaryAttackFrequency(stage), std::out_of_range);
        }
    }
}

TEST_P(BossContentTest, SurvivesAJSONRoundTripWithItsStageLookup) {
    const auto vo = Built();
    ASSERT_NE(vo, nullptr);
    const std::string text = platform::codec::json::encode(*vo);
    auto decoded = platform::codec::json::decode<BossDefinition>(text);
    ASSERT_TRUE(decoded.ok());
    EXPECT_EQ(platform::codec::json::encode(*decoded), text);
    EXPECT_EQ(decoded->SecondaryAttackFrequency(Stage::STAGE_10), 1.4f);
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossContentTest, ::testing::ValuesIn(kBosses),
                         [](const auto& info) { return info.param.name; });

TEST(BossContentOrderTest, EachBuilderAppendsBehindWhatTheListHolds) {
    Bosses list;
    PopulateBossPirateData::Populate(list);
    PopulateBossCityData::Populate(list);
    PopulateBossJunkyardData::Populate(list);
    PopulateBossLibraryData::Populate(list);
    std::vector<std::string> ids;
    for (const auto& vo : list) ids.push_back(vo->ID);
    EXPECT_EQ(ids, (std::vector<std::string>{"boss_treasure_chest", "boss_taxi_cab", "boss_soup_can",
                                             "boss_inkwell"}));
}

}  // namespace
}  // namespace kvo::zeph::test
