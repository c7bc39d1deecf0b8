#pragma once
// The fixed rules that pick the device copy or the cloud copy of the player save. They read only
// the stamps of the two comparison copies and the login facts, so they decide without side
// effects; ResolveUserDataCommand carries the decision out.
#include <cstdint>
#include <optional>
#include <string>

namespace kvo::zeph {

class UserData;

// The stamps of one comparison copy that the rules read. Absent texts stay absent: two absent
// device ids are equal, an absent id never equals a present one.
struct UserDataResolutionStamps {
    std::string EngineUserId;
    uint32_t ServerDataVersion = 0;
    int64_t Ink = 0;
    std::optional<std::string> LastSyncedDeviceID;
    std::optional<std::string> LastSaveDate;
    int64_t TotalProgressionHash = 0;
    bool ShouldForceUseServerDataViaCustomerService = false;

    static UserDataResolutionStamps From(const UserData& userData);
};

// What the device and the cloud service know at the moment of the resolution.
struct UserDataResolutionFacts {
    // The signed-in player id; empty when offline.
    std::string LoggedInEngineServicesID;
    bool HasLocalData = false;
    bool HasServerData = false;
    // The version number stored beside the cloud copy.
    uint32_t ServerUserDataVersion = 0;
    // This device's login id; absent before the device ids were loaded.
    std::optional<std::string> LoginID;

    bool IsOffline() const { return LoggedInEngineServicesID.empty(); }
};

enum class UserDataResolution {
    USE_LOCAL,                // install the device copy
    USE_LOCAL_AND_SYNC,       // install the device copy, then queue a cloud sync
    USE_SERVER_AND_SAVE,      // install the cloud copy, then queue a local save
    INSTALL_FRESH,            // install a fresh record unless one is installed
    INSTALL_FRESH_SIGNED_IN,  // the same, then stamp the signed-in id and run the upgrade check
    ASK_PLAYER,               // show the sync-conflict prompt
};

// The row of the case table, or the rule, that decided.
enum class UserDataResolutionRule {
    OFFLINE_WITH_LOCAL,
    OFFLINE_WITHOUT_LOCAL,
    LOCAL_ONLY,
    SERVER_ONLY_SAME_PLAYER,
    SERVER_ONLY_OTHER_PLAYER,
    NO_DATA,
    SAME_VERSION_SAME_INK,
    CUSTOMER_SERVICE_FORCE,
    SAME_PROGRESSION_HASH,
    HIGHER_PROGRESSION_HASH_LATER_SAVE,
    ACCOUNT_CHOICE,
};

struct UserDataResolutionDecision {
    UserDataResolution Resolution;
    UserDataResolutionRule Rule;

    bool operator==(const UserDataResolutionDecision&) const = default;
};

class UserDataResolutionRules {
public:
    UserDataResolutionRules() = delete;

    // The case table: who is signed in, which copies exist, and with both copies the all-data
    // rules, then the fallback rules.
    static UserDataResolutionDecision Decide(const UserDataResolutionFacts& facts,
                                             const UserDataResolutionStamps& local,
                                             const UserDataResolutionStamps& server);
    // Both copies present and signed in: same player everywhere, then versions and Ink, or the
    // customer-service flag; otherwise the fallback rules.
    static UserDataResolutionDecision DecideWithAllData(const UserDataResolutionFacts& facts,
                                                        const UserDataResolutionStamps& local,
                                                        const UserDataResolutionStamps& server);
    // Progression hashes and save dates; asks the player when they do not decide.
    static UserDataResolutionDecision FallbackToAccountChoice(const UserDataResolutionFacts& facts,
                                                              const UserDataResolutionStamps& local,
                                                              const UserDataResolutionStamps& server);
};

const char* ToString(UserDataResolution resolution);
const char* ToString(UserDataResolutionRule rule);

}  // namespace kvo::zeph
