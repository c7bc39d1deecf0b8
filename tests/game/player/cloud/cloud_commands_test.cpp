// The cloud data commands: the start-up cloud step, the cloud read and write of the player
// record, the gift check and the grants it makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/reward_constants.hpp"
#include "platform/codec/json/json.hpp"
#include "player/cloud/check_server_user_gifts_command.hpp"
#include "player/cloud/get_server_time_command.hpp"
#include "player/cloud/load_server_data_command.hpp"
#include "player/cloud/load_server_user_data_command.hpp"
#include "player/cloud/server_constants.hpp"
#include "player/cloud/server_gifts.hpp"
#include "player/cloud/sync_user_data_command.hpp"
#include "player/data/user_stats.hpp"
#include "player/persistence/data_manager.hpp"
#include "tests/game/player/cloud/cloud_test_fixture.hpp"

namespace kvo::zeph::test {
namespace {

using platform::ErrorKind;
using platform::services::CloudValue;
namespace cloud_errors = platform::services::cloud_errors;

// Writes entries straight into the test cloud, so a test can set up what the server holds without
// running the command it is about to check.
class CloudCommandsTest : public CloudTest {
protected:
    // Waits for the save to finish, so the entries are in place before the next command reads
    // them. It needs a signed-in player, which is why tests call signIn() first.
    void saveEntries(const EngineServicesAPI::CloudEntries& entries) { await(cloud().save(entries)); }
    void putGifts(const std::string& text) {
        saveEntries({{ServerConstants::KEY_SERVER_USER_GIFTS, CloudValue::text(text)}});
    }
};

TEST(ServerConstantsTest, KeysCarryTheEnvironmentPrefix) {
    // Compares the text and not the pointers, since the keys are C strings.
    EXPECT_STREQ(ServerConstants::KEY_USER_DATA, "prod_user_data");
    EXPECT_STREQ(ServerConstants::KEY_USER_DATA_VERSION, "prod_user_data_version");
    EXPECT_STREQ(ServerConstants::KEY_SERVER_USER_GIFTS, "prod_server_gifts");
    EXPECT_EQ(ServerConstants::GetCDNAppDataURL("a.json"),
              std::string(ServerConstants::CDN_BASE_URL) + "appdata/PROD/ANDROID/a.json");
}

TEST_F(CloudCommandsTest, NetworkCommandsCompleteAtOnceOffline) {
    // Holds functions instead of commands, so each command is built in its own round, after the
    // record has been installed.
    std::vector<std::function<std::shared_ptr<velmo::AbstractCommand>()>> makers = {
        [] { return std::make_shared<LoadServerUserDataCommand>(); },
        [] { return std::make_shared<SyncUserDataCommand>(); },
        [] { return std::make_shared<CheckServerUserGiftsCommand>(); },
    };
    installRecord();
    for (auto& make : makers) {
        auto command = make();
        command->WillDisposeOnComplete = false;
        command->Execute();
        // Read right after Execute: offline, these commands must not wait for a reply that cannot
        // come.
        EXPECT_EQ(command->State(), velmo::CommandStateEnum::COMPLETE);
    }
    // One line for each of the three commands. The count also fails if a command logs the message
    // twice.
    EXPECT_EQ(logs().count("No Internet Detected, will have to play locally."), 3u);
    EXPECT_TRUE(cloudControl().operations().empty());
    // The sync must not raise the version offline, or the device would claim a save that the cloud
    // never got.
    EXPECT_EQ(app().UserData()->ServerDataVersion(), 0u);
}

TEST_F(CloudCommandsTest, GetServerTimeCompletesAtOnce) {
    auto command = std::make_shared<GetServerTimeCommand>();
    command->WillDisposeOnComplete = false;
    command->Execute();
    EXPECT_EQ(command->State(), velmo::CommandStateEnum::COMPLETE);
}

TEST_F(CloudCommandsTest, StartUpStepOfANewPlayerStoresNoRecordAndOpensTheSync) {
    setOnline(true);
    auto command = run(std::make_shared<LoadServerDataCommand>());
    (void)command;
    EXPECT_TRUE(EngineServicesAPI::IsSignedIn());
    // Finding no record counts as a successful pull, so a new player's progress may be synced. A
    // failed pull leaves this flag false, as the failure cases further down show.
    EXPECT_TRUE(SaveManager::INITIAL_SERVER_PULL);
    EXPECT_EQ(app().DataManager->ServerUserDataPayload(), "");
    EXPECT_EQ(app().DataManager->ServerUserDataVersion(), 0u);
    EXPECT_EQ(app().DataManager->LoggedInEmail(), "");
    // The greatest date stands for a first login that is not known; the empty payload and version
    // 0 do the same for the record.
    EXPECT_EQ(app().DataManager->FirstLogin(), platform::base::DateTime::maxValue());
    EXPECT_TRUE(logs().contains("No server User Data found"));
}

TEST_F(CloudCommandsTest, LoadReadsTheRecordAndItsVersion) {
    setOnline(true);
    signIn();
    // Record and version are two separate entries, and the load has to bring both. 77 and 9 differ
    // from the empty values that a new player gets.
    saveEntries({{ServerConstants::KEY_USER_DATA, CloudValue::text("{\"Ink\":77}")},
                 {ServerConstants::KEY_USER_DATA_VERSION, CloudValue::uint32(9)}});
    auto command = run(std::make_shared<LoadServerUserDataCommand>());
    EXPECT_EQ(command->ServerUserDataPayload(), "{\"Ink\":77}");
    EXPECT_EQ(command->ServerUserDataVersion(), 9u);
    // The command passes its result on to the data manager, so the payload and version are checked
    // in both places.
    EXPECT_EQ(app().DataManager->ServerUserDataPayload(), "{\"Ink\":77}");
    EXPECT_EQ(app().DataManager->ServerUserDataVersion(), 9u);
    EXPECT_TRUE(SaveManager::INITIAL_SERVER_PULL);
    EXPECT_TRUE(logs().contains("Load User Data Successful"));
}

// Each failure leaves the game playable on the device: the start-up step completes, the device
// record is untouched, no sync may start, and the cloud copy stays as it was.
struct StartFailureCase {
    const char* name;
    std::function<void(platform::services::CloudControl&)> script;
    // Tells whether the player is expected to be signed in after the failed start. It is true
    // where the failure comes after the sign-in.
    bool signedIn;
};

class CloudStartFailureTest : public CloudCommandsTest,
                              public ::testing::WithParamInterface<StartFailureCase> {};

// Runs in two lives of the process: the first stores a record in the cloud, the second starts up
// with a scripted failure. At the end the cloud is read again to show that the failed start did
// not overwrite it.
TEST_P(CloudStartFailureTest, StartUpCompletesAndPlaysLocallyWithNothingLost) {
    // A first start puts a record into the cloud.
    setOnline(true);
    signIn();
    saveEntries({{ServerConstants::KEY_USER_DATA, CloudValue::text("{\"Ink\":77}")},
                 {ServerConstants::KEY_USER_DATA_VERSION, CloudValue::uint32(5)}});
    restartProcess();
    // The app object has to exist again before the fixture's helpers can use it.
    ASSERT_TRUE(stepUntil([] { return ZEPHApplication::Instance() != nullptr; }, 600));

    setOnline(true);
    auto control = cloudControl();
    // The failures must be scripted before the start-up command runs, because each one applies to
    // the next call of the named operation.
    GetParam().script(control);
    auto record = installRecord();
    // The device has 40 ink and the cloud 77, so the amount checked below tells which record the
    // game went on with.
    record->GiveInk(40, InkEarnType::SERVER);
    run(std::make_shared<LoadServerDataCommand>());

    EXPECT_EQ(EngineServicesAPI::IsSignedIn(), GetParam().signedIn);
    // This is what protects the cloud copy: while the flag is false no sync may start, so the 40
    // ink record cannot replace the one with 77.
    EXPECT_FALSE(SaveManager::INITIAL_SERVER_PULL);
    // Stays empty even where just the version is unreadable. A record without its version cannot
    // be compared with the device's, so it is not passed on.
    EXPECT_EQ(app().DataManager->ServerUserDataPayload(), "");
    EXPECT_EQ(app().UserData()->Ink(), 40);
    EXPECT_EQ(app().OpenDialog(), nullptr);
    EXPECT_EQ(restarts(), 0);

    // The cloud copy is still there once the service answers again.
    if (!cloud().isInitialized()) await(cloud().initialize("production"));
    // Depending on the case the player may still be signed out. The failures are used up by now,
    // so this attempt gets through.
    if (!EngineServicesAPI::IsSignedIn()) await(cloud().signInAnonymous());
    auto items = await(cloud().load({ServerConstants::KEY_USER_DATA}));
    ASSERT_EQ(items.count(ServerConstants::KEY_USER_DATA), 1u);
    EXPECT_EQ(items.at(ServerConstants::KEY_USER_DATA).value.asString().valueOr(""), "{\"Ink\":77}");
}

// The cases follow the order of a start: initialising, signing in, loading, and reading the loaded
// values. A stop at any of these points must give the same local outcome, and just the sign-in
// state differs.
INSTANTIATE_TEST_SUITE_P(
    Cases, CloudStartFailureTest,
    ::testing::Values(
        StartFailureCase{
            "CloudUnavailable",
            [](auto& c) {
                c.next("initialize").fail(ErrorKind::Other, cloud_errors::kNotInitialized, "down");
            },
            false},
        StartFailureCase{"SignInRefused",
                         [](auto& c) {
                             // Refused for the initialisation's sign-in and for the retry after it.
                             for (int i = 0; i < 2; ++i)
                                 c.next("signInAnonymous")
                                     .fail(ErrorKind::Authentication, cloud_errors::kInvalidSessionToken,
                                           "no");
                         },
                         false},
        StartFailureCase{
            "LoadThrows",
            [](auto& c) { c.next("load").fail(ErrorKind::Request, cloud_errors::kRequestLogOnly, "lost"); },
            true},
        StartFailureCase{"VersionUnreadable",
                         [](auto& c) { c.corruptValue(ServerConstants::KEY_USER_DATA_VERSION); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CloudCommandsTest, SyncRaisesTheVersionAndWritesRecordAndVersionTogether) {
    setOnline(true);
    installRecord();
    signIn();
    auto record = app().UserData();
    // The highest 32-bit value makes the raise overflow: 4294967295 + 1 wraps around to 0. The
    // version written must be that 0 and not a value stuck at the maximum.
    record->InitServerDataVersion(4294967295u);
    record->GiveInk(12, InkEarnType::SERVER);
    auto command = run(std::make_shared<SyncUserDataCommand>());
    EXPECT_TRUE(command->WasSuccessful());
    EXPECT_EQ(record->ServerDataVersion(), 0u);
    EXPECT_TRUE(record->LastSaveDate.has_value());
    auto items =
        await(cloud().load({ServerConstants::KEY_USER_DATA, ServerConstants::KEY_USER_DATA_VERSION}));
    // The fallback 99 keeps a missing or unreadable version from passing as the expected 0.
    EXPECT_EQ(items.at(ServerConstants::KEY_USER_DATA_VERSION).value.asUInt32().valueOr(99), 0u);
    // Decodes the stored payload the way a reader of the cloud record would, so the test proves
    // that the 12 ink can be recovered and not merely that some text was saved.
    auto stored = UserData::DecryptFromServerPayload(
        items.at(ServerConstants::KEY_USER_DATA).value.asString().valueOr(""), false);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Ink(), 12);
    EXPECT_TRUE(logs().contains("Saved User Data Successful"));
}

TEST_F(CloudCommandsTest, SyncThatCannotSignInIsLoggedAsAFailure) {
    setOnline(true);
    installRecord();
    // A refused sign-in is tried once more, so both attempts have to fail. With one scripted
    // failure the second attempt would sign in and the save would go through.
    for (int i = 0; i < 2; ++i)
        cloudControl()
            .next("signInAnonymous")
            .fail(ErrorKind::Authentication, cloud_errors::kInvalidSessionToken, "no");
    auto command = run(std::make_shared<SyncUserDataCommand>());
    // The command completes in spite of the failure, so callers have to ask WasSuccessful()
    // instead of taking completion for a save.
    EXPECT_FALSE(command->WasSuccessful());
    EXPECT_FALSE(logs().contains("Saved User Data Successful"));
    EXPECT_TRUE(logs().contains("Failed to saved User Data: Player is not signed in."));
}

TEST_F(CloudCommandsTest, SyncWriteFailureIsLoggedAndCompletes) {
    setOnline(true);
    installRecord();
    signIn();
    // Here the sign-in holds and the write itself fails. The error's own text ends up after the
    // fixed start of the log message.
    cloudControl().next("save").fail(ErrorKind::Request, cloud_errors::kRequestLogOnly, "lost");
    auto command = run(std::make_shared<SyncUserDataCommand>());
    EXPECT_FALSE(command->WasSuccessful());
    EXPECT_TRUE(logs().contains("Failed to saved User Data: lost"));
}

TEST_F(CloudCommandsTest, MissingGiftsRecordIsCreatedEmpty) {
    setOnline(true);
    installRecord();
    signIn();
    auto command = run(std::make_shared<CheckServerUserGiftsCommand>());
    EXPECT_FALSE(command->DidGrantGifts());
    // The whole text is compared, so the three fields have to be written in this order and as
    // null, not left out.
    EXPECT_EQ(cloudText(ServerConstants::KEY_SERVER_USER_GIFTS),
              "{\"Gifts\":null,\"OverrideTitle\":null,\"OverrideMessage\":null}");
}

// Five gifts, two of which must be skipped: "Hats" is no known type, and the amount -5 is below
// zero. The type "0" is a number that stands for Currencies. What remains is one skin, 50 ink and
// 300 of the other currency.
constexpr const char* kGifts =
    "{\"Gifts\":["
    "{\"RewardType\":\"Skins\",\"RewardId\":\"skin_nubbo_pirate\",\"Amount\":1},"
    "{\"RewardType\":\"Hats\",\"RewardId\":\"hat_press\",\"Amount\":1},"
    "{\"RewardType\":\"Currencies\",\"RewardId\":\"ink\",\"Amount\":-5},"
    "{\"RewardType\":\"0\",\"RewardId\":\"ink\",\"Amount\":50},"
    "{\"RewardType\":\"Currencies\",\"RewardId\":\"vuzez_edir\",\"Amount\":300}],"
    "\"OverrideTitle\":\"Hi\",\"OverrideMessage\":\"Gifts\"}";

// The check empties the cloud record as part of granting, so a second check finds no gifts.
// Skipped entries are removed as well and are not tried again.
TEST_F(CloudCommandsTest, GiftsAreGrantedExactlyOnceAcrossRepeatedChecks) {
    setOnline(true);
    installRecord();
    signIn();
    auto record = app().UserData();
    putGifts(kGifts);

    auto first = run(std::make_shared<CheckServerUserGiftsCommand>());
    EXPECT_TRUE(first->DidGrantGifts());
    auto second = run(std::make_shared<CheckServerUserGiftsCommand>());
    EXPECT_FALSE(second->DidGrantGifts());

    EXPECT_TRUE(record->IsCharacterSkinOwned("skin_nubbo_pirate"));
    // 50 and not 45: the entry with -5 is left out and does not reduce the other grant. A second
    // grant would have made it 100.
    EXPECT_EQ(record->Ink(), 50);
    EXPECT_EQ(record->VuzezEdir(), 300);
    // Ink from gifts is booked under SERVER in the statistics, apart from ink earned in other
    // ways.
    EXPECT_EQ(record->Stats->GetInkEarned(InkEarnType::SERVER), 50);
    EXPECT_EQ(cloudText(ServerConstants::KEY_SERVER_USER_GIFTS),
              "{\"Gifts\":null,\"OverrideTitle\":null,\"OverrideMessage\":null}");
    EXPECT_TRUE(logs().contains("[SERVER GIFTS] - Skipped a gift of unknown type Hats"));
    EXPECT_TRUE(logs().contains("[SERVER GIFTS] - Skipped a gift of ink with amount -5"));
}

TEST_F(CloudCommandsTest, GiftsStayInTheCloudWhenTheWriteBackFails) {
    setOnline(true);
    installRecord();
    signIn();
    auto record = app().UserData();
    putGifts(kGifts);
    // Fails the save that would empty the gifts record. The script is set after putGifts(), whose
    // own save would otherwise have used it up.
    cloudControl().next("save").fail(ErrorKind::Request, cloud_errors::kRequestLogOnly, "lost");

    auto failed = run(std::make_shared<CheckServerUserGiftsCommand>());
    EXPECT_FALSE(failed->DidGrantGifts());
    // The write-back comes before the grant. Granting first would give the same gifts again at the
    // next check, because they are still in the cloud.
    EXPECT_EQ(record->Ink(), 0);
    EXPECT_TRUE(logs().contains("Failed to save Server Gifts: lost"));
    EXPECT_EQ(cloudText(ServerConstants::KEY_SERVER_USER_GIFTS), kGifts);

    // The scripted failure counted once, so the repeated check can write back and grants the gifts
    // that were kept.
    EXPECT_TRUE(run(std::make_shared<CheckServerUserGiftsCommand>())->DidGrantGifts());
    EXPECT_EQ(record->Ink(), 50);
}

TEST_F(CloudCommandsTest, UnreadableGiftsAreNeitherGrantedNorWrittenBack) {
    setOnline(true);
    installRecord();
    signIn();
    auto record = app().UserData();
    putGifts("{not json");
    auto command = run(std::make_shared<CheckServerUserGiftsCommand>());
    EXPECT_FALSE(command->DidGrantGifts());
    EXPECT_TRUE(logs().contains("Failed to deserialize ServerGifts from payload: {not json"));
    // The unreadable text stays as it is. Replacing it with an empty record would destroy gifts
    // that could still be recovered.
    EXPECT_EQ(cloudText(ServerConstants::KEY_SERVER_USER_GIFTS), "{not json");

    // A number where the text belongs, and a load that fails: logged, nothing written.
    saveEntries({{ServerConstants::KEY_SERVER_USER_GIFTS, CloudValue::uint32(3)}});
    // Taken after the test's own save, so the count at the end covers just what the two checks do.
    const size_t operationsBefore = cloudControl().operations().size();
    run(std::make_shared<CheckServerUserGiftsCommand>());
    cloudControl().next("load").fail(ErrorKind::Request, cloud_errors::kRequestLogOnly, "lost");
    run(std::make_shared<CheckServerUserGiftsCommand>());
    // One line comes from the number and one from the failed load. The malformed text above is
    // logged with another message and does not add to this count.
    EXPECT_EQ(logs().count("Failed to deserialize Server Gifts returned from server: "), 2u);
    const auto& ops = cloudControl().operations();
    EXPECT_EQ(std::count(ops.begin() + operationsBefore, ops.end(), "save prod_server_gifts"), 0);
    EXPECT_EQ(record->Ink(), 0);
}

TEST_F(CloudCommandsTest, GiftsWaitWhileAResolutionIsRunning) {
    setOnline(true);
    installRecord();
    signIn();
    auto record = app().UserData();
    putGifts(kGifts);
    // The flag is static and outlives the command, so the test sets it back after the check. While
    // it is set the gifts are neither granted nor removed, because the player record may still be
    // replaced.
    SaveManager::RESOLVE_IN_PROGRESS = true;
    EXPECT_FALSE(run(std::make_shared<CheckServerUserGiftsCommand>())->DidGrantGifts());
    SaveManager::RESOLVE_IN_PROGRESS = false;
    EXPECT_EQ(cloudText(ServerConstants::KEY_SERVER_USER_GIFTS), kGifts);
    EXPECT_EQ(record->Ink(), 0);
}

// The match is exact: "skins" in lower case gives no value, and neither does the number 7, which
// has no type, or an empty string. Callers get nullopt and can skip the gift, as they do with
// "Hats".
TEST(ServerGiftsTest, RewardTypeParsesByExactNameOrNumber) {
    using RewardType = RewardConstants::RewardType;
    EXPECT_EQ(ServerGifts::ParseRewardType("Currencies"), RewardType::Currencies);
    EXPECT_EQ(ServerGifts::ParseRewardType("ServerGifts"), RewardType::ServerGifts);
    EXPECT_EQ(ServerGifts::ParseRewardType("1"), RewardType::Skins);
    EXPECT_EQ(ServerGifts::ParseRewardType("skins"), std::nullopt);
    EXPECT_EQ(ServerGifts::ParseRewardType("7"), std::nullopt);
    EXPECT_EQ(ServerGifts::ParseRewardType(""), std::nullopt);
}

// One grant and the balances expected after it on a fresh record. Such a record starts with 6
// energy and none of the two currencies, so a row with 0, 0 and 6 means that nothing was granted.
struct GrantCase {
    RewardConstants::RewardType type;
    const char* id;
    int32_t amount;
    const char* reason;
    int64_t ink;
    int64_t vuzezEdir;
    int32_t energy;
};

// Negative amounts are treated differently by currency. Ink and vuzez_edir refuse them, while
// energy is reduced and stops at zero: 6 - 4 gives 2, and 6 - 40 gives 0. Unknown ids and unknown
// reasons raise no error, and an unknown reason does not hold back a vuzez_edir grant.
TEST_F(CloudCommandsTest, GrantRewardTable) {
    using RT = RewardConstants::RewardType;
    const GrantCase cases[] = {
        {RT::Currencies, "ink", 50, "server", 50, 0, 6},
        {RT::Currencies, "ink", 5, "ADS", 5, 0, 6},
        {RT::Currencies, "vuzez_edir", 20, "no such reason", 0, 20, 6},
        {RT::Currencies, "ink", -5, "SERVER", 0, 0, 6},
        {RT::Currencies, "vuzez_edir", -5, "SERVER", 0, 0, 6},
        {RT::Currencies, "energy", -4, "SERVER", 0, 0, 2},
        {RT::Currencies, "energy", -40, "SERVER", 0, 0, 0},
        {RT::Currencies, "gold", 5, "SERVER", 0, 0, 6},
        {RT::ServerGifts, "other", 1, "SERVER", 0, 0, 6},
    };
    for (const GrantCase& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.amount) + " " + c.reason);
        // A new record in each round keeps the amounts from adding up from one case to the next.
        auto record = installRecord();
        app().GrantReward(c.type, c.id, c.amount, c.reason);
        EXPECT_EQ(record->Ink(), c.ink);
        EXPECT_EQ(record->VuzezEdir(), c.vuzezEdir);
        EXPECT_EQ(record->EnergyAmount(), c.energy);
    }
    // Looks at the record of the last case, whose reward id is unknown, so no ink may have been
    // booked.
    EXPECT_EQ(app().UserData()->Stats->GetInkEarned(InkEarnType::SERVER), 0);
    auto record = installRecord();
    // The reason decides under which kind of earning the ink is booked. Upper and lower case do
    // not matter: "Server" is booked under SERVER.
    app().GrantReward(RT::Currencies, "ink", 5, "ADS");
    EXPECT_EQ(record->Stats->GetInkEarned(InkEarnType::ADS), 5);
    app().GrantReward(RT::Currencies, "ink", 7, "Server");
    EXPECT_EQ(record->Stats->GetInkEarned(InkEarnType::SERVER), 7);
    // Two lines, for the -5 ink and the -5 vuzez_edir. The negative energy amounts are valid and
    // are not logged this way.
    EXPECT_EQ(logs().count("the amount is below zero"), 2u);
}

TEST_F(CloudCommandsTest, GrantRewardGivesSkinsAndResetsTheEnergyTimer) {
    auto record = installRecord();
    // Starts the timer at the present time, so the zero ticks checked at the end come from the
    // reset and not from a timer that never ran.
    record->SetEnergyChargeStart(platform::clock().utcNow());
    app().GrantReward(RewardConstants::RewardType::Skins, "skin_grumo_city", 1, "SERVER");
    // The timer reset comes under the type ServerGifts and is chosen by its id; another id under
    // that type does nothing, as the table above shows.
    app().GrantReward(RewardConstants::RewardType::ServerGifts, RewardConstants::ENERGY_TIMER_RESET, 1,
                      "SERVER");
    EXPECT_TRUE(record->IsCharacterSkinOwned("skin_grumo_city"));
    EXPECT_EQ(record->EnergyChargeStart().ticks(), 0);
}

}  // namespace
}  // namespace kvo::zeph::test
