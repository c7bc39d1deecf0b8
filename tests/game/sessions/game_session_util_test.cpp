#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "app/app_data.hpp"
#include "content/populate_app_data.hpp"
#include "run/sessions/game_session_util.hpp"
#include "session_test_fixture.hpp"

namespace kvo::zeph::session_test {
namespace {

std::shared_ptr<GameDefinition> BuiltInContent() {
    AppData built;
    PopulateAppData::Populate(built);
    return built.GameDefinition;
}

class GameSessionUtilTest : public SessionTest {};

TEST_F(GameSessionUtilTest, BuildsTheRunStateFromTheApplicationContent) {
    app.Content = BuiltInContent();
    const float speed = app.Content->InitialSetup->InitialCharacterSpeed;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        auto session = GameSessionUtil::CreateGameSession(EpisodeType::CITY, EpisodeStageType::STAGE_2,
                                                          CharacterType::NUBBO);
        EXPECT_EQ(session->Definition, app.Content);
        ASSERT_NE(session->EpisodeSession, nullptr);
        EXPECT_EQ(session->EpisodeSession->Definition->Type, EpisodeType::CITY);
        EXPECT_EQ(session->EpisodeSession->StageDefinition->Stage, EpisodeStageType::STAGE_2);
        ASSERT_NE(session->CharacterSession, nullptr);
        EXPECT_EQ(session->CharacterSession->Definition()->Type, CharacterType::NUBBO);
        ASSERT_NE(session->BossSession, nullptr);
        EXPECT_EQ(session->BossSession->Definition()->ID, "boss_taxi_cab");
        EXPECT_EQ(session->BossSession->Stage(), EpisodeStageType::STAGE_2);
        EXPECT_EQ(session->CharacterSession->Speed, speed);
        EXPECT_EQ(session->BossSession->Speed, speed);
        EXPECT_EQ(session->TotalVuzezEdirObtained(), 0);
        // Every run numbers its sessions alike.
        EXPECT_EQ(session->CharacterSession->UID(), 1u);
        EXPECT_EQ(session->BossSession->UID(), 2u);
    }
}

struct RunStart {
    EpisodeType episode;
    EpisodeStageType stage;
};

class BuiltInContentSessionTest : public SessionTest, public ::testing::WithParamInterface<RunStart> {};

// Every world starts its first stage and its nightmare from the built-in content.
TEST_P(BuiltInContentSessionTest, CreatesTheRun) {
    app.Content = BuiltInContent();
    const RunStart start = GetParam();
    auto session = GameSessionUtil::CreateGameSession(start.episode, start.stage, CharacterType::VESKA);
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->EpisodeSession->Definition->Type, start.episode);
    EXPECT_EQ(session->EpisodeSession->StageDefinition->Stage, start.stage);
    EXPECT_EQ(session->BossSession->Definition()->ID, session->EpisodeSession->Definition->BossID);
    EXPECT_EQ(session->BossSession->Stage(), start.stage);
    EXPECT_EQ(session->CharacterSession->Definition()->Type, CharacterType::VESKA);
}

INSTANTIATE_TEST_SUITE_P(
    Worlds, BuiltInContentSessionTest,
    ::testing::Values(RunStart{EpisodeType::PIRATE, EpisodeStageType::STAGE_1},
                      RunStart{EpisodeType::PIRATE, EpisodeStageType::NIGHTMARE},
                      RunStart{EpisodeType::CITY, EpisodeStageType::STAGE_1},
                      RunStart{EpisodeType::CITY, EpisodeStageType::NIGHTMARE},
                      RunStart{EpisodeType::JUNKYARD, EpisodeStageType::STAGE_1},
                      RunStart{EpisodeType::JUNKYARD, EpisodeStageType::NIGHTMARE},
                      RunStart{EpisodeType::LIBRARY, EpisodeStageType::STAGE_1},
                      RunStart{EpisodeType::LIBRARY, EpisodeStageType::NIGHTMARE}),
    [](const auto& info) {
        return std::string(
                   platform::codec::json::EnumNames<EpisodeType>::entries[int(info.param.episode)].name) +
               std::string("_") + (info.param.stage == EpisodeStageType::NIGHTMARE ? "NIGHTMARE" : "STAGE_1");
    });

TEST_F(GameSessionUtilTest, WithoutContentThereIsNoRun) {
    app.Content = nullptr;
    EXPECT_THROW(GameSessionUtil::CreateGameSession(EpisodeType::CITY, EpisodeStageType::STAGE_1,
                                                    CharacterType::NUBBO),
                 std::logic_error);
}

}  // namespace
}  // namespace kvo::zeph::session_test
