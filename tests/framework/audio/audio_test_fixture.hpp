#pragma once
// Shared set-up of the audio tests: clips, cues made in code, adapters and their sources.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/audio/cue_definition.hpp"
#include "framework/audio/engine_audio_source_adapter.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_control.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/object.hpp"
#include "platform/core/resources.hpp"
#include "platform/testkit/engine_test.hpp"

namespace velmo::audio::testing {

using engine_audio::EngineAudioSourceAdapter;

// The game's groups.
constexpr int32_t SFX = 1;
constexpr int32_t MUSIC = 2;

class AudioTest : public platform::testkit::EngineTest {
protected:
    std::vector<std::string> events;

    void SetUp() override {
        EngineTest::SetUp();
        // Exact binary steps: 4 frames a second.
        setFrameDelta(0.25);
    }

    // One track per length, named "clip0", "clip1"...; volume 1 and weight 10 each.
    std::shared_ptr<CueDefinition> makeCue(const std::vector<float>& lengths,
                                           const std::string& name = "Cue") {
        auto cue = std::make_shared<CueDefinition>();
        cue->setName(name);
        for (size_t i = 0; i < lengths.size(); ++i) {
            const std::string key = name + "/clip" + std::to_string(i);
            platform::audio::defineClip(key, lengths[i], "clip" + std::to_string(i));
            cue->Tracks.push_back({platform::resources().load<platform::audio::AudioClip>(key),
                                   CueDefinition::Track::DEFAULT_VOLUME,
                                   CueDefinition::Track::DEFAULT_WEIGHT});
        }
        return cue;
    }

    // Steps one frame, so that the start hook has put the cue's first track on the source.
    EngineAudioSourceAdapter* makeAdapter(const std::shared_ptr<CueDefinition>& cue, int32_t group = SFX,
                                          const std::string& name = "Adapter") {
        if (!cue->IsInitialized()) cue->onEnable();
        platform::Object* object = platform::createObject(name);
        auto* adapter = object->add<EngineAudioSourceAdapter>(group, cue);
        step();
        return adapter;
    }

    static platform::audio::AudioSource& sourceOf(EngineAudioSourceAdapter* adapter) {
        return *adapter->object().get<platform::audio::AudioSource>();
    }

    void record(EngineAudioSourceAdapter* adapter) {
        adapter->OnTrackComplete.add([this] { events.push_back("track"); });
        adapter->OnPlaybackStopped.add([this] { events.push_back("stopped"); });
        adapter->OnPlaybackComplete.add([this] { events.push_back("complete"); });
    }

    // Clips started on the object, in order.
    static std::vector<std::string> playedClips(const std::string& objectPath) {
        std::vector<std::string> clips;
        for (const auto& entry : platform::audio::AudioControl::log()) {
            if (entry.object == objectPath && entry.kind == platform::audio::AudioLogKind::Play)
                clips.push_back(entry.clip);
        }
        return clips;
    }
};

}  // namespace velmo::audio::testing
