/*
 * Checks the local settings record: its starting values, its conversion to and from a JSON
 * payload, the payloads it refuses and the way its mute flags reach the audio groups. The record
 * compares its current values with a snapshot to tell whether it has changed. Encoding, decoding,
 * restoring the defaults and applying the mutes all leave it unchanged by that measure, so a
 * caller who needs to know about a change has to ask before making those calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/local_settings.hpp"
#include "framework/audio/audio_manager.hpp"
#include "tests/game/app/zeph_app_test.hpp"

namespace kvo::zeph::test {
namespace {

// Copies byte for byte, zeros included, which the case of three zero bytes below relies on.
std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}
std::string Text(const std::vector<uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

class LocalSettingsTest : public ZephAppTest {};

TEST_F(LocalSettingsTest, ConstructorValuesAndChangeDetection) {
    LocalSettings settings;
    EXPECT_TRUE(settings.IsHighQuality);
    EXPECT_TRUE(settings.IsHandOpen);
    EXPECT_TRUE(settings.FirstTimeCheckingCrossPromo);
    EXPECT_FALSE(settings.IsMusicMuted);
    // The snapshot starts all false.
    EXPECT_TRUE(settings.SettingsChanged());
    settings.MatchOldSettings();
    EXPECT_FALSE(settings.SettingsChanged());

    settings.IsMusicMuted = true;
    EXPECT_TRUE(settings.SettingsChanged());
    settings.IsMusicMuted = false;
    // Setting a value back counts as no change: the values are compared, and no flag records that
    // one was written.
    EXPECT_FALSE(settings.SettingsChanged());

    settings.FirstTimeCheckingCrossPromo = false;
    EXPECT_TRUE(settings.SettingsChanged());
    (void)settings.GetEncryptedLocalPayload();
    // Encoding brings the snapshot up to date, even when the payload is thrown away as here.
    EXPECT_FALSE(settings.SettingsChanged());

    settings.MerchCrossPromoLastShowTime = 1700000000;
    EXPECT_TRUE(settings.SettingsChanged());
    settings.SetLocalSettingsDefaults();
    EXPECT_EQ(settings.MerchCrossPromoLastShowTime, 0);
    EXPECT_TRUE(settings.FirstTimeCheckingCrossPromo);
    // Restoring the defaults updates the snapshot as well, so the restored values do not count as
    // a change.
    EXPECT_FALSE(settings.SettingsChanged());
}

TEST_F(LocalSettingsTest, RoundTripsEveryFieldAndReadsTheOldKeys) {
    LocalSettings settings;
    settings.IsSFXMuted = true;
    settings.IsHighQuality = false;
    settings.HasKRELLCrossPromoBeenShown = true;
    settings.KRELLCrossPromoLastShowTime = 1735689600;
    // A negative time has to survive the round trip too.
    settings.MerchCrossPromoLastShowTime = -5;
    auto decoded = LocalSettings::DecryptFromLocalPayload(settings.GetEncryptedLocalPayload());
    ASSERT_NE(decoded, nullptr);
    // Comparing the two encoded texts covers every written field at once, without a list of them
    // here.
    EXPECT_EQ(Text(decoded->GetEncryptedLocalPayload()), Text(settings.GetEncryptedLocalPayload()));
    EXPECT_FALSE(decoded->SettingsChanged());

    // Older keys carry an m_ prefix and are read into the same fields; a key that is not known is
    // skipped rather than refused.
    auto old = LocalSettings::DecryptFromLocalPayload(
        Bytes(R"({"m_IsMusicMuted":true,"m_IsSFXMuted":true,"m_IsHighQuality":false,)"
              R"("m_HasTutorialBeenShown":true,"m_IsHandOpen":false,"Unknown":3})"));
    ASSERT_NE(old, nullptr);
    EXPECT_TRUE(old->IsMusicMuted);
    EXPECT_TRUE(old->IsSFXMuted);
    EXPECT_FALSE(old->IsHighQuality);
    EXPECT_TRUE(old->HasTutorialBeenShown);
    EXPECT_FALSE(old->IsHandOpen);
    // Keys absent from the file keep the constructor values.
    EXPECT_TRUE(old->FirstTimeCheckingCrossPromo);
    // Asked before the record is encoded, since encoding would update the snapshot by itself.
    EXPECT_FALSE(old->SettingsChanged());
    const std::string written = Text(old->GetEncryptedLocalPayload());
    EXPECT_NE(written.find("\"IsSFXMuted\":true"), std::string::npos);
    // The old key names are only read. Writing the record again moves it to the new ones.
    EXPECT_EQ(written.find("m_"), std::string::npos);
}

TEST_F(LocalSettingsTest, UndecodablePayloadsGiveNoRecord) {
    const std::string good = R"({"IsMusicMuted":true,"IsSFXMuted":false})";
    // A payload is refused as a whole: when the top level is not an object, when the text is cut
    // off or followed by more, and when one field has the wrong type. 1e40 is a number, but too
    // large for a 64-bit integer.
    const std::vector<std::string> cases = {
        "",
        " ",
        "null",
        "[]",
        "true",
        "\"text\"",
        good.substr(0, good.size() - 1),
        good + ",",
        R"({"IsMusicMuted":1})",
        R"({"IsSFXMuted":"false"})",
        R"({"KRELLCrossPromoLastShowTime":"0"})",
        R"({"MerchCrossPromoLastShowTime":1e40})",
        R"({"IsHandOpen":null})",
        std::string("\0\0\0", 3),
    };
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(LocalSettings::DecryptFromLocalPayload(Bytes(cases[i])), nullptr)
            << "case " << i << ": " << cases[i];
    EXPECT_NE(LocalSettings::DecryptFromLocalPayload(Bytes(good)), nullptr);
    // An object without keys is a valid record, unlike an empty text.
    EXPECT_NE(LocalSettings::DecryptFromLocalPayload(Bytes("{}")), nullptr);
    // A byte-order mark written by another tool is tolerated.
    EXPECT_NE(LocalSettings::DecryptFromLocalPayload(Bytes("\xef\xbb\xbf" + good)), nullptr);
}

TEST_F(LocalSettingsTest, SoundEffectMuteCoversSfxBossAndUiButNeverMusic) {
    auto& audio = *velmo::audio::AudioManager::Instance();
    auto muted = [&](int group) { return audio.GetGroup(group).AudioTransform().LocalIsMuted(); };
    LocalSettings settings;
    settings.IsSFXMuted = true;
    settings.SetAudioManagerMuteSettings();
    // Group 2 follows the music flag; groups 1, 3 and 4 follow the sound effect flag.
    EXPECT_FALSE(muted(2));
    EXPECT_TRUE(muted(1));
    EXPECT_TRUE(muted(3));
    EXPECT_TRUE(muted(4));
    EXPECT_FALSE(settings.SettingsChanged());

    // Both flags are turned round on the same audio manager, so this also shows that applying the
    // settings unmutes groups that were muted before.
    settings.IsSFXMuted = false;
    settings.IsMusicMuted = true;
    settings.SetAudioManagerMuteSettings();
    EXPECT_TRUE(muted(2));
    for (int group : {1, 3, 4}) EXPECT_FALSE(muted(group)) << group;
}

TEST_F(LocalSettingsTest, TheApplicationStartsWithAConstructorRecord) {
    ASSERT_NE(app().LocalSettings(), nullptr);
    EXPECT_TRUE(app().LocalSettings()->IsHighQuality);
}

}  // namespace
}  // namespace kvo::zeph::test
