#include "app/application_run_host.hpp"

#include "app/zeph_application.hpp"
#include "util/character_skin_util.hpp"
#include "util/effect_util.hpp"
#include "util/hat_util.hpp"

namespace kvo::zeph {

ApplicationRunHost& ApplicationRunHost::Shared() {
    // Stateless: it forwards to the current application.
    static ApplicationRunHost host;
    return host;
}

void ApplicationRunHost::PlayAudioCueOneShot(const std::string& cueKey, AudioGroup group, float volume) {
    if (ZEPHApplication* app = ZEPHApplication::Instance()) app->PlayAudioCueOneShot(cueKey, group, volume);
}

velmo::engine_audio::EngineAudioSourceAdapter* ApplicationRunHost::AcquireAudioAdapter(
    const std::string& cueKey, AudioGroup group) {
    ZEPHApplication* app = ZEPHApplication::Instance();
    return app ? app->AcquireAudioAdapter(cueKey, group) : nullptr;
}

void ApplicationRunHost::ReleaseAudioAdapter(velmo::engine_audio::EngineAudioSourceAdapter* adapter) {
    if (ZEPHApplication* app = ZEPHApplication::Instance()) app->ReleaseAudioAdapter(adapter);
}

void ApplicationRunHost::ApplySkin(ActorVisual* characterVisual, const std::string& skinID,
                                   std::function<void()> onCompleteCallback) {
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

}  // namespace kvo::zeph
