/*
 * Serves as the base for tests that need the start-up flow to run, which its constructor switches
 * on. During content registration it defines the cues and then writes the player record, both on
 * top of what the base class registers. A derived class that wants no record clears
 * m_WritePlayerRecord in its constructor, before registration reads it. The audio log is the
 * shared state behind ClickPlays, so tests compare its count before and after an action.
 */
#pragma once
// The application with the interface click and the main-menu music as cues in its start-up library
// and, on disk before the start, a player record that has answered both consent questions and has
// seen the one-time letter, so that the preloader runs through without waiting for the player.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/assets/built_in_libraries.hpp"
#include "framework/assets/library_vo.hpp"
#include "framework/audio/cue_definition.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_control.hpp"
#include "platform/core/resources.hpp"
#include "player/data/gdpr_consent_state.hpp"
#include "player/data/user_data.hpp"
#include "player/persistence/file_path_constants.hpp"
#include "tests/game/app/zeph_app_test.hpp"

namespace kvo::zeph::test {

class PreloaderAppTest : public ZephAppTest {
protected:
    // Has to match the name RegisterCues builds for the click: "UIButtonClick.asset" cut at the
    // dot gives "UIButtonClick", and "/clip" is appended.
    static constexpr const char* CLICK_CLIP = "UIButtonClick/clip";

    PreloaderAppTest() { runStartupFlow = true; }

    void registerContent() override {
        ZephAppTest::registerContent();
        RegisterCues();
        if (m_WritePlayerRecord) WritePlayerRecord();
    }

    // The number of plays of the interface click so far.
    static int ClickPlays() {
        // Each matching log entry adds 1, whether it was a Play or a PlayOnce. The whole log is
        // scanned on each call, so the result is a running total and callers subtract an earlier
        // count.
        int plays = 0;
        for (const platform::audio::AudioLogEntry& entry : platform::audio::AudioControl::log())
            plays += (entry.kind == platform::audio::AudioLogKind::Play ||
                      entry.kind == platform::audio::AudioLogKind::PlayOnce) &&
                     entry.clip == CLICK_CLIP;
        return plays;
    }

    bool m_WritePlayerRecord = true;

private:
    void RegisterCues() {
        const std::vector<std::string> keys = {"UIButtonClick.asset", "MusicMainMenu.asset"};
        platform::Resources& resources = engine().resources();
        velmo::LibraryVO library;
        // Merged into the library the application holds in memory from its start, in either mode.
        library.Key = "LibraryProcessedTemplates";
        // Both packages list the same two assets. The lookup ID joins the library key and the
        // package key, as in "LibraryProcessedTemplates_Package1X".
        for (const char* packageKey : {"Package1X", "Package2X"}) {
            auto package = std::make_shared<velmo::PackageVO>();
            package->Key = packageKey;
            package->PackageLookupID = std::string("LibraryProcessedTemplates_") + packageKey;
            package->Type = velmo::AssetPackageTypeEnum::INTERNAL;
            for (const std::string& key : keys) {
                auto asset = std::make_shared<velmo::AssetVO>();
                asset->Key = key;
                asset->RelativePath = key;
                package->Assets.set(key, asset);
            }
            library.Packages.set(package->Key, package);
        }
        for (const std::string& key : keys) {
            // The key is captured by copy, so the factory stays valid even if it runs after the
            // local key list is gone.
            resources.defineAsset<velmo::audio::CueDefinition>(key, [key] {
                auto cue = std::make_shared<velmo::audio::CueDefinition>();
                cue->setName(key);
                const std::string clip = key.substr(0, key.find('.')) + "/clip";
                // The clip must be defined before the load in the next statement asks for it by
                // the same name, for example "MusicMainMenu/clip".
                platform::audio::defineClip(clip, 0.1f, clip);
                cue->Tracks.push_back({platform::resources().load<platform::audio::AudioClip>(clip),
                                       velmo::audio::CueDefinition::Track::DEFAULT_VOLUME,
                                       velmo::audio::CueDefinition::Track::DEFAULT_WEIGHT});
                // Called by hand, and only after the track is added, so that it sees the complete
                // cue.
                cue->onEnable();
                return cue;
            });
        }
        velmo::registerBuiltInLibrary(resources, "InitialAssetLibraries/ANDROID/LibraryPreloaderTest",
                                      library);
    }

    static void WritePlayerRecord() {
        UserData record;
        record.SetGDPRPrivacyConsentStatus(GDPRConsentState::AGREED);
        record.SetGDPRConsentStatus(GDPRConsentState::AGREED);
        record.SetHasSeenOskelFennPrompt(true);
        // The bytes come from UserData's own payload method and the path from FilePathConstants,
        // so format and location follow the game's code and are not repeated here.
        const std::vector<uint8_t> bytes = record.GetEncryptedLocalPayload();
        const std::filesystem::path path =
            FilePathConstants::GetFilePathForLocalUserData(EnvironmentType::PROD);
        std::filesystem::create_directories(path.parent_path());
        // Binary mode keeps the encrypted bytes free of newline translation. The stream is flushed
        // and closed when it goes out of scope, so the file is complete when this method returns.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
};

}  // namespace kvo::zeph::test
