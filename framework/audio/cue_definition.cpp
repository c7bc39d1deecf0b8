#include "framework/audio/cue_definition.hpp"

#include <stdexcept>

#include "framework/audio/i_loop_strategy.hpp"
#include "framework/audio/i_max_instance_strategy.hpp"
#include "framework/audio/i_track_select_strategy.hpp"
#include "platform/core/random.hpp"
#include "platform/core/reset.hpp"

namespace velmo::audio {

namespace {

std::shared_ptr<CueDefinition> s_NullCue;

float DrawVariant(const std::vector<float>& variations) {
    if (variations.empty()) return 1.0f;
    return variations[static_cast<size_t>(platform::random().range(0, static_cast<int>(variations.size())))];
}

}  // namespace

PLATFORM_RESET_HOOK(velmoAudioCueDefinition) {
    s_NullCue.reset();
}

CueDefinition::CueDefinition() = default;
CueDefinition::~CueDefinition() = default;

const std::shared_ptr<CueDefinition>& CueDefinition::NULL_CUE() {
    if (!s_NullCue) {
        auto cue = std::make_shared<CueDefinition>();
        cue->setName(NULL_CUE_NAME);
        cue->Tracks.push_back(Track{});
        cue->onEnable();
        s_NullCue = std::move(cue);
    }
    return s_NullCue;
}

void CueDefinition::onEnable() {
    InitStrategies();
    m_IsInitialized = true;
}

void CueDefinition::InitStrategies() {
    if (!m_TrackSelectStrategy)
        m_TrackSelectStrategy = TrackSelectStrategyExtensions::GetImplementation(TrackSelect);
    if (!m_MaxInstanceStrategy)
        m_MaxInstanceStrategy = MaxInstanceStrategyExtensions::GetImplementation(MaxInstance);
    if (!m_LoopStrategy) m_LoopStrategy = LoopStrategyExtensions::GetImplementation(Loop);
}

bool CueDefinition::AreWeightsUsed() const {
    return m_TrackSelectStrategy ? m_TrackSelectStrategy->AreWeightsUsed() : false;
}

bool CueDefinition::WillChangeTrackOnLoop() {
    if (!m_LoopStrategy) InitStrategies();
    return m_LoopStrategy->WillGetNewTrack();
}

const CueDefinition::Track& CueDefinition::TrackAt(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= Tracks.size())
        throw std::out_of_range("Index was outside the bounds of the array.");
    return Tracks[static_cast<size_t>(index)];
}

std::shared_ptr<const platform::audio::AudioClip> CueDefinition::GetTrack(int32_t index) const {
    return TrackAt(index).Clip;
}

float CueDefinition::GetTrackVolume(int32_t index) const {
    return TrackAt(index).Volume;
}

int32_t CueDefinition::GetFirstTrackIndex() {
    if (!m_TrackSelectStrategy) InitStrategies();
    return m_TrackSelectStrategy->GetFirstAudioIndex(Tracks);
}

int32_t CueDefinition::GetNextTrackIndex(int32_t currentTrackIndex) {
    if (!m_TrackSelectStrategy) InitStrategies();
    const int32_t last = static_cast<int32_t>(Tracks.size()) - 1;
    int32_t clamped = currentTrackIndex;
    if (clamped < 0) clamped = 0;
    if (clamped > last) clamped = last;
    return m_TrackSelectStrategy->GetNextAudioIndex(clamped, Tracks);
}

float CueDefinition::GetNewVolumeVariant() const {
    return DrawVariant(VolumeVariations);
}

float CueDefinition::GetNewPitchVariant() const {
    return DrawVariant(PitchVariations);
}

bool CueDefinition::TryAccomodateNewInstance(int32_t currentInstanceCount,
                                             const std::function<void(int32_t)>& cullInstanceAtIndex) {
    if (!m_MaxInstanceStrategy) InitStrategies();
    return m_MaxInstanceStrategy->TryAccomodateNewInstance(MaxInstanceCount, currentInstanceCount,
                                                           cullInstanceAtIndex);
}

}  // namespace velmo::audio
