// The cloud wrapper: initialisation, sign-in, linking with its outcomes, token expiry and the
// sign-in chain.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/dialogs/error_generic_controller.hpp"
#include "player/cloud/server_constants.hpp"
#include "player/persistence/data_manager.hpp"
#include "tests/game/player/cloud/cloud_test_fixture.hpp"

namespace kvo::zeph::test {
namespace {

using platform::ErrorKind;
namespace cloud_errors = platform::services::cloud_errors;

// Drives EngineServicesAPI against a scripted cloud service and judges the outcome by the recorded
// service operations, the log lines, the record and the SaveManager flags. A test first queues a
// failure or an account token, because the scripted answer has to be in place before the call that
// meets it. It then steps frames until an operation, log line or dialog shows that the
// asynchronous work got there. Checks that something did not happen come after such a wait or a
// few extra frames, since they would pass trivially right after the call.
class EngineServicesAPITest : public CloudTest {
protected:
    bool called(const std::string& entry) { return cloudControl().called(entry); }
    // Recorded entries carry their arguments after the operation name, as in "initialize
    // production", so this matches only the start of each entry. A short prefix is broad: "signIn"
    // would also match "signInAnonymous".
    bool calledAny(const std::string& op) {
        const auto& ops = cloudControl().operations();
        return std::any_of(ops.begin(), ops.end(), [&](const std::string& e) { return e.rfind(op, 0) == 0; });
    }
    // Compares whole entries, arguments included: "initialize production" is counted, plain
    // "initialize" would give 0.
    size_t callCount(const std::string& entry) {
        const auto& ops = cloudControl().operations();
        return static_cast<size_t>(std::count(ops.begin(), ops.end(), entry));
    }
    // A player that owns the account token, made on the back end while this device stays signed
    // in anonymously afterwards.
    std::string makeAccountOwner(const std::string& token) {
        await(cloud().signOut(true));
        await(cloud().signInWithAccountToken(token));
        // The id has to be read here, before the sign-out and the anonymous sign-in below put
        // another player on the device.
        std::string owner = cloud().playerId();
        await(cloud().signOut(true));
        await(cloud().signInAnonymous());
        return owner;
    }
};

TEST_F(EngineServicesAPITest, InitializeRunsOnceInProductionAndSignsInAnonymously) {
    signIn();
    // signIn has already initialised the service, so this second call must add no entry; the count
    // of 1 below proves it.
    await(EngineServicesAPI::Initialize());
    EXPECT_EQ(cloud().environment(), "production");
    EXPECT_EQ(callCount("initialize production"), 1u);
    EXPECT_TRUE(EngineServicesAPI::IsSignedIn());
    EXPECT_EQ(EngineServicesAPI::GetUserId().size(), 28u);
    EXPECT_EQ(app().DataManager->LoggedInEngineServicesID(), EngineServicesAPI::GetUserId());

    // The answer arrives twice, as the callback's argument and as the task's result. Starting from
    // false means that a callback that never runs fails the test.
    bool reported = false;
    EXPECT_TRUE(
        await(EngineServicesAPI::IsPlayerAnonymousAsync([&](bool anonymous) { reported = anonymous; })));
    EXPECT_TRUE(reported);
}

TEST_F(EngineServicesAPITest, SignedOutPlayerCountsAsAnonymous) {
    bool reported = false;
    EXPECT_TRUE(
        await(EngineServicesAPI::IsPlayerAnonymousAsync([&](bool anonymous) { reported = anonymous; })));
    EXPECT_TRUE(reported);
    EXPECT_TRUE(logs().contains("Player is not signed in."));
    EXPECT_EQ(EngineServicesAPI::GetUserId(), "");
}

TEST_F(EngineServicesAPITest, RefusedSignInDoesNotFaultAndSaveReturnsNothing) {
    // One refusal is queued for each expected attempt; with fewer, a later attempt could succeed
    // and the save would go through.
    for (int i = 0; i < 3; ++i)
        cloudControl()
            .next("signInAnonymous")
            .fail(ErrorKind::Authentication, cloud_errors::kInvalidSessionToken, "no");
    signIn();
    EXPECT_FALSE(EngineServicesAPI::IsSignedIn());

    // await also expects an unfaulted task, so the refused save has to surface as an empty reply
    // and not as an error.
    auto reply = await(EngineServicesAPI::SaveToCloud(ServerConstants::KEY_USER_DATA,
                                                      platform::services::CloudValue::text("{}")));
    EXPECT_FALSE(reply.has_value());
    // Initialisation signs in, the sign-in that asked for it tries again, and so does the save.
    EXPECT_EQ(callCount("signInAnonymous"), 3u);
    EXPECT_FALSE(called("save prod_user_data"));
}

TEST_F(EngineServicesAPITest, FailedInitialisationFaultsTheSignIn) {
    // Unlike a refused sign-in, a failed initialisation must reach the caller as a faulted task.
    // The test therefore waits by hand, because await would report the fault as a test failure.
    cloudControl().next("initialize").fail(ErrorKind::Other, cloud_errors::kNotInitialized, "down");
    auto task = EngineServicesAPI::SignIn();
    ASSERT_TRUE(stepUntil([&] { return task.isDone(); }, 30));
    EXPECT_TRUE(task.isFaulted());
    EXPECT_FALSE(EngineServicesAPI::IsSignedIn());
}

TEST_F(EngineServicesAPITest, UpgradedLocalSaveWithoutSessionStartsTheAccountSignIn) {
    UserData upgraded;
    upgraded.SetIsUpgradedAccount(true);
    auto bytes = upgraded.GetEncryptedLocalPayload();
    // No record is installed, so the upgraded flag can be found only in this encrypted local
    // payload.
    app().DataManager->SetLocalUserDataPayload(std::make_shared<const std::vector<uint8_t>>(bytes));
    cloudControl().setNextAccountToken("account-token-1");

    signIn();
    // The helper waits only for the task of SignIn, so the account sign-in gets a wait of its own.
    ASSERT_TRUE(stepUntil([] { return EngineServicesAPI::IsSignedIn(); }, 30, "account sign-in"));
    EXPECT_TRUE(called("accountSignIn"));
    EXPECT_FALSE(called("signInAnonymous"));
    EXPECT_TRUE(called("signInWithAccountToken account-token-1"));
    EXPECT_TRUE(logs().contains("SignIn is successful."));
}

TEST_F(EngineServicesAPITest, LinkUpgradesTheRecordRaisesTheStatusEventAndSyncs) {
    setOnline(true);
    installRecord();
    signIn();
    // Fetched after the sign-in, because the chain may have replaced the object that installRecord
    // returned.
    auto record = app().UserData();
    int statusUpdates = 0;
    EngineServicesAPI::OnAccountStatusUpdate().add([&] { ++statusUpdates; });

    EngineServicesAPI::LinkAnonymousAccountToEngine();
    // Checked before any frame is stepped: the link is pending as soon as the call returns.
    EXPECT_TRUE(EngineServicesAPI::PendingLink());
    // The save comes after the link, so once its log line is there the effects of the link can be
    // checked without further waits.
    ASSERT_TRUE(
        stepUntil([&] { return logs().contains("Saved User Data Successful"); }, 60, "sync after link"));
    EXPECT_TRUE(logs().contains("Link is successful."));
    EXPECT_TRUE(record->IsUpgradedAccount());
    EXPECT_EQ(statusUpdates, 1);
    EXPECT_FALSE(cloud().linkedIdentities().empty());
    EXPECT_EQ(app().OpenDialog(), nullptr);
}

TEST_F(EngineServicesAPITest, LinkToAnAccountOfAnotherPlayerSignsInThereAndRestarts) {
    installRecord();
    signIn();
    std::string owner = makeAccountOwner("account-token-2");
    std::string anonymous = cloud().playerId();
    // Guards the setup: if both ids were the same, the token would not belong to another player
    // and the link would meet no conflict.
    ASSERT_NE(owner, anonymous);
    cloudControl().setNextAccountToken("account-token-2");

    EngineServicesAPI::LinkAnonymousAccountToEngine();
    ASSERT_TRUE(stepUntil([&] { return app().OpenDialog() != nullptr; }, 60, "restart notice"));
    EXPECT_TRUE(logs().contains("This user is already linked with another account. Logging in instead."));
    EXPECT_EQ(EngineServicesAPI::GetUserId(), owner);
    EXPECT_TRUE(called("signOut"));
    EXPECT_TRUE(logs().contains("SignIn is successful."));
    auto notice = app().OpenDialog();
    // The dialog is open before it takes input, so the press has to wait for IsInteractive.
    ASSERT_TRUE(stepUntil([&] { return notice->IsInteractive(); }, 120, "restart notice"));
    notice->PressButton(0);
    // The press only starts the restart: the log count is still 0 here and reaches 1 within the
    // following second.
    EXPECT_EQ(restarts(), 0);
    stepSeconds(1.0f);
    EXPECT_EQ(restarts(), 1);
}

struct LinkFailureCase {
    const char* name;
    ErrorKind kind;
    int code;
    // Expected value for both the open dialog and the sync pause, which go together in each case.
    bool restarts;
};

// The base fixture is already a gtest Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class EngineServicesLinkFailureTest : public EngineServicesAPITest,
                                      public ::testing::WithParamInterface<LinkFailureCase> {};

TEST_P(EngineServicesLinkFailureTest, RequestFailureIsOnlyLoggedOtherErrorsRestart) {
    const LinkFailureCase& c = GetParam();
    installRecord();
    signIn();
    auto record = app().UserData();
    cloudControl().next("linkAccountToken").fail(c.kind, c.code, "refused");

    EngineServicesAPI::LinkAnonymousAccountToEngine();
    ASSERT_TRUE(stepUntil([&] { return calledAny("linkAccountToken"); }, 30));
    // The operation being recorded does not mean its failure has been handled. These frames let
    // the handler run, and give a wrong dialog time to show up in the case that expects none.
    step(5);
    EXPECT_FALSE(record->IsUpgradedAccount());
    EXPECT_EQ(app().OpenDialog() != nullptr, c.restarts);
    EXPECT_EQ(SaveManager::PAUSE_SYNC, c.restarts);
    // A refused link leaves the existing session in place, even where a restart is asked for.
    EXPECT_TRUE(EngineServicesAPI::IsSignedIn());
}

INSTANTIATE_TEST_SUITE_P(Cases, EngineServicesLinkFailureTest,
                         ::testing::Values(LinkFailureCase{"RequestCodeOne", ErrorKind::Request,
                                                           cloud_errors::kRequestLogOnly, false},
                                           LinkFailureCase{"BadToken", ErrorKind::Authentication,
                                                           cloud_errors::kInvalidParameters, true},
                                           LinkFailureCase{"Other", ErrorKind::Other,
                                                           cloud_errors::kBackendUnreadable, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineServicesAPITest, TokenExpiryStartsTheAccountSignIn) {
    signIn();
    // Rules out an earlier account sign-in, so the one awaited below can only follow from the
    // expiry.
    ASSERT_FALSE(called("accountSignIn"));
    cloudControl().raiseExpired();
    ASSERT_TRUE(stepUntil([&] { return called("accountSignIn"); }, 30, "account sign-in after expiry"));
    ASSERT_TRUE(stepUntil([] { return EngineServicesAPI::IsSignedIn(); }, 30, "signed in again"));
}

TEST_F(EngineServicesAPITest, SignOutRunsItsCallbackOnTheSignedOutEventAndPausesSync) {
    signIn();
    // A counter instead of a flag, so that a callback run twice also fails.
    int callbacks = 0;
    await(EngineServicesAPI::SignOutAsync([&] { ++callbacks; }, true));
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(SaveManager::PAUSE_SYNC);
    EXPECT_FALSE(EngineServicesAPI::IsSignedIn());
    EXPECT_EQ(cloudControl().cachedPlayerId(), "");
    EXPECT_TRUE(called("accountSignOut"));
}

TEST_F(EngineServicesAPITest, CompletedSignInLiftsTheSyncPause) {
    SaveManager::PAUSE_SYNC = true;
    // With no record installed the helper does not wait for the chain, so the pause must be lifted
    // by the time the sign-in task is done.
    signIn();
    EXPECT_FALSE(SaveManager::PAUSE_SYNC);
}

// The sign-in made at start leaves loading and resolving to the start-up sequence; the chain only
// checks the gifts once the start-up has installed a record.
TEST_F(EngineServicesAPITest, SignInChainAtStartLeavesTheResolutionToTheStartUp) {
    setOnline(true);
    signIn();
    // Gives the chain ten frames in which it could wrongly load something before the two negative
    // checks.
    step(10);
    EXPECT_FALSE(called("load prod_user_data,prod_user_data_version"));
    EXPECT_FALSE(called("load prod_server_gifts"));

    installRecord();
    // The player info request comes after the gift check, so waiting for it lets the gift load be
    // checked directly.
    ASSERT_TRUE(stepUntil([&] { return called("playerInfo"); }, 60, "chain finishes"));
    EXPECT_TRUE(called("load prod_server_gifts"));
    EXPECT_FALSE(called("load prod_user_data,prod_user_data_version"));
}

TEST_F(EngineServicesAPITest, SignInChainWaitsWhileAnotherResolutionHoldsTheGate) {
    setOnline(true);
    installRecord();
    // Plays the part of another running resolution; it must be set before the sign-in starts the
    // chain.
    SaveManager::RESOLVE_IN_PROGRESS = true;
    // Passing false skips the wait for zero running commands, which could not end while the gate
    // is held.
    signIn(false);
    // The chain loads the save before it waits at the gate; only the resolution and what follows
    // are held back.
    ASSERT_TRUE(stepUntil([&] { return called("load prod_user_data,prod_user_data_version"); }, 60));
    step(20);
    EXPECT_FALSE(called("load prod_server_gifts"));
    // The waiting chain must not clear a gate that someone else holds.
    EXPECT_TRUE(SaveManager::RESOLVE_IN_PROGRESS);

    SaveManager::RESOLVE_IN_PROGRESS = false;
    ASSERT_TRUE(stepUntil([&] { return called("playerInfo"); }, 60, "chain finishes"));
    EXPECT_TRUE(called("load prod_server_gifts"));
    EXPECT_FALSE(SaveManager::RESOLVE_IN_PROGRESS);
    EXPECT_TRUE(app().UserDataIsInitialized());
}

TEST_F(EngineServicesAPITest, SignInChainMarksALinkedPlayerAsUpgraded) {
    setOnline(true);
    installRecord();
    signIn();
    // Changes the player on the service itself, bypassing the link call, so only the sign-in chain
    // can mark the record as upgraded.
    await(cloud().signOut(true));
    await(cloud().signInWithAccountToken("account-token-3"));
    std::string linked = cloud().playerId();
    ASSERT_TRUE(
        stepUntil([&] { return app().UserData()->IsUpgradedAccount(); }, 120, "chain upgrades the record"));
    EXPECT_EQ(app().UserData()->EngineUserId().value_or(""), linked);
}

}  // namespace
}  // namespace kvo::zeph::test
