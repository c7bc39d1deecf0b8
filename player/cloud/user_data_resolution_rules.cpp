/*
 * Decides which save wins from plain facts and stamps, without touching the records or the host.
 * Decide sorts by sign-in and by which copies exist; with both copies present, DecideWithAllData
 * looks for an exact match or a forced cloud copy, and what it leaves open goes to
 * FallbackToAccountChoice, which weighs progress and save dates. The order of the tests matters,
 * as the first match wins, and asking the player is the last resort. Each result carries the rule
 * that produced it, for the log.
 */
#include "player/cloud/user_data_resolution_rules.hpp"

#include "platform/base/date_time.hpp"
#include "player/data/user_data.hpp"

namespace kvo::zeph {

namespace {

UserDataResolutionDecision Make(UserDataResolution resolution, UserDataResolutionRule rule) {
    return UserDataResolutionDecision{resolution, rule};
}

// A missing date gives no value, and the caller then does not apply its date rule.
std::optional<platform::base::DateTime> ParseSaveDate(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return platform::base::DateTime::parse(*text);
}

}  // namespace

UserDataResolutionStamps UserDataResolutionStamps::From(const UserData& userData) {
    UserDataResolutionStamps stamps;
    // A record without an id is compared as an empty string.
    stamps.EngineUserId = userData.EngineUserId().value_or("");
    stamps.ServerDataVersion = userData.ServerDataVersion();
    stamps.Ink = userData.Ink();
    stamps.LastSyncedDeviceID = userData.LastSyncedDeviceID;
    stamps.LastSaveDate = userData.LastSaveDate;
    stamps.TotalProgressionHash = userData.TotalProgressionHash;
    stamps.ShouldForceUseServerDataViaCustomerService = userData.ShouldForceUseServerDataViaCustomerService;
    return stamps;
}

UserDataResolutionDecision UserDataResolutionRules::Decide(const UserDataResolutionFacts& facts,
                                                           const UserDataResolutionStamps& local,
                                                           const UserDataResolutionStamps& server) {
    using R = UserDataResolution;
    using Rule = UserDataResolutionRule;
    // Tested first: while offline the cloud copy is not considered, even if one is present.
    if (facts.IsOffline()) {
        if (facts.HasLocalData) return Make(R::USE_LOCAL, Rule::OFFLINE_WITH_LOCAL);
        return Make(R::INSTALL_FRESH, Rule::OFFLINE_WITHOUT_LOCAL);
    }
    if (facts.HasLocalData) {
        if (facts.HasServerData) return DecideWithAllData(facts, local, server);
        // The copy's own player id is not checked here; UseLocalData stamps it with the signed-in
        // one.
        return Make(R::USE_LOCAL, Rule::LOCAL_ONLY);
    }
    if (facts.HasServerData) {
        // A cloud copy without an id counts as the signed-in player's. With "A" signed in, "" and
        // "A" are taken directly, while "B" leads to the question.
        if (server.EngineUserId.empty() || server.EngineUserId == facts.LoggedInEngineServicesID)
            return Make(R::USE_SERVER_AND_SAVE, Rule::SERVER_ONLY_SAME_PLAYER);
        return Make(R::ASK_PLAYER, Rule::SERVER_ONLY_OTHER_PLAYER);
    }
    return Make(R::INSTALL_FRESH_SIGNED_IN, Rule::NO_DATA);
}

UserDataResolutionDecision UserDataResolutionRules::DecideWithAllData(
    const UserDataResolutionFacts& facts, const UserDataResolutionStamps& local,
    const UserDataResolutionStamps& server) {
    const std::string& id = facts.LoggedInEngineServicesID;
    // Both copies must belong to the signed-in player; one foreign or missing id sends the case to
    // the fallback.
    if (id == local.EngineUserId && id == server.EngineUserId) {
        // The cloud side is the separate version entry, not the version stamped inside the cloud
        // record.
        if (local.ServerDataVersion == facts.ServerUserDataVersion) {
            // Equal versions with different Ink match nothing here: version 7 on both sides with
            // Ink 100 and 80 goes on to the fallback.
            if (local.Ink == server.Ink)
                return Make(UserDataResolution::USE_LOCAL_AND_SYNC,
                            UserDataResolutionRule::SAME_VERSION_SAME_INK);
        } else if (facts.LoginID == server.LastSyncedDeviceID &&
                   server.ShouldForceUseServerDataViaCustomerService) {
            // Reached only when the versions differ. The flag in the cloud copy works just on the
            // device that last synced that copy, so other devices do not obey it.
            return Make(UserDataResolution::USE_SERVER_AND_SAVE,
                        UserDataResolutionRule::CUSTOMER_SERVICE_FORCE);
        }
    }
    return FallbackToAccountChoice(facts, local, server);
}

UserDataResolutionDecision UserDataResolutionRules::FallbackToAccountChoice(
    const UserDataResolutionFacts& facts, const UserDataResolutionStamps& local,
    const UserDataResolutionStamps& server) {
    if (facts.HasLocalData) {
        // Equal hashes count as equal progress, so the local copy is kept without asking, even
        // when the player ids differ.
        if (local.TotalProgressionHash == server.TotalProgressionHash)
            return Make(UserDataResolution::USE_LOCAL_AND_SYNC,
                        UserDataResolutionRule::SAME_PROGRESSION_HASH);
        // The hash is compared by size as a measure of progress. Local 120 against cloud 100 can
        // win, but only if both were last synced by the same device; a higher cloud hash always
        // ends in the question.
        if (local.TotalProgressionHash > server.TotalProgressionHash &&
            local.LastSyncedDeviceID == server.LastSyncedDeviceID) {
            auto localDate = ParseSaveDate(local.LastSaveDate);
            auto serverDate = ParseSaveDate(server.LastSaveDate);
            // Both dates must be readable, and the local save may not be older; equal dates still
            // favour the local copy.
            if (localDate && serverDate && *localDate >= *serverDate)
                return Make(UserDataResolution::USE_LOCAL_AND_SYNC,
                            UserDataResolutionRule::HIGHER_PROGRESSION_HASH_LATER_SAVE);
        }
    }
    return Make(UserDataResolution::ASK_PLAYER, UserDataResolutionRule::ACCOUNT_CHOICE);
}

// Gives the name used in the resolution log line. The switch has no default, so compilers that
// check enum switches can point out a new value without a case.
const char* ToString(UserDataResolution resolution) {
    switch (resolution) {
        case UserDataResolution::USE_LOCAL:
            return "USE_LOCAL";
        case UserDataResolution::USE_LOCAL_AND_SYNC:
            return "USE_LOCAL_AND_SYNC";
        case UserDataResolution::USE_SERVER_AND_SAVE:
            return "USE_SERVER_AND_SAVE";
        case UserDataResolution::INSTALL_FRESH:
            return "INSTALL_FRESH";
        case UserDataResolution::INSTALL_FRESH_SIGNED_IN:
            return "INSTALL_FRESH_SIGNED_IN";
        case UserDataResolution::ASK_PLAYER:
            return "ASK_PLAYER";
    }
    // Reached only by a value that is none of the cases above.
    return "UNKNOWN";
}

// Like the overload above, for the rule; a new rule needs its own case here or it is logged as
// UNKNOWN.
const char* ToString(UserDataResolutionRule rule) {
    switch (rule) {
        case UserDataResolutionRule::OFFLINE_WITH_LOCAL:
            return "OFFLINE_WITH_LOCAL";
        case UserDataResolutionRule::OFFLINE_WITHOUT_LOCAL:
            return "OFFLINE_WITHOUT_LOCAL";
        case UserDataResolutionRule::LOCAL_ONLY:
            return "LOCAL_ONLY";
        case UserDataResolutionRule::SERVER_ONLY_SAME_PLAYER:
            return "SERVER_ONLY_SAME_PLAYER";
        case UserDataResolutionRule::SERVER_ONLY_OTHER_PLAYER:
            return "SERVER_ONLY_OTHER_PLAYER";
        case UserDataResolutionRule::NO_DATA:
            return "NO_DATA";
        case UserDataResolutionRule::SAME_VERSION_SAME_INK:
            return "SAME_VERSION_SAME_INK";
        case UserDataResolutionRule::CUSTOMER_SERVICE_FORCE:
            return "CUSTOMER_SERVICE_FORCE";
        case UserDataResolutionRule::SAME_PROGRESSION_HASH:
            return "SAME_PROGRESSION_HASH";
        case UserDataResolutionRule::HIGHER_PROGRESSION_HASH_LATER_SAVE:
            return "HIGHER_PROGRESSION_HASH_LATER_SAVE";
        case UserDataResolutionRule::ACCOUNT_CHOICE:
            return "ACCOUNT_CHOICE";
    }
    return "UNKNOWN";
}

}  // namespace kvo::zeph
