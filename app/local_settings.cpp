/*
 * Stores the device settings as JSON and tracks changes against a second set of m_Old members.
 * Loading, saving, applying the mutes and restoring defaults all end in MatchOldSettings, after
 * which SettingsChanged is false until a field is edited. A new setting has to be added to
 * describe, SettingsChanged, SetLocalSettingsDefaults and MatchOldSettings alike, or it will not
 * be saved, noticed or reset with the others.
 */
#include "app/local_settings.hpp"

#include <string_view>

#include "framework/audio/audio_manager.hpp"
#include "platform/core/log.hpp"

namespace kvo::zeph {

namespace {
// The game's audio groups.
constexpr int32_t SFX_GROUP = 1;
constexpr int32_t MUSIC_GROUP = 2;
constexpr int32_t BOSS_GROUP = 3;
constexpr int32_t UI_GROUP = 4;
}  // namespace

// The first five settings also carry an alias with the "m_" prefix; the cross-promotion fields
// have only their plain key.
void LocalSettings::describe(platform::codec::json::Schema<LocalSettings>& s) {
    s.field("IsMusicMuted", &LocalSettings::IsMusicMuted).alias("m_IsMusicMuted");
    s.field("IsSFXMuted", &LocalSettings::IsSFXMuted).alias("m_IsSFXMuted");
    s.field("IsHighQuality", &LocalSettings::IsHighQuality).alias("m_IsHighQuality");
    s.field("HasTutorialBeenShown", &LocalSettings::HasTutorialBeenShown).alias("m_HasTutorialBeenShown");
    s.field("IsHandOpen", &LocalSettings::IsHandOpen).alias("m_IsHandOpen");
    s.field("FirstTimeCheckingCrossPromo", &LocalSettings::FirstTimeCheckingCrossPromo);
    s.field("HasKRELLCrossPromoBeenShown", &LocalSettings::HasKRELLCrossPromoBeenShown);
    s.field("KRELLCrossPromoLastShowTime", &LocalSettings::KRELLCrossPromoLastShowTime);
    s.field("HasMerchCrossPromoBeenShown", &LocalSettings::HasMerchCrossPromoBeenShown);
    s.field("MerchCrossPromoLastShowTime", &LocalSettings::MerchCrossPromoLastShowTime);
}

// A newly constructed object reports a change until a first snapshot is taken: IsHighQuality
// starts as true while its old value starts as false.
bool LocalSettings::SettingsChanged() const {
    return IsMusicMuted != m_OldMusicSetting || IsSFXMuted != m_OldSFXSetting ||
           IsHighQuality != m_OldIsHighQuality || HasTutorialBeenShown != m_OldHasTutorialBeenShown ||
           IsHandOpen != m_OldIsHandOpen || FirstTimeCheckingCrossPromo != m_OldFirstTimeCheckingCrossPromo ||
           HasKRELLCrossPromoBeenShown != m_OldHasKRELLCrossPromoBeenShown ||
           KRELLCrossPromoLastShowTime != m_OldKRELLCrossPromoLastShowTime ||
           HasMerchCrossPromoBeenShown != m_OldHasMerchCrossPromoBeenShown ||
           MerchCrossPromoLastShowTime != m_OldMerchCrossPromoLastShowTime;
}

// Ends with a snapshot, so restored defaults do not count as a change.
void LocalSettings::SetLocalSettingsDefaults() {
    IsMusicMuted = false;
    IsSFXMuted = false;
    IsHighQuality = true;
    HasTutorialBeenShown = false;
    IsHandOpen = true;
    FirstTimeCheckingCrossPromo = true;
    HasKRELLCrossPromoBeenShown = false;
    KRELLCrossPromoLastShowTime = 0;
    HasMerchCrossPromoBeenShown = false;
    MerchCrossPromoLastShowTime = 0;
    MatchOldSettings();
}

void LocalSettings::MatchOldSettings() {
    m_OldMusicSetting = IsMusicMuted;
    m_OldSFXSetting = IsSFXMuted;
    m_OldIsHighQuality = IsHighQuality;
    m_OldHasTutorialBeenShown = HasTutorialBeenShown;
    m_OldIsHandOpen = IsHandOpen;
    m_OldFirstTimeCheckingCrossPromo = FirstTimeCheckingCrossPromo;
    m_OldHasKRELLCrossPromoBeenShown = HasKRELLCrossPromoBeenShown;
    m_OldKRELLCrossPromoLastShowTime = KRELLCrossPromoLastShowTime;
    m_OldHasMerchCrossPromoBeenShown = HasMerchCrossPromoBeenShown;
    m_OldMerchCrossPromoLastShowTime = MerchCrossPromoLastShowTime;
}

// The snapshot covers all ten fields, not just the mutes, and is taken even without an audio
// manager. Check SettingsChanged before calling this if another edit still has to be noticed.
void LocalSettings::SetAudioManagerMuteSettings() {
    if (velmo::audio::AudioManager* audio = velmo::audio::AudioManager::Instance()) {
        audio->GetGroup(MUSIC_GROUP).AudioTransform().SetLocalIsMuted(IsMusicMuted);
        for (int32_t group : {SFX_GROUP, BOSS_GROUP, UI_GROUP})
            audio->GetGroup(group).AudioTransform().SetLocalIsMuted(IsSFXMuted);
    }
    MatchOldSettings();
}

// Encoding takes the snapshot through beforeEncode, so SettingsChanged is already false when the
// bytes are returned, before the caller has stored them. The bytes are the JSON text itself.
std::vector<uint8_t> LocalSettings::GetEncryptedLocalPayload() {
    const std::string text = platform::codec::json::encode(*this);
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::shared_ptr<LocalSettings> LocalSettings::DecryptFromLocalPayload(const std::vector<uint8_t>& bytes) {
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Skips a UTF-8 byte order mark, which would otherwise be taken for the first character of the
    // record.
    if (text.starts_with("\xef\xbb\xbf")) text.remove_prefix(3);
    // Only an object is a settings record; null or another value is a damaged file.
    size_t first = text.find_first_not_of(" \t\r\n");
    // Empty or blank input gives npos and must be caught before text[first] is read. The text
    // "null" stops here too, at its 'n'.
    if (first == std::string_view::npos || text[first] != '{') {
        platform::log::warning("[LOCAL SETTINGS] The settings file is not a settings record");
        return nullptr;
    }
    // The opening brace proves only how the text starts; a record cut off after {"IsMusicMuted":
    // fails here.
    auto decoded = platform::codec::json::decode<LocalSettings>(text);
    if (!decoded) {
        platform::log::warning("[LOCAL SETTINGS] The settings file does not decode: " +
                               decoded.error().message);
        return nullptr;
    }
    // The snapshot taken after decoding moves along with the values, so a loaded record starts out
    // unchanged.
    return std::make_shared<LocalSettings>(std::move(decoded).value());
}

}  // namespace kvo::zeph
