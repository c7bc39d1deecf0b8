// The runs of scripts/play played from the main menu as zeph plays them: a first start
// (cold_start.txt), for a world that is bought the Vuzez Edir granted by customer service to the
// cloud copy (as grant_vuzez_edir.py does with zeph-cs), then on that folder the world's script, whose clicks
// go by object path and whose taps and swipes go into the input injection. Each run ends as the script's
// header says, the player record saved on the way back to the main menu holds the result, and a second
// process on a copy of the first start's folder logs the same run.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/app_data.hpp"
#include "platform/base/date_time.hpp"
#include "platform/host/input_script.hpp"
#include "platform/io/file_system.hpp"
#include "platform/ui/click_point.hpp"
#include "player/data/user_data.hpp"
#include "player/data/user_stats.hpp"
#include "player/persistence/file_path_constants.hpp"
#include "player/support/cs_tools_controller.hpp"
#include "run/constants/character_type.hpp"
#include "run/constants/episode_goal.hpp"
#include "run/game/run_driver.hpp"
#include "tests/game/app/zeph_app_test.hpp"

#include "ui/store/stock_purchase_store.hpp"

namespace kvo::zeph::test {
namespace {

namespace fs = std::filesystem;

// zeph's default seed: the scripts are played with it.
constexpr uint32_t SEED = 1;
// What customer service grants before a world is bought (grant_vuzez_edir.py in ./run.sh).
constexpr int32_t GRANT = 30000;

struct MenuRun {
    const char* name;
    const char* script;
    EpisodeType world;
    bool granted;         // customer service's Vuzez Edir to buy the world with
    const char* summary;  // zeph's summary line for the run
    int64_t vuzezEdir;    // the saved purse afterwards
    int64_t wins;
    int64_t losses;
};

std::string ReadScript(const std::string& name) {
    std::ifstream in(std::string(ZEPH_PLAY_SCRIPTS_DIR) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class MenuRunTest : public ZephAppTest, public ::testing::WithParamInterface<MenuRun> {
protected:
    MenuRunTest() { runStartupFlow = true; }

    // Plays the script from the process's first frame until it quits; the driver follows the run.
    void Play(const std::string& script, RunDriver* driver) {
        platform::host::ScriptPlayer player(platform::host::parseInputScript(ReadScript(script)));
        player.setClickResolver(platform::ui::clickPoint);
        bool following = false;
        bool stocked = false;
        for (int guard = 0; guard < 100000 && !engine().hasQuit(); ++guard) {
            ASSERT_NO_THROW(player.beforeFrame(frame() + 1)) << script << " at frame " << frame() + 1;
            step(1);
            // zeph stocks the stand-in purchase store once the built-in data is there.
            ZEPHApplication* application = ZEPHApplication::Instance();
            if (!stocked && application && application->AppData() && application->AppData()->Store) {
                StockPurchaseStore(*application->AppData()->Store);
                stocked = true;
            }
            if (!driver) continue;
            if (!following && ZEPHApplication::Instance()) following = driver->Follow(SEED);
            driver->AfterFrame();
        }
        ASSERT_TRUE(engine().hasQuit()) << script << " did not quit";
    }

    std::shared_ptr<UserData> SavedPlayer() {
        auto bytes = platform::io::files().readAllBytes(FilePathConstants::FILE_PATH_LOCAL_USER_DATA());
        if (!bytes) return nullptr;
        return UserData::DecryptFromLocalPayload(bytes.value(), false);
    }

    // The dashboard's edit: the cloud copy's record through the customer-service tool, its version
    // raised so that the next start prefers it.
    void GrantVuzezEdir(int32_t amount) {
        const fs::path path = fs::path(dataRoot()) / "cloud-backend" / "players.json";
        nlohmann::json cloud = nlohmann::json::parse(std::ifstream(path));
        ASSERT_EQ(cloud["players"].size(), 1u);
        nlohmann::json& data = cloud["players"][0]["data"];
        CSToolsController tool("", [] {
            return platform::base::DateTime(platform::base::DateTime::UnixEpochTicks,
                                            platform::base::DateTimeKind::Utc);
        });
        tool.OnPlayerDataInputUpdate(CSToolsController::EscapeJson(data["prod_user_data"]["value"]));
        tool.OnVuzezEdirUpdate(std::to_string(amount));
        ASSERT_FALSE(tool.HasProblems()) << tool.validationProblems.text;
        data["prod_user_data"]["value"] = tool.outputJson;
        data["prod_user_data"]["version"] = data["prod_user_data"]["version"].get<int>() + 1;
        data["prod_user_data_version"]["value"] = data["prod_user_data_version"]["value"].get<int>() + 1;
        data["prod_user_data_version"]["version"] = data["prod_user_data_version"]["version"].get<int>() + 1;
        std::ofstream(path) << cloud.dump();
    }

    static void CopyFolder(const fs::path& from, const fs::path& to) {
        fs::remove_all(to);
        fs::create_directories(to);
        fs::copy(from, to, fs::copy_options::recursive);
    }
};

TEST_P(MenuRunTest, EndsAsScriptedSavesTheResultReturnsToTheMenuAndReplaysAlike) {
    const MenuRun& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Play("cold_start.txt", nullptr));
    const std::shared_ptr<UserData> before = SavedPlayer();
    ASSERT_NE(before, nullptr);
    if (c.granted) {
        ASSERT_NO_FATAL_FAILURE(GrantVuzezEdir(GRANT));
    }
    const fs::path firstStart = fs::path(dataRoot()).string() + ".first-start";
    CopyFolder(dataRoot(), firstStart);

    std::string summaries[2];
    for (int process = 0; process < 2; ++process) {
        if (process == 1) CopyFolder(firstStart, dataRoot());
        restartProcess();
        ASSERT_TRUE(stepUntil([] { return ZEPHApplication::Instance() != nullptr; }, 600, "application"));
        auto driver = std::make_unique<RunDriver>(EpisodeType::CITY, EpisodeStageType::STAGE_1);
        const size_t menusBefore = logs().count("[ZEPH] - Main menu ready");
        ASSERT_NO_FATAL_FAILURE(Play(c.script, driver.get()));
        summaries[process] = driver->Summary();
        EXPECT_TRUE(driver->IsRunGone()) << "the run's world is still there";
        // Back on the main menu, its checks done once more.
        EXPECT_EQ(logs().count("[ZEPH] - Main menu ready"), menusBefore + 2);
        if (process == 1) break;

        const std::shared_ptr<UserData> after = SavedPlayer();
        ASSERT_NE(after, nullptr);
        const bool won = driver->RunOutcome() == RunDriver::Outcome::WIN;
        EXPECT_EQ(after->VuzezEdir(), c.vuzezEdir);
        EXPECT_EQ(after->Ink(), before->Ink());
        EXPECT_TRUE(after->IsEpisodeUnlocked(c.world));
        EXPECT_EQ(
            after->HasCompletedGoalForEpisodeStage(c.world, EpisodeStageType::STAGE_1, EpisodeGoal::WIN),
            won);
        EXPECT_EQ(after->Stats->GetWins(CharacterType::NUBBO, c.world), c.wins);
        EXPECT_EQ(after->Stats->GetLosses(CharacterType::NUBBO, c.world), c.losses);
        EXPECT_GT(after->Stats->GetDistanceTravelled(CharacterType::NUBBO, c.world), 0);
        // The run's experience: a level reached or more points towards the next.
        const int32_t levelBefore = before->GetCharacterLevel(CharacterType::NUBBO);
        const int32_t levelAfter = after->GetCharacterLevel(CharacterType::NUBBO);
        EXPECT_TRUE(levelAfter > levelBefore ||
                    (levelAfter == levelBefore && after->GetCharacterXP(CharacterType::NUBBO) >
                                                      before->GetCharacterXP(CharacterType::NUBBO)))
            << "level " << levelBefore << " -> " << levelAfter;
    }
    EXPECT_EQ(summaries[0], c.summary);
    EXPECT_EQ(summaries[1], summaries[0]);
    fs::remove_all(firstStart);
}

INSTANTIATE_TEST_SUITE_P(
    Worlds, MenuRunTest,
    ::testing::Values(
        MenuRun{"Pirate", "pirate_from_menu.txt", EpisodeType::PIRATE, false,
                "run PIRATE STAGE_1 WIN boss_hp=0/15 hp=8/12 meters=1062 frames=9671 log=0ac05579096e47dd",
                386, 1, 0},
        // Bought for 5,000, 10,000 and 15,000 of the 30,000 granted.
        MenuRun{"City", "city_from_menu.txt", EpisodeType::CITY, true,
                "run CITY STAGE_1 WIN boss_hp=0/15 hp=1/12 meters=1211 frames=10957 log=47e985f83f15177b",
                25416, 1, 0},
        MenuRun{"Junkyard", "junkyard_from_menu.txt", EpisodeType::JUNKYARD, true,
                "run JUNKYARD STAGE_1 WIN boss_hp=0/15 hp=5/12 meters=1247 frames=11261 log=0e4b4a200a6bb442",
                20414, 1, 0},
        MenuRun{"Library", "library_from_menu.txt", EpisodeType::LIBRARY, true,
                "run LIBRARY STAGE_1 WIN boss_hp=0/15 hp=3/12 meters=1512 frames=13552 log=9c411c65a0d48a74",
                15429, 1, 0}),
    [](const ::testing::TestParamInfo<MenuRun>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kvo::zeph::test
