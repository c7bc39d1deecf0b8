/*
 * Serves the run's requests for sound, music, model dressing and the game-over prompt. Audio,
 * music and prompt calls look up the current application afresh, so no pointer to it is kept and a
 * call made while there is none does nothing or returns null. The dressing calls go straight to
 * the cosmetic helpers without that lookup.
 */
#include "app/application_run_host.hpp"

#include "app/zeph_application.hpp"
#include "framework/content/content_manager.hpp"
#include "ui/run/prompt_game_over_controller.hpp"
#include "util/character_skin_util.hpp"
#include "util/effect_util.hpp"
#include "util/hat_util.hpp"
#include "util/music_manager.hpp"

namespace kvo::zeph {

ApplicationRunHost& ApplicationRunHost::Shared() {
    // Stateless: it forwards to the current application.
    static ApplicationRunHost host;
    // The function-local static is built on the first call and lives until the program exits, so
    // the returned reference can be kept.
    return host;
}

void ApplicationRunHost::PlayAudioCueOneShot(const std::string& cueKey, AudioGroup group, float volume) {
    if (ZEPHApplication* app = ZEPHApplication::Instance()) app->PlayAudioCueOneShot(cueKey, group, volume);
}

velmo::engine_audio::EngineAudioSourceAdapter* ApplicationRunHost::AcquireAudioAdapter(
    const std::string& cueKey, AudioGroup group) {
    ZEPHApplication* app = ZEPHApplication::Instance();
    // Null means there is no application or it supplied no adapter, so the caller must test the
    // result before using it.
    return app ? app->AcquireAudioAdapter(cueKey, group) : nullptr;
}

void ApplicationRunHost::ReleaseAudioAdapter(velmo::engine_audio::EngineAudioSourceAdapter* adapter) {
    if (ZEPHApplication* app = ZEPHApplication::Instance()) app->ReleaseAudioAdapter(adapter);
}

void ApplicationRunHost::ApplySkin(ActorVisual* characterVisual, const std::string& skinID,
                                   std::function<void()> onCompleteCallback) {
    // The completion callback is moved into the helper, which alone decides when it runs; the same
    // holds for the hat and the effect below.
    CharacterSkinUtil::ApplySkin(characterVisual, skinID, std::move(onCompleteCallback));
}

void ApplicationRunHost::ApplyEquippedHat(ActorVisual* characterVisual, CharacterType character,
                                          bool forceDebugHat, std::function<void()> onCompleteCallback) {
    HatUtil::ApplyEquippedHat(characterVisual, character, forceDebugHat, std::move(onCompleteCallback));
}

void ApplicationRunHost::ApplyEquippedEffect(ActorVisual* characterVisual, CharacterType character,
                                             std::function<void()> onCompleteCallback) {
    EffectUtil::ApplyEquippedEffect(characterVisual, character, std::move(onCompleteCallback));
}

// The fade is fixed to SHORT_FADE_IN here, while pausing and resuming let the caller choose the
// mode.
void ApplicationRunHost::PlayMusicLoopTrack(const std::string& trackKey, float delaySeconds) {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (app && app->MusicManager)
        app->MusicManager->PlayLoopTrack(trackKey, MusicManager::PlayMode::SHORT_FADE_IN, delaySeconds);
}

// The mode crosses between two enums by its number alone, so MusicPlayMode and
// MusicManager::PlayMode must keep matching values. Reordering one would still compile but select
// another mode, here and in ResumeMusicTrack.
void ApplicationRunHost::PauseMusicTrack(MusicPlayMode playMode) {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (app && app->MusicManager)
        app->MusicManager->PauseTrack(static_cast<MusicManager::PlayMode>(playMode));
}

void ApplicationRunHost::ResumeMusicTrack(MusicPlayMode playMode) {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (app && app->MusicManager)
        app->MusicManager->ResumeTrack(static_cast<MusicManager::PlayMode>(playMode));
}

std::shared_ptr<IGameOverPrompt> ApplicationRunHost::ShowGameOverPrompt(const GameOverPromptData& data) {
    ZEPHApplication* app = ZEPHApplication::Instance();
    // The application is tested before its content manager is reached. Null tells the caller that
    // no prompt was shown, so it must not wait for an answer from one.
    if (!app || !app->m_ContentManager) return nullptr;
    return app->m_ContentManager->Show(std::make_shared<PromptGameOverController>(data));
}

}  // namespace kvo::zeph
