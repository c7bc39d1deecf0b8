#pragma once
// The run's host as the application serves it: sounds through its audio adapters, music through
// its music manager, the model dressing through the cosmetic helpers and the game-over prompt in
// its content manager. One process-wide instance, installed by Init.
#include "actors/run_host.hpp"

namespace kvo::zeph {

class ApplicationRunHost : public RunHost {
public:
    // The application's instance.
    static ApplicationRunHost& Shared();

    void PlayAudioCueOneShot(const std::string& cueKey, AudioGroup group, float volume) override;
    velmo::engine_audio::EngineAudioSourceAdapter* AcquireAudioAdapter(const std::string& cueKey,
                                                                       AudioGroup group) override;
    void ReleaseAudioAdapter(velmo::engine_audio::EngineAudioSourceAdapter* adapter) override;
    void ApplySkin(ActorVisual* characterVisual, const std::string& skinID,
                   std::function<void()> onCompleteCallback) override;
    void ApplyEquippedHat(ActorVisual* characterVisual, CharacterType character, bool forceDebugHat,
                          std::function<void()> onCompleteCallback) override;
    void ApplyEquippedEffect(ActorVisual* characterVisual, CharacterType character,
                             std::function<void()> onCompleteCallback) override;
    void PlayMusicLoopTrack(const std::string& trackKey, float delaySeconds) override;
    void PauseMusicTrack(MusicPlayMode playMode) override;
    void ResumeMusicTrack(MusicPlayMode playMode) override;
    std::shared_ptr<IGameOverPrompt> ShowGameOverPrompt(const GameOverPromptData& data) override;
};

}  // namespace kvo::zeph
