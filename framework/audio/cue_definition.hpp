#pragma once
// A cue: the tracks it can play, the variations drawn per play, the track, loop and instance-limit
// rules, and the fades. A data asset; its strategies are made by the enable hook, so a cue made
// in code sets its fields first and then calls onEnable().
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/audio/loop_strategy.hpp"
#include "framework/audio/max_instance_strategy.hpp"
#include "framework/audio/track_select_strategy.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/core/resources.hpp"
#include "platform/tween/ease.hpp"

namespace velmo::audio {

class CueDefinition : public platform::Asset {
public:
    struct Track {
        // Defaults of a track authored in the editor; a track made in code starts at 0.
        static constexpr float DEFAULT_VOLUME = 1.0f;
        static constexpr float DEFAULT_WEIGHT = 10.0f;

        std::shared_ptr<const platform::audio::AudioClip> Clip;
        // Local volume of the adapter's track node while this track plays.
        float Volume = 0.0f;
        // Share in the shuffle rules.
        float Weight = 0.0f;
    };

    static constexpr const char* NULL_CUE_NAME = "[NULL CUE]";

    // Drawn as a reorderable list in the editor.
    std::vector<Track> Tracks;
    std::vector<float> PitchVariations{1.0f};
    std::vector<float> VolumeVariations{1.0f};
    TrackSelectStrategy TrackSelect = TrackSelectStrategy::Sequential;
    int32_t MaxInstanceCount = 10;
    MaxInstanceStrategy MaxInstance = MaxInstanceStrategy::FailToPlay;
    LoopStrategy Loop = LoopStrategy::MaintainTrack;
    bool WillChangeVariationOnLoop = false;
    // Seconds; 0 or less means no fade-in.
    float FadeInDuration = 0.0f;
    bool FadeInTimeScaleIndependent = false;
    // Seconds; 0 or less means stop at once.
    float FadeOutDuration = 0.0f;
    bool FadeOutTimeScaleIndependent = false;
    platform::tween::Ease FadeInEaseType = platform::tween::Ease::Linear;
    platform::tween::Ease FadeOutEasyType = platform::tween::Ease::Linear;

    CueDefinition();
    ~CueDefinition() override;

    // Made on first read and kept: one silent track, named "[NULL CUE]", initialised.
    static const std::shared_ptr<CueDefinition>& NULL_CUE();

    // The name set here, else the asset key.
    const std::string& name() const { return m_Name.empty() ? assetKey() : m_Name; }
    void setName(std::string name) { m_Name = std::move(name); }

    bool IsInitialized() const { return m_IsInitialized; }
    // The enable hook: InitStrategies, then initialised.
    void onEnable() override;
    // Makes each missing strategy from its enumeration field; later changes of the fields have
    // no effect. An undefined value throws std::out_of_range ("Enum value not defined").
    void InitStrategies();

    bool AreWeightsUsed() const;
    bool WillChangeTrackOnLoop();
    // An index outside Tracks throws std::out_of_range.
    std::shared_ptr<const platform::audio::AudioClip> GetTrack(int32_t index) const;
    float GetTrackVolume(int32_t index) const;
    int32_t GetFirstTrackIndex();
    // Clamps the current index into the track list first.
    int32_t GetNextTrackIndex(int32_t currentTrackIndex);
    // A uniformly drawn entry; 1.0 without a draw when the list is empty.
    float GetNewVolumeVariant() const;
    float GetNewPitchVariant() const;
    bool TryAccomodateNewInstance(int32_t currentInstanceCount,
                                  const std::function<void(int32_t)>& cullInstanceAtIndex);

private:
    const Track& TrackAt(int32_t index) const;

    std::string m_Name;
    bool m_IsInitialized = false;
    std::unique_ptr<ITrackSelectStrategy> m_TrackSelectStrategy;
    std::unique_ptr<IMaxInstanceStrategy> m_MaxInstanceStrategy;
    std::unique_ptr<ILoopStrategy> m_LoopStrategy;
};

}  // namespace velmo::audio
