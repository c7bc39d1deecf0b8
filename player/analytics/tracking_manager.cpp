/*
 * Turns game, store and advertising happenings into JSON records and hands them to m_Client. The
 * Track methods build a GameEvent, and RecordEvent wraps it with id, time, player and version
 * data. Until Init has run, records wait in m_PendingRecords; Init then passes them on or drops
 * them, depending on consent. After that, consent is checked again on each update and with each
 * recorded event, and a withdrawal empties the queue. AppWillReset goes back to the waiting state
 * until Init is called again.
 */
#include "player/analytics/tracking_manager.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "app/app_data.hpp"
#include "framework/delayed/update_handle.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/io/paths.hpp"
#include "platform/io/prefs.hpp"
#include "platform/render/screen.hpp"
#include "platform/services/cloud_service.hpp"
#include "platform/services/consent_service.hpp"
#include "platform/services/device_service.hpp"
#include "platform/services/services_system.hpp"
#include "platform/services/store_types.hpp"
#include "player/analytics/analytics_client.hpp"
#include "player/analytics/detail/device_facts.hpp"
#include "player/analytics/game_event.hpp"
#include "player/analytics/reward_data.hpp"
#include "player/cloud/engine_services_api.hpp"
#include "player/data/gdpr_consent_state.hpp"
#include "player/data/user_data.hpp"
#include "player/online_settings.hpp"
#include "player/player_host.hpp"
#include "run/constants/character_constants.hpp"
#include "run/constants/enum_member_name.hpp"
#include "ui/store/store_data.hpp"
#include "util/country_code_util.hpp"

namespace kvo::zeph {

namespace {

constexpr const char* LOG_PREFIX = "[ANALYTICS] ";

// Empty text counts as blank, because all_of is true for an empty range. The lambda takes unsigned
// char since isspace is undefined for negative char values, which bytes outside ASCII can have.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

// Values that go into the records, such as locale and country, are read once here and do not
// follow later changes. The locale is sent with underscores: "en-US" becomes "en_US".
TrackingManager::TrackingManager(ClientDetails clientDetails) : m_ClientDetails(std::move(clientDetails)) {
    const auto& device = platform::services::device().info();
    m_SDKVersion = device.engineVersion;
    m_UserLocale = device.culture;
    std::replace(m_UserLocale.begin(), m_UserLocale.end(), '-', '_');
    m_UserCountryCode = CountryCodeUtil::GetCountryCode();
    const OnlineSettings& settings = OnlineSettings::Current();
    m_Client = std::make_unique<AnalyticsClient>(settings.AnalyticsUrl, settings.AnalyticsKey);
    // Uploads wait until Init has seen the player's consent.
    m_Client->SetUploadGate([this] { return m_IsInitialized && HasConsent(); });
    // The update callback notices a withdrawal of consent even while no events are being recorded.
    // It captures this, so the handle has to be disposed of before the manager goes away.
    m_UpdateHandle = velmo::UpdateHandle::Create("Tracking Manager");
    m_UpdateHandle->OnUpdate.add([this] { WatchConsent(); }, this);
}

// Dispose is called here rather than left to a base destructor, because by then virtual calls
// would no longer reach this class's DisposeSelf.
TrackingManager::~TrackingManager() {
    Dispose();
}

// The update handle goes first, so that WatchConsent is not called on a manager that is being
// taken down. Pending records are dropped, not sent.
void TrackingManager::DisposeSelf() {
    velmo::VAbstractDisposable::DisposeSelf();
    if (m_UpdateHandle) m_UpdateHandle->Dispose();
    m_UpdateHandle.reset();
    m_PendingRecords.clear();
    if (m_Client) m_Client->Dispose();
}

// Consent must be positively known: a missing host, user data not yet initialized or null, and
// states other than AGREED all count as no consent. The upload gate, Init, WatchConsent and
// RecordEvent share this one test.
bool TrackingManager::HasConsent() {
    PlayerHost* application = PlayerHost::Current();
    if (!application || !application->UserDataIsInitialized()) return false;
    auto userData = application->UserData();
    return userData && userData->GDPRConsentStatus() == GDPRConsentState::AGREED;
}

// Decides what becomes of the records gathered so far. A second call does nothing unless
// AppWillReset came in between, so the user data should be ready before the call; if it is not,
// HasConsent is false and the waiting records are lost.
void TrackingManager::Init() {
    if (m_IsInitialized) return;
    // Set before the Flush below, because the upload gate stays closed while this is false.
    m_IsInitialized = true;
    m_WasAgreed = HasConsent();
    if (m_WasAgreed) {
        // Records are passed on in the order they were made, with the ids and times they got then.
        for (auto& record : m_PendingRecords) m_Client->Record(std::move(record));
        m_PendingRecords.clear();
        m_Client->Flush();
    } else {
        StopTrackingUser();
    }
    m_PendingRecords.clear();
}

// Acts on the change from agreed to not agreed, not on the state itself, so a withdrawal is logged
// and handled once and not on each update. When consent is given later, RecordEvent lets new
// events through again; the dropped ones do not come back.
void TrackingManager::WatchConsent() {
    if (!m_IsInitialized) return;
    const bool agreed = HasConsent();
    if (m_WasAgreed && !agreed) {
        EditorLog("Data-use consent withdrawn; tracking stopped and the queue dropped");
        StopTrackingUser();
    }
    m_WasAgreed = agreed;
}

// Denies both consent settings and empties both places where records can wait: the list kept until
// Init and the client's own queue. It leaves m_IsInitialized and m_WasAgreed alone; the callers
// keep those up to date.
void TrackingManager::StopTrackingUser() {
    platform::services::consent().set(platform::services::ConsentIntent::Denied,
                                      platform::services::ConsentIntent::Denied);
    m_PendingRecords.clear();
    m_Client->Clear();
}

// Clearing the flag closes the upload gate and sends new events to m_PendingRecords, until the
// next Init reads the consent afresh.
void TrackingManager::AppWillReset() {
    m_IsInitialized = false;
    m_Client->StartNewSession();
}

// The way from a GameEvent to the client. Before Init the record is stored whatever the consent,
// and forceUpload has no effect, since Init flushes after passing the stored records on. After
// Init an event without consent is dropped silently.
void TrackingManager::RecordEvent(const GameEvent& gameEvent, bool forceUpload) {
    // Built before the consent and Init checks, so that a record which waits carries the time and
    // player id of the event, not those of Init.
    nlohmann::ordered_json record = BuildRecord(gameEvent);
    if (!m_IsInitialized) {
        m_PendingRecords.push_back(std::move(record));
        return;
    }
    // Consent may have been withdrawn since the last update. Checking here empties the queue at
    // once, before this event is refused.
    WatchConsent();
    if (!HasConsent()) return;
    m_Client->Record(std::move(record));
    if (forceUpload) m_Client->Flush();
}

// Gives just a named event with no parameters; the fields common to all records are added in
// BuildRecord.
GameEvent TrackingManager::BuildBaseGameEvent(const std::string& name) const {
    return GameEvent(name);
}

nlohmann::ordered_json TrackingManager::CreateParams() const {
    return nlohmann::ordered_json::object();
}

// Wraps the event in the envelope common to all records. The event's own parameters stay apart
// under "params", so a parameter called "name" or "id" cannot overwrite an envelope field.
nlohmann::ordered_json TrackingManager::BuildRecord(const GameEvent& gameEvent) const {
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    record["id"] = platform::newGuid();
    record["name"] = gameEvent.name;
    // Both tick counts are UTC, so "ts" is the number of whole milliseconds since the Unix epoch;
    // the integer division drops the rest.
    const int64_t nowTicks = platform::clock().utcNow().ticks() - platform::base::DateTime::UnixEpochTicks;
    record["ts"] = nowTicks / platform::base::TimeSpan::TicksPerMillisecond;
    // An unknown player or platform is written as null instead of being left out, so these keys
    // are present in every record.
    if (auto playerId = GetPlayerId())
        record["playerId"] = *playerId;
    else
        record["playerId"] = nullptr;
    if (m_Platform)
        record["platform"] = *m_Platform;
    else
        record["platform"] = nullptr;
    record["clientVersion"] = m_ClientDetails.ClientVersion;
    record["dataVersion"] = m_ClientDetails.GameDataVersion;
    record["sdkVersion"] = m_SDKVersion;
    record["userLocale"] = m_UserLocale;
    record["params"] = gameEvent.Params;
    return record;
}

// An empty user id becomes nullopt, so that the record carries null and not an empty string.
std::optional<std::string> TrackingManager::GetPlayerId() {
    std::string id = EngineServicesAPI::GetUserId();
    if (id.empty()) return std::nullopt;
    return id;
}

// Missing or blank text becomes the four-letter string "NULL", not a JSON null. Other text is
// returned unchanged, with any spaces around it.
std::string TrackingManager::SanitizeInput(const std::optional<std::string>& input) {
    if (!input || IsBlank(*input)) return "NULL";
    return *input;
}

// Gives value as a whole percentage of max: 50 of 200 gives 25. The result is not clamped, so 3 of
// 2 gives 150. In the default rounding mode halves go to the even number: 1 of 8 is 12.5 and gives
// 12.
int32_t TrackingManager::GetPercentageParam(float value, float max) {
    const float percentage = value / max * 100.0f;
    // A max of zero makes the division infinite or NaN, which gives 0. The bound is the largest
    // float below 2^31; the test keeps the cast to int32_t in range, as an out-of-range cast is
    // undefined.
    if (!std::isfinite(percentage) || std::fabs(percentage) >= 2147483520.0f) return 0;
    return int32_t(std::nearbyint(percentage));
}

// Reports the bytes available to this process on the volume holding the data root. The error_code
// overload does not throw on a file system error; a failed query gives 0, which looks the same as
// a full disk.
int64_t TrackingManager::GetTotalFreeSpace() {
    std::error_code error;
    auto space = std::filesystem::space(platform::io::paths().dataRoot(), error);
    return error ? 0 : int64_t(space.available);
}

void TrackingManager::EditorLog(const std::string& message) {
    platform::log::info(LOG_PREFIX + message);
}

// The token is passed as nullopt, so "pushNotificationToken" is sent as the text "NULL".
void TrackingManager::TrackGameStart() {
    GameEvent gameEvent = BuildBaseGameEvent("gameStarted");
    gameEvent.AddParam("serverVersion", m_ClientDetails.ServerVersion)
        .AddParam("pushNotificationToken", SanitizeInput(std::nullopt));
    RecordEvent(gameEvent, false);
}

// Save comes after RecordEvent, so that the closing event has already been handed over when the
// client saves.
void TrackingManager::TrackGameEnd() {
    RecordEvent(BuildBaseGameEvent("gameEnded"), true);
    m_Client->Save();
}

// Sends the event once per stored preferences. The flag is saved before the event is recorded, so
// a stop in between loses the event instead of sending it twice; the flag also stays set when
// RecordEvent drops the event for lack of consent.
void TrackingManager::TrackNewPlayer() {
    auto& prefs = platform::io::prefs();
    if (prefs.getInt(PREFS_NEW_PLAYER_TRACKED, 0) == 1) return;
    prefs.setInt(PREFS_NEW_PLAYER_TRACKED, 1);
    prefs.save();
    RecordEvent(BuildBaseGameEvent("newPlayer"), false);
}

void TrackingManager::TrackClientDevice() {
    const auto& device = platform::services::device().info();
    std::string deviceType = device.deviceType;
    // toupper needs an unsigned char for the same reason as isspace in IsBlank.
    std::transform(deviceType.begin(), deviceType.end(), deviceType.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    // Takes the part before the first hyphen: "en-US" gives "en". Without a hyphen find returns
    // npos, and min turns that into the full length, so "en" stays "en".
    const std::string language =
        device.culture.substr(0, std::min(device.culture.find('-'), device.culture.size()));

    GameEvent gameEvent = BuildBaseGameEvent("clientDevice");
    // The integer casts choose one AddParam overload; other integer types could be ambiguous
    // between bool, int32_t, int64_t and the floating types. The time zone offset is sent in clock
    // ticks, not in minutes or hours.
    gameEvent.AddParam("deviceType", deviceType)
        .AddParam("operatingSystem", "ANDROID")
        .AddParam("operatingSystemVersion", device.operatingSystem)
        .AddParam("timezoneOffset", int64_t(platform::clock().localOffset().ticks()))
        .AddParam("userLanguage", language)
        .AddParam("audioChannels", detail::DeviceFacts::AUDIO_SPEAKER_MODE)
        .AddParam("cpuAmount", int32_t(device.processorCount))
        .AddParam("cpuClockSpeed", detail::DeviceFacts::PROCESSOR_FREQUENCY_MHZ)
        .AddParam("cpuModel", device.processorType)
        .AddParam("graphicsLibrary", detail::DeviceFacts::GRAPHICS_DEVICE_TYPE)
        .AddParam("graphicsLibraryVersion", detail::DeviceFacts::GRAPHICS_DEVICE_VERSION)
        .AddParam("graphicsMemory", int32_t(device.graphicsMemoryMb))
        .AddParam("graphicsModel", device.graphicsDeviceName)
        .AddParam("monitorsAmount", detail::DeviceFacts::DISPLAY_COUNT)
        .AddParam("ram", int32_t(device.systemMemoryMb))
        .AddParam("screenDPI", platform::render::Screen::dpi())
        .AddParam("screenHeight", int32_t(platform::render::Screen::height()))
        .AddParam("screenWidth", int32_t(platform::render::Screen::width()))
        .AddParam("shaderModel", detail::DeviceFacts::GRAPHICS_SHADER_LEVEL);
    RecordEvent(gameEvent, false);
}

void TrackingManager::TrackRunStart(const std::string& episode) {
    GameEvent gameEvent = BuildBaseGameEvent("runStart");
    gameEvent.AddParam("episodestr", episode);
    RecordEvent(gameEvent, false);
}

// A null reward is allowed: "reward" is then sent as null while "rewardName" is still "RUN_END".
void TrackingManager::TrackRunEnd(const std::string& episode, int32_t bossKills, int32_t weaponDamage,
                                  int32_t damageDealt, const std::shared_ptr<RewardData>& reward,
                                  int32_t distance, int32_t playerDamage) {
    GameEvent gameEvent = BuildBaseGameEvent("runEnd");
    gameEvent.AddParam("episodestr", episode)
        .AddParam("bossKills", bossKills)
        .AddParam("weaponDamage", weaponDamage)
        .AddParam("damageDealt", damageDealt)
        .AddParam("rewardName", "RUN_END")
        .AddParam("reward", reward)
        .AddParam("distance", distance)
        .AddParam("playerDamage", playerDamage);
    RecordEvent(gameEvent, false);
}

// As in TrackRunEnd, a null reward keeps its key and is sent as null.
void TrackingManager::TrackLevelUp(const std::string& levelUpName, const std::shared_ptr<RewardData>& reward,
                                   const std::string& toon) {
    GameEvent gameEvent = BuildBaseGameEvent("levelUp");
    gameEvent.AddParam("levelUpName", levelUpName)
        .AddParam("rewardName", "LEVEL_UP")
        .AddParam("reward", reward)
        .AddParam("toon", toon);
    RecordEvent(gameEvent, false);
}

void TrackingManager::TrackOptions(const std::string& action, const std::string& option) {
    GameEvent gameEvent = BuildBaseGameEvent("options");
    gameEvent.AddParam("action", action).AddParam("option", option);
    RecordEvent(gameEvent, false);
}

// The enums are sent as text, not as numbers, so renaming a member can change the payload. The
// local reward may go out of scope after this, because AddParam stores a JSON copy.
void TrackingManager::TrackRewardDaily(int32_t currentDay, CurrencyName currency, CurrencyType currencyType,
                                       int64_t amount) {
    RewardData reward;
    reward.AddVirtualCurrency(EnumMemberName(currency), EnumMemberName(currencyType), amount);
    GameEvent gameEvent = BuildBaseGameEvent("dailyReward");
    gameEvent.AddParam("rewardDay", currentDay).AddParam("rewardName", "DAILY").AddParam("reward", reward);
    RecordEvent(gameEvent, false);
}

// Differs from the daily reward in that it sends no "rewardName" or day.
void TrackingManager::TrackRewardRewardNewPlayer(CurrencyName currency, CurrencyType currencyType,
                                                 int64_t amount) {
    RewardData reward;
    reward.AddVirtualCurrency(EnumMemberName(currency), EnumMemberName(currencyType), amount);
    GameEvent gameEvent = BuildBaseGameEvent("newPlayerReward");
    gameEvent.AddParam("reward", reward);
    RecordEvent(gameEvent, false);
}

// Describes a trade with two sides, money and one item. With isSpend true and amount 500,
// productsSpent holds the 500 and productsReceived the item; with isSpend false they change
// places. The amount is passed on with its sign unchanged, so the direction must come from
// isSpend.
void TrackingManager::TrackTransactionEconomy(const std::string& earnOrSpendType, CurrencyName currency,
                                              CurrencyType currencyType, int64_t amount, bool isSpend,
                                              const std::string& itemID) {
    RewardData money;
    money.AddVirtualCurrency(EnumMemberName(currency), EnumMemberName(currencyType), amount);
    RewardData item;
    // The same text serves as item name and type. It must not be empty, or AddItem throws and no
    // event is recorded.
    item.AddItem(earnOrSpendType, earnOrSpendType, 1);

    GameEvent gameEvent = BuildBaseGameEvent("transactionEconomy");
    gameEvent.AddParam("paymentCountry", m_UserCountryCode)
        .AddParam("productsReceived", isSpend ? item : money)
        .AddParam("productsSpent", isSpend ? money : item)
        .AddParam("transactionName", EnumMemberName(currency))
        .AddParam("transactionType", "PURCHASE");
    // A blank id leaves the key out altogether, unlike parameters that are sent as null.
    if (!IsBlank(itemID)) gameEvent.AddParam("productID", itemID);
    RecordEvent(gameEvent, false);
}

// Reports a store purchase: the real money paid on one side, and on the other what the matching
// store item awards. If there is no host, no store data or no matching item, the event is still
// sent, with productsReceived as {}.
void TrackingManager::TrackTransactionIAP(const platform::services::Product& product) {
    const std::string& transactionID = product.transactionId;
    RewardData spent;
    // SanitizeInput turns a blank currency code into "NULL". An empty code passed on directly
    // would make AddRealCurrency throw, and the purchase would go unreported.
    spent.AddRealCurrency(SanitizeInput(product.metadata.isoCurrencyCode),
                          product.metadata.localizedPrice.toDouble());

    RewardData received;
    std::shared_ptr<IAPStoreItemVO> storeItem;
    if (PlayerHost* application = PlayerHost::Current()) {
        auto appData = application->AppData();
        if (appData && appData->Store) storeItem = appData->Store->GetIAPStoreItemByID(product.definition.id);
    }
    if (storeItem) {
        // Amounts of zero or less are left out, so the list names just the currencies the purchase
        // really awards.
        const int64_t vuzezEdir = storeItem->AwardedVuzezEdir();
        if (vuzezEdir > 0)
            received.AddVirtualCurrency(EnumMemberName(CurrencyName::VUZEZ_EDIR),
                                        EnumMemberName(CurrencyType::GRIND), vuzezEdir);
        const int64_t ink = storeItem->AwardedInk();
        if (ink > 0)
            received.AddVirtualCurrency(EnumMemberName(CurrencyName::INK),
                                        EnumMemberName(CurrencyType::PREMIUM), ink);
        // Unlocks and tokens are listed for bundles alone; for other items the two currencies are
        // the whole list. Unlocks count as one item each, while tokens carry their number as the
        // amount.
        if (storeItem->IsBundle()) {
            for (CharacterType character : storeItem->CharacterUnlocks)
                received.AddItem(CharacterConstants::GetIDForType(character), "CHARACTER", 1);
            for (const auto& skin : storeItem->CharacterSkinUnlocks)
                received.AddItem(skin, "CHARACTER_SKIN", 1);
            for (const auto& cosmetic : storeItem->CosmeticUnlocks) received.AddItem(cosmetic, "COSMETIC", 1);
            if (storeItem->UnlocksAllAbilitySlots) received.AddItem("ALL_ABILITY_SLOTS", "PERK", 1);
            if (storeItem->UnlocksAllAbilities) received.AddItem("ALL_ABILITIES", "PERK", 1);
            if (storeItem->AccessoryTokenReward() > 0)
                received.AddItem("ACCESSORY_TOKEN", "CURRENCY", int32_t(storeItem->AccessoryTokenReward()));
        }
    }

    GameEvent gameEvent = BuildBaseGameEvent("transactionIAP");
    gameEvent.AddParam("paymentCountry", m_UserCountryCode)
        .AddParam("productsReceived", received)
        .AddParam("productsSpent", spent)
        .AddParam("transactionName", product.metadata.localizedTitle)
        .AddParam("transactionType", "PURCHASE");
    // The key sent here is the one the store uses, while the store item above was looked up by
    // definition.id; the two need not be equal.
    const std::string& storeProductId = product.definition.storeKey();
    if (!IsBlank(storeProductId)) gameEvent.AddParam("productID", storeProductId);
    // A missing transaction id is sent as null, whereas a blank product id is left out. Both
    // branches spell out the optional type so that the conditional has one type and picks the
    // optional overload.
    gameEvent.AddParam("transactionID", transactionID.empty() ? std::optional<std::string>()
                                                              : std::optional<std::string>(transactionID));
    gameEvent.AddParam("transactionServer", "GOOGLE");
    // Asks for an upload at once instead of leaving the purchase in the queue.
    RecordEvent(gameEvent, true);
}

// Also asks for an immediate upload; the notification name is fixed, whichever way the game was
// opened.
void TrackingManager::TrackNotificationOpened(bool notificationLaunch) {
    GameEvent gameEvent = BuildBaseGameEvent("notificationOpened");
    gameEvent.AddParam("notificationLaunch", notificationLaunch)
        .AddParam("notificationName", "NOTIFICATION_DAILY_REWARD");
    RecordEvent(gameEvent, true);
}

// The keys for provider, SDK version, status and type are the same in TrackAdShow and
// TrackAdClosed, so a renamed key has to change in all three. The error text is sent as given,
// even when empty; the request time is in milliseconds.
void TrackingManager::TrackAdRequest(const std::string& provider, const std::string& sdkVersion,
                                     const std::string& status, const std::string& type,
                                     const std::string& adProviderError, int32_t adRequestTimeMS) {
    GameEvent gameEvent = BuildBaseGameEvent("adRequest");
    gameEvent.AddParam("adProvider", provider)
        .AddParam("adSdkVersion", sdkVersion)
        .AddParam("adStatus", status)
        .AddParam("adType", type)
        .AddParam("adProviderError", adProviderError)
        .AddParam("adRequestTimeMs", adRequestTimeMS);
    RecordEvent(gameEvent, false);
}

void TrackingManager::TrackAdShow(const std::string& provider, const std::string& sdkVersion,
                                  const std::string& status, const std::string& type, const std::string&) {
    GameEvent gameEvent = BuildBaseGameEvent("adShow");
    gameEvent.AddParam("adProvider", provider)
        .AddParam("adSdkVersion", sdkVersion)
        .AddParam("adStatus", status)
        .AddParam("adType", type);
    RecordEvent(gameEvent, false);
}

// Adds two flags to the shared keys: whether the ad was clicked and whether it led out of the
// application.
void TrackingManager::TrackAdClosed(const std::string& provider, const std::string& sdkVersion,
                                    const std::string& status, const std::string& type, bool adClicked,
                                    bool adLeftApplication, const std::string&) {
    GameEvent gameEvent = BuildBaseGameEvent("adClosed");
    gameEvent.AddParam("adProvider", provider)
        .AddParam("adSdkVersion", sdkVersion)
        .AddParam("adStatus", status)
        .AddParam("adType", type)
        .AddParam("adClicked", adClicked)
        .AddParam("adLeftApplication", adLeftApplication);
    RecordEvent(gameEvent, false);
}

// Builds and records nothing, so a call has no effect on the queue, before or after Init.
void TrackingManager::TrackUIInteraction(const std::string&, const std::string&, const std::string&) {}

}  // namespace kvo::zeph
