#pragma once
// The device's own settings: audio mutes, graphics quality, tutorial and hand-button state and the
// cross-promotion bookkeeping. Keeps a snapshot of the last loaded, saved or applied values so
// that screens can tell whether anything changed.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/data/v_abstract_data_vo.hpp"

namespace kvo::zeph {

class LocalSettings : public velmo::VAbstractDataVO {
public:
    LocalSettings() = default;

    bool IsMusicMuted = false;
    bool IsSFXMuted = false;
    bool IsHighQuality = true;
    bool HasTutorialBeenShown = false;
    bool IsHandOpen = true;
    bool FirstTimeCheckingCrossPromo = true;
    bool HasKRELLCrossPromoBeenShown = false;
    int64_t KRELLCrossPromoLastShowTime = 0;
    bool HasMerchCrossPromoBeenShown = false;
    int64_t MerchCrossPromoLastShowTime = 0;

    // A persisted field differs from its snapshot.
    bool SettingsChanged() const;
    void SetLocalSettingsDefaults();
    void MatchOldSettings();
    // Music group by the music mute; SFX, Boss and UI groups by the sound-effect mute; then snapshot.
    void SetAudioManagerMuteSettings();

    // UTF-8 compact JSON; takes the snapshot.
    std::vector<uint8_t> GetEncryptedLocalPayload();
    // Null when the bytes are not a JSON object of settings (empty, truncated, wrong types).
    static std::shared_ptr<LocalSettings> DecryptFromLocalPayload(const std::vector<uint8_t>& bytes);

    void HandleBeforeJSONEncode() { MatchOldSettings(); }
    void HandleAfterJSONDecode() { MatchOldSettings(); }
    void beforeEncode() { HandleBeforeJSONEncode(); }
    void afterDecode() { HandleAfterJSONDecode(); }

    static void describe(platform::codec::json::Schema<LocalSettings>& s);

private:
    bool m_OldMusicSetting = false;
    bool m_OldSFXSetting = false;
    bool m_OldIsHighQuality = false;
    bool m_OldHasTutorialBeenShown = false;
    bool m_OldIsHandOpen = false;
    bool m_OldFirstTimeCheckingCrossPromo = false;
    bool m_OldHasKRELLCrossPromoBeenShown = false;
    int64_t m_OldKRELLCrossPromoLastShowTime = 0;
    bool m_OldHasMerchCrossPromoBeenShown = false;
    int64_t m_OldMerchCrossPromoLastShowTime = 0;
};

}  // namespace kvo::zeph
