// The case table of the local-versus-cloud resolution, one row per case and per rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "player/cloud/user_data_resolution_rules.hpp"

namespace kvo::zeph {
namespace {

using R = UserDataResolution;
using Rule = UserDataResolutionRule;

// Feeds UserDataResolutionRules::Decide a table of inputs and checks both the resolution and the
// rule that led to it. Each row starts from a fresh in-sync state; its Setup changes a few fields
// or swaps in another base state, and the parameterised test runs Decide on the result. Separate
// tests check that the listed rules all occur in the table and call the fallback directly without
// a local copy. Everything is passed in as arguments, so no application or cloud service is
// needed.
constexpr const char* PLAYER = "PLAYER0000000000000000000001";
constexpr const char* OTHER_PLAYER = "PLAYER0000000000000000000002";
constexpr const char* DEVICE_A = "device-a";
constexpr const char* DEVICE_B = "device-b";

// The three arguments of Decide. Facts.ServerUserDataVersion is the version stored in the cloud,
// while Server.ServerDataVersion is the stamp inside the copy; the rules compare the first with
// the local stamp.
struct Inputs {
    UserDataResolutionFacts Facts;
    UserDataResolutionStamps Local;
    UserDataResolutionStamps Server;
};

// Signed in on device A, both copies present and identical, last synced from device A at
// version 7: the state right after a sync.
Inputs InSync() {
    Inputs in;
    in.Facts.LoggedInEngineServicesID = PLAYER;
    in.Facts.HasLocalData = true;
    in.Facts.HasServerData = true;
    in.Facts.ServerUserDataVersion = 7;
    in.Facts.LoginID = DEVICE_A;
    // One object fills both sides, so any difference between the copies is exactly what a row or a
    // base state sets.
    UserDataResolutionStamps copy;
    copy.EngineUserId = PLAYER;
    copy.ServerDataVersion = 7;
    copy.Ink = 500;
    copy.LastSyncedDeviceID = DEVICE_A;
    copy.LastSaveDate = "2025-03-01T09:30:00.0000000Z";
    copy.TotalProgressionHash = 1200;
    in.Local = copy;
    in.Server = copy;
    return in;
}

// The device spent Ink after its last sync: versions equal, Ink differs, so the fallback runs.
Inputs InkChangedSinceSync() {
    Inputs in = InSync();
    // The hash stays at 1200 on both sides, so this state alone ends in SAME_PROGRESSION_HASH;
    // rows change the local hash to get past that rule.
    in.Local.Ink = 350;
    return in;
}

// Another device synced later: the cloud version is higher than the one the device copy knows.
Inputs CloudNewer() {
    Inputs in = InSync();
    // Raised together with the stamp in the copy: 9 in the cloud against 7 on the device. The
    // cloud hash of 1500 also beats the local 1200, so the player is asked unless a row changes
    // more.
    in.Facts.ServerUserDataVersion = 9;
    in.Server.ServerDataVersion = 9;
    in.Server.LastSyncedDeviceID = DEVICE_B;
    in.Server.TotalProgressionHash = 1500;
    in.Server.LastSaveDate = "2025-03-02T08:00:00.0000000Z";
    return in;
}

// Expected names the rule as well as the resolution, because several rules share one resolution
// and a row could otherwise pass for the wrong reason. Name becomes part of the gtest name, so it
// must be unique and use only letters, digits and underscores.
struct Row {
    const char* Name;
    std::function<void(Inputs&)> Setup;
    UserDataResolutionDecision Expected;
};

const std::vector<Row>& Rows() {
    // Built on first use and then shared by the table test and the rule coverage test.
    static const std::vector<Row> rows = {
        // Signed out.
        {"OfflineLocalAndCloud",
         [](Inputs& in) { in.Facts.LoggedInEngineServicesID = ""; },
         {R::USE_LOCAL, Rule::OFFLINE_WITH_LOCAL}},
        {"OfflineLocalOnly",
         [](Inputs& in) {
             in.Facts.LoggedInEngineServicesID = "";
             in.Facts.HasServerData = false;
         },
         {R::USE_LOCAL, Rule::OFFLINE_WITH_LOCAL}},
        {"OfflineCloudOnly",
         [](Inputs& in) {
             // An empty player id means signed out; the cloud copy is then ignored even though it
             // is present.
             in.Facts.LoggedInEngineServicesID = "";
             in.Facts.HasLocalData = false;
         },
         {R::INSTALL_FRESH, Rule::OFFLINE_WITHOUT_LOCAL}},
        {"OfflineNoData",
         [](Inputs& in) {
             in.Facts.LoggedInEngineServicesID = "";
             in.Facts.HasLocalData = false;
             in.Facts.HasServerData = false;
         },
         {R::INSTALL_FRESH, Rule::OFFLINE_WITHOUT_LOCAL}},
        // Signed in, one copy or none.
        {"LocalOnly", [](Inputs& in) { in.Facts.HasServerData = false; }, {R::USE_LOCAL, Rule::LOCAL_ONLY}},
        {"LocalOnlyOfAnotherPlayer",
         [](Inputs& in) {
             in.Facts.HasServerData = false;
             // With no cloud copy to compare, the owner of the local one is not checked and it is
             // used as it is.
             in.Local.EngineUserId = OTHER_PLAYER;
         },
         {R::USE_LOCAL, Rule::LOCAL_ONLY}},
        {"CloudOnlySamePlayer",
         [](Inputs& in) { in.Facts.HasLocalData = false; },
         {R::USE_SERVER_AND_SAVE, Rule::SERVER_ONLY_SAME_PLAYER}},
        {"CloudOnlyWithoutPlayerId",
         [](Inputs& in) {
             in.Facts.HasLocalData = false;
             // A cloud copy without an owner counts as the signed-in player's; only a different,
             // non-empty id makes the next row ask.
             in.Server.EngineUserId = "";
         },
         {R::USE_SERVER_AND_SAVE, Rule::SERVER_ONLY_SAME_PLAYER}},
        {"CloudOnlyOfAnotherPlayer",
         [](Inputs& in) {
             in.Facts.HasLocalData = false;
             in.Server.EngineUserId = OTHER_PLAYER;
         },
         {R::ASK_PLAYER, Rule::SERVER_ONLY_OTHER_PLAYER}},
        {"NoData",
         [](Inputs& in) {
             in.Facts.HasLocalData = false;
             // Signed in without any data gives a resolution of its own, distinct from the fresh
             // install of the signed-out rows.
             in.Facts.HasServerData = false;
         },
         {R::INSTALL_FRESH_SIGNED_IN, Rule::NO_DATA}},
        // All-data rule 1a: versions equal.
        {"SameVersionSameInk", [](Inputs&) {}, {R::USE_LOCAL_AND_SYNC, Rule::SAME_VERSION_SAME_INK}},
        {"SameVersionComparesStoredCloudVersionNotCopyStamp",
         [](Inputs& in) { in.Server.ServerDataVersion = 3; },
         {R::USE_LOCAL_AND_SYNC, Rule::SAME_VERSION_SAME_INK}},
        {"SameVersionSameInkLowerLocalHashStillLocal",
         [](Inputs& in) { in.Local.TotalProgressionHash = 10; },
         {R::USE_LOCAL_AND_SYNC, Rule::SAME_VERSION_SAME_INK}},
        {"InkChangedSameHash",
         [](Inputs& in) { in = InkChangedSinceSync(); },
         {R::USE_LOCAL_AND_SYNC, Rule::SAME_PROGRESSION_HASH}},
        {"InkChangedHigherHashLaterSave",
         [](Inputs& in) {
             in = InkChangedSinceSync();
             // 1300 beats 1200, both copies name device A and 10:00 is after 09:30, so all
             // conditions of the rule hold. The following rows break or stretch one condition at a
             // time.
             in.Local.TotalProgressionHash = 1300;
             in.Local.LastSaveDate = "2025-03-01T10:00:00.0000000Z";
         },
         {R::USE_LOCAL_AND_SYNC, Rule::HIGHER_PROGRESSION_HASH_LATER_SAVE}},
        {"InkChangedHigherHashSameSaveDate",
         [](Inputs& in) {
             in = InkChangedSinceSync();
             // The dates stay equal at 09:30, which shows that a tie counts as late enough.
             in.Local.TotalProgressionHash = 1300;
         },
         {R::USE_LOCAL_AND_SYNC, Rule::HIGHER_PROGRESSION_HASH_LATER_SAVE}},
        {"InkChangedHigherHashSameInstantOtherOffset",
         [](Inputs& in) {
             in = InkChangedSinceSync();
             in.Local.TotalProgressionHash = 1300;
             // 10:30 at offset +01:00 is 09:30 UTC, the same instant as the cloud date, so this is
             // a tie again.
             in.Local.LastSaveDate = "2025-03-01T10:30:00.0000000+01:00";
         },
         {R::USE_LOCAL_AND_SYNC, Rule::HIGHER_PROGRESSION_HASH_LATER_SAVE}},
        {"InkChangedHigherHashEarlierSave",
         [](Inputs& in) {
             in = InkChangedSinceSync();
             in.Local.TotalProgressionHash = 1300;
             // One ten-millionth of a second before the cloud date, the smallest step the format
             // can show, is already too early.
             in.Local.LastSaveDate = "2025-03-01T09:29:59.9999999Z";
         },
         {R::ASK_PLAYER, Rule::ACCOUNT_CHOICE}},
        {"InkChangedHigherHashOtherDevice",
         [](Inputs& in) {
             in = InkChangedSinceSync();
             in.Local.TotalProgressionHash = 1300;
             // The hash and the date would both pass, so the differing device id alone leads to
             // the question.
             in.Local.LastSyncedDeviceID = DEVICE_B;
             in.Local.LastSaveDate = "2025-03-01T10:00:00.0000000Z";
         },
         {R::ASK_PLAYER, Rule::ACCOUNT_CHOICE}},
        {"InkChangedHigherHashBothDeviceIdsAbsent",
         [](Inputs& in) {
             in = InkChangedSinceSync();
             in.Local.TotalProgressionHash = 1300;
             // Two absent ids count as equal, while one absent id, as in the next row, does not
             // match a present one.
             in.Local.LastSyncedDeviceID.reset();
             in.Server.LastSyncedDeviceID.reset();
         },
         {R::USE_LOCAL_AND_SYNC, Rule::HIGHER_PROGRESSION_HASH_LATER_SAVE}},
        {"InkChangedHigherHashOneDeviceIdAbsent",
         [](Inputs& in) {
             in = InkChangedSinceSync();
             in.Local.TotalProgressionHash = 1300;
             in.Server.LastSyncedDeviceID.reset();
         },
         {R::ASK_PLAYER, Rule::ACCOUNT_CHOICE}},
        {"InkChangedHigherHashLocalDateUnparsable",
         [](Inputs& in) {
             in = InkChangedSinceSync();
             in.Local.TotalProgressionHash = 1300;
             // A date that cannot be parsed cannot show that the local save is later, so the
             // player decides; an absent date has the same effect below.
             in.Local.LastSaveDate = "yesterday";
         },
         {R::ASK_PLAYER, Rule::ACCOUNT_CHOICE}},
        {"InkChangedHigherHashCloudDateAbsent",
         [](Inputs& in) {
             in = InkChangedSinceSync();
             in.Local.TotalProgressionHash = 1300;
             in.Server.LastSaveDate.reset();
         },
         {R::ASK_PLAYER, Rule::ACCOUNT_CHOICE}},
        {"InkChangedLowerHash",
         [](Inputs& in) {
             in = InkChangedSinceSync();
             // A later save does not make up for a lower hash: 1100 is below 1200.
             in.Local.TotalProgressionHash = 1100;
             in.Local.LastSaveDate = "2025-03-01T10:00:00.0000000Z";
         },
         {R::ASK_PLAYER, Rule::ACCOUNT_CHOICE}},
        {"HashComparisonIsSigned",
         [](Inputs& in) {
             in = InkChangedSinceSync();
             // Read as unsigned, -1 would be the largest value and the local copy would win; as
             // signed it is below 0, so the player is asked.
             in.Local.TotalProgressionHash = -1;
             in.Server.TotalProgressionHash = 0;
         },
         {R::ASK_PLAYER, Rule::ACCOUNT_CHOICE}},
        {"NegativeCloudHashIsLower",
         [](Inputs& in) {
             in = InkChangedSinceSync();
             // The mirror case: 0 is above -5 only in a signed comparison, and the equal dates and
             // devices then let the local copy win.
             in.Local.TotalProgressionHash = 0;
             in.Server.TotalProgressionHash = -5;
         },
         {R::USE_LOCAL_AND_SYNC, Rule::HIGHER_PROGRESSION_HASH_LATER_SAVE}},
        // All-data rule 1b: versions differ.
        {"CloudNewerLowerLocalHash",
         [](Inputs& in) { in = CloudNewer(); },
         {R::ASK_PLAYER, Rule::ACCOUNT_CHOICE}},
        {"CloudNewerSameHash",
         [](Inputs& in) {
             in = CloudNewer();
             // Equal hashes settle the case for the local copy even though the cloud version is 9
             // against 7.
             in.Server.TotalProgressionHash = in.Local.TotalProgressionHash;
         },
         {R::USE_LOCAL_AND_SYNC, Rule::SAME_PROGRESSION_HASH}},
        {"CloudNewerSameInkIsNoShortcut",
         [](Inputs& in) {
             in = CloudNewer();
             // Equal Ink decides only when the versions are equal too; here the hashes, 1200
             // against 1500, still lead to the question.
             in.Server.Ink = in.Local.Ink;
         },
         {R::ASK_PLAYER, Rule::ACCOUNT_CHOICE}},
        {"CustomerServiceFlagThisDeviceLastSynced",
         [](Inputs& in) {
             in = CloudNewer();
             // The flag works only if the cloud copy was last synced from the device in LoginID,
             // which is device A.
             in.Server.LastSyncedDeviceID = DEVICE_A;
             in.Server.ShouldForceUseServerDataViaCustomerService = true;
             // Far below the local 1200, which shows that the force rule is applied before hashes
             // are compared.
             in.Server.TotalProgressionHash = 1;
         },
         {R::USE_SERVER_AND_SAVE, Rule::CUSTOMER_SERVICE_FORCE}},
        {"CustomerServiceFlagOtherDeviceLastSynced",
         [](Inputs& in) {
             in = CloudNewer();
             in.Server.ShouldForceUseServerDataViaCustomerService = true;
             // Device B synced last, so the flag has no effect; the equal hashes then make the row
             // end in a different rule from the one above.
             in.Server.TotalProgressionHash = in.Local.TotalProgressionHash;
         },
         {R::USE_LOCAL_AND_SYNC, Rule::SAME_PROGRESSION_HASH}},
        {"CustomerServiceFlagIgnoredWithEqualVersions",
         [](Inputs& in) {
             in = InkChangedSinceSync();
             // Both versions are 7, and the flag is looked at only when they differ; the lower
             // local hash then leads to the question.
             in.Server.ShouldForceUseServerDataViaCustomerService = true;
             in.Local.TotalProgressionHash = 1100;
         },
         {R::ASK_PLAYER, Rule::ACCOUNT_CHOICE}},
        {"CustomerServiceFlagOnLocalCopyIgnored",
         [](Inputs& in) {
             in = CloudNewer();
             // Meets the device condition, so the only thing missing is the flag on the cloud
             // copy; on the local copy it counts for nothing.
             in.Server.LastSyncedDeviceID = DEVICE_A;
             in.Local.ShouldForceUseServerDataViaCustomerService = true;
         },
         {R::ASK_PLAYER, Rule::ACCOUNT_CHOICE}},
        // All-data rule 2: the ids do not all match.
        {"LocalFromOfflineStartSameHash",
         [](Inputs& in) { in.Local.EngineUserId = ""; },
         {R::USE_LOCAL_AND_SYNC, Rule::SAME_PROGRESSION_HASH}},
        {"LocalFromOfflineStartLowerHash",
         [](Inputs& in) {
             // A local copy without an owner does not get the equal-version shortcut: the row
             // above has equal versions and Ink, yet it is decided by the hash. Here 100 is below
             // 1200, so the player is asked.
             in.Local.EngineUserId = "";
             in.Local.TotalProgressionHash = 100;
         },
         {R::ASK_PLAYER, Rule::ACCOUNT_CHOICE}},
        {"CloudOfAnotherPlayerWithForceFlag",
         [](Inputs& in) {
             in = CloudNewer();
             // Device and flag would satisfy the force rule, but the foreign owner rules it out
             // and leaves 1200 against 1500 to the fallback.
             in.Server.EngineUserId = OTHER_PLAYER;
             in.Server.LastSyncedDeviceID = DEVICE_A;
             in.Server.ShouldForceUseServerDataViaCustomerService = true;
         },
         {R::ASK_PLAYER, Rule::ACCOUNT_CHOICE}},
    };
    return rows;
}

class ResolveRulesTable : public ::testing::TestWithParam<Row> {};

TEST_P(ResolveRulesTable, DecidesTheCase) {
    // Built anew for each row, so no row can see the changes of another.
    Inputs in = InSync();
    GetParam().Setup(in);
    const UserDataResolutionDecision decision =
        UserDataResolutionRules::Decide(in.Facts, in.Local, in.Server);
    // Comparing names makes a failure readable. The std::string on one side ensures a comparison
    // by content, as two C strings would be compared by address.
    EXPECT_EQ(ToString(decision.Resolution), std::string(ToString(GetParam().Expected.Resolution)));
    EXPECT_EQ(ToString(decision.Rule), std::string(ToString(GetParam().Expected.Rule)));
}

INSTANTIATE_TEST_SUITE_P(Cases, ResolveRulesTable, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return std::string(info.param.Name);
                         });

// Every rule of the table is reached by at least one row.
TEST(ResolveRules, EveryRuleHasARow) {
    std::vector<Rule> seen;
    // Taking the expected rules is enough, because the table test already checks that Decide
    // returns them.
    for (const Row& row : Rows()) seen.push_back(row.Expected.Rule);
    // This list is kept by hand: a new rule must be added here, or a missing row for it goes
    // unnoticed.
    for (Rule rule : {Rule::OFFLINE_WITH_LOCAL, Rule::OFFLINE_WITHOUT_LOCAL, Rule::LOCAL_ONLY,
                      Rule::SERVER_ONLY_SAME_PLAYER, Rule::SERVER_ONLY_OTHER_PLAYER, Rule::NO_DATA,
                      Rule::SAME_VERSION_SAME_INK, Rule::CUSTOMER_SERVICE_FORCE, Rule::SAME_PROGRESSION_HASH,
                      Rule::HIGHER_PROGRESSION_HASH_LATER_SAVE, Rule::ACCOUNT_CHOICE}) {
        EXPECT_NE(std::find(seen.begin(), seen.end(), rule), seen.end()) << ToString(rule);
    }
}

// The fallback rules read the local copy only when there is one.
TEST(ResolveRules, FallbackWithoutLocalCopyAsks) {
    Inputs in = InSync();
    // Only the flag is cleared; the local stamps stay in place with an equal hash of 1200, which
    // would give SAME_PROGRESSION_HASH if they were read.
    in.Facts.HasLocalData = false;
    EXPECT_EQ(UserDataResolutionRules::FallbackToAccountChoice(in.Facts, in.Local, in.Server),
              (UserDataResolutionDecision{R::ASK_PLAYER, Rule::ACCOUNT_CHOICE}));
}

}  // namespace
}  // namespace kvo::zeph
