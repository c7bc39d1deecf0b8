#pragma once
// The front end of analytics: one Track* operation per happening builds a GameEvent, wraps it in
// a record with the common fields and hands it to the analytics client. Records made before Init
// wait; Init sends them when the player agreed to data use and discards them otherwise. Nothing
// is uploaded before Init has checked consent, and a consent that stops being AGREED stops
// tracking and drops the queue. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/core/v_abstract_disposable.hpp"
#include "player/analytics/currency_name.hpp"
#include "player/analytics/currency_type.hpp"

namespace platform::services {
struct Product;
}

namespace velmo {
class UpdateHandle;
}

namespace kvo::zeph {

class AnalyticsClient;
class GameEvent;
class RewardData;

class TrackingManager : public velmo::VAbstractDisposable {
public:
    static constexpr const char* PREFS_NEW_PLAYER_TRACKED = "ZEPH_ANALYTICS_NEW_PLAYER_TRACKED";

    struct ClientDetails {
        std::string ClientVersion;
        std::string ServerVersion;
        std::string GameDataVersion;
    };

    // Reads the engine version, locale and country, and creates the client with the ingest
    // address and key of OnlineSettings.
    explicit TrackingManager(ClientDetails clientDetails);
    ~TrackingManager() override;

    bool IsInitialized() const { return m_IsInitialized; }
    // Once per initialised period: with consent the pending records go to the client and it
    // flushes; without consent StopTrackingUser.
    void Init();
    // The current player record's data-use consent is AGREED (false while none is installed).
    static bool HasConsent();
    // Engine consent denied for ads and analytics, pending list emptied, client cleared.
    void StopTrackingUser();
    void SetPlatform(const std::string& platform) { m_Platform = platform; }
    // Back to not initialised, with a new client session.
    void AppWillReset();

    GameEvent BuildBaseGameEvent(const std::string& name) const;
    void RecordEvent(const GameEvent& gameEvent, bool forceUpload);
    nlohmann::ordered_json BuildRecord(const GameEvent& gameEvent) const;
    // The cloud player id while the cloud service is initialised and signed in.
    static std::optional<std::string> GetPlayerId();
    // "NULL" for an empty or white-space text.
    static std::string SanitizeInput(const std::optional<std::string>& input);

    nlohmann::ordered_json CreateParams() const;
    static int32_t GetPercentageParam(float value, float max);
    // Free bytes of the data folder's drive (0 when unknown).
    static int64_t GetTotalFreeSpace();
    static void EditorLog(const std::string& message);

    void TrackGameStart();
    void TrackGameEnd();
    void TrackNewPlayer();
    void TrackClientDevice();
    void TrackRunStart(const std::string& episode);
    void TrackRunEnd(const std::string& episode, int32_t bossKills, int32_t weaponDamage, int32_t damageDealt,
                     const std::shared_ptr<RewardData>& reward, int32_t distance, int32_t playerDamage);
    void TrackLevelUp(const std::string& levelUpName, const std::shared_ptr<RewardData>& reward,
                      const std::string& toon);
    void TrackOptions(const std::string& action, const std::string& option);
    void TrackRewardDaily(int32_t currentDay, CurrencyName currency, CurrencyType currencyType,
                          int64_t amount);
    void TrackRewardRewardNewPlayer(CurrencyName currency, CurrencyType currencyType, int64_t amount);
    void TrackTransactionEconomy(const std::string& earnOrSpendType, CurrencyName currency,
                                 CurrencyType currencyType, int64_t amount, bool isSpend,
                                 const std::string& itemID);
    // The product of a purchase; its transaction id is sent as null when empty.
    void TrackTransactionIAP(const platform::services::Product& product);
    void TrackNotificationOpened(bool notificationLaunch);
    void TrackAdRequest(const std::string& provider, const std::string& sdkVersion, const std::string& status,
                        const std::string& type, const std::string& adProviderError, int32_t adRequestTimeMS);
    void TrackAdShow(const std::string& provider, const std::string& sdkVersion, const std::string& status,
                     const std::string& type, const std::string& adShowPoint);
    void TrackAdClosed(const std::string& provider, const std::string& sdkVersion, const std::string& status,
                       const std::string& type, bool adClicked, bool adLeftApplication,
                       const std::string& adShowPoint);
    void TrackUIInteraction(const std::string& uiName, const std::string& uiLocation,
                            const std::string& uiType);

    AnalyticsClient& Client() { return *m_Client; }
    const std::vector<nlohmann::ordered_json>& PendingRecords() const { return m_PendingRecords; }

protected:
    void DisposeSelf() override;

private:
    // Stops tracking when the consent of an initialised period stops being AGREED.
    void WatchConsent();

    ClientDetails m_ClientDetails;
    std::optional<std::string> m_Platform;
    std::string m_SDKVersion;
    std::string m_UserLocale;
    std::string m_UserCountryCode;
    std::unique_ptr<AnalyticsClient> m_Client;
    std::vector<nlohmann::ordered_json> m_PendingRecords;
    bool m_IsInitialized = false;

    std::shared_ptr<velmo::UpdateHandle> m_UpdateHandle;
    bool m_WasAgreed = false;
};

}  // namespace kvo::zeph
