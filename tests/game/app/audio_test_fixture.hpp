/*
 * Supplies generated sounds to the application under test, so that audio tests need no real files.
 * The cues are defined as assets and merged into the start-up library during content registration,
 * and SetUp then confirms that the started application knows them.
 */
#pragma once
// The application with music cues and a short sound merged into its start-up library:
// "MusicA.asset" and "MusicB.asset" (30 s), "MusicShort.asset" (1 s), "MusicFading.asset" (30 s,
// with a 0.5 s fade-out of its own) and "Click.asset" (0.1 s).
#include <memory>
#include <string>

#include "framework/assets/asset_manager.hpp"
#include "framework/assets/built_in_libraries.hpp"
#include "framework/audio/cue_definition.hpp"
#include "framework/audio/engine_audio_source_adapter.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/core/resources.hpp"
#include "tests/game/app/merged_library.hpp"
#include "tests/game/app/zeph_app_test.hpp"

namespace kvo::zeph::test {

constexpr int32_t POOLED_GROUP = -1;
inline constexpr const char* kCueKeys[] = {"MusicA.asset", "MusicB.asset", "MusicShort.asset",
                                           "MusicFading.asset", "Click.asset"};

class AudioAppTest : public ZephAppTest {
protected:
    // The test object is constructed before SetUp runs, so the setting is in place when the
    // application starts.
    AudioAppTest() { config().device.dpi = 700.0f; }

    void registerContent() override {
        ZephAppTest::registerContent();
        platform::Resources& resources = engine().resources();
        for (const char* key : kCueKeys) {
            const std::string name = key;
            const float length = name == "Click.asset" ? 0.1f : name == "MusicShort.asset" ? 1.0f : 30.0f;
            const float fadeOut = name == "MusicFading.asset" ? 0.5f : 0.0f;
            // The builder can run after this method has returned, so it captures by value. Copying
            // the bare key pointer is enough, because the key literals live as long as the
            // program.
            resources.defineAsset<velmo::audio::CueDefinition>(key, [key, length, fadeOut] {
                auto cue = std::make_shared<velmo::audio::CueDefinition>();
                cue->setName(key);
                cue->FadeOutDuration = fadeOut;
                const std::string clip = std::string(key) + "/clip";
                // The clip must be defined before the load below asks for it. Its name derives
                // from the cue key, as in "MusicA.asset/clip", which keeps the clips of different
                // cues apart.
                platform::audio::defineClip(clip, length, clip);
                cue->Tracks.push_back({platform::resources().load<platform::audio::AudioClip>(clip),
                                       velmo::audio::CueDefinition::Track::DEFAULT_VOLUME,
                                       velmo::audio::CueDefinition::Track::DEFAULT_WEIGHT});
                // Called last, when the cue already has its name, fade and track.
                cue->onEnable();
                return cue;
            });
        }
        MergeIntoStartupLibrary(resources, "LibraryAudioTest", {std::begin(kCueKeys), std::end(kCueKeys)});
    }

    void SetUp() override {
        ZephAppTest::SetUp();
        // Stops here if the merge did not reach the asset manager, rather than letting later
        // checks fail for an unclear reason.
        ASSERT_TRUE(velmo::AssetManager::Instance()->HasAssetVO("MusicA.asset"));
    }

    static float Volume(velmo::engine_audio::EngineAudioSourceAdapter* adapter) {
        return adapter->AudioTransform().LocalVolume();
    }
};

}  // namespace kvo::zeph::test
