#include "run/environment/environment.hpp"

#include "app/audio_group.hpp"
#include "app/local_settings.hpp"
#include "framework/audio/audio_manager.hpp"
#include "framework/core/subscriber.hpp"
#include "player/player_host.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "run/sessions/game_session.hpp"
#include "run/timing/game_timer.hpp"

namespace kvo::zeph {

namespace {
void SetRunGroupsMuted(bool muted) {
    velmo::audio::AudioManager* audio = velmo::audio::AudioManager::Instance();
    if (!audio) return;
    for (AudioGroup group : {AudioGroup::SFX, AudioGroup::Boss})
        audio->GetGroup(static_cast<int32_t>(group)).AudioTransform().SetLocalIsMuted(muted);
}

float PausedModifier(const GameSession* session) {
    if (session && session->Definition && session->Definition->InitialSetup)
        return session->Definition->InitialSetup->DeltaTimeModifierPaused;
    return 0.0f;
}
}  // namespace

Environment::Environment(std::shared_ptr<GameSession> gameSession, platform::Transform* gameWorldRoot)
    : m_GameSession(std::move(gameSession)), m_GameWorldRoot(gameWorldRoot) {
    velmo::Subscriber::Instance().Subscribe(QUIT_DIALOG_SHOWING, this, &Environment::HandleQuitDialogShowing);
    velmo::Subscriber::Instance().Subscribe(QUIT_DIALOG_HIDING, this, &Environment::HandleQuitDialogHiding);
}

Environment::~Environment() = default;

void Environment::StartSimulation() {
    if (m_IsSimulationStarted) return;
    m_IsSimulationStarted = true;
    GameTimer::CreateInstance();
    if (std::shared_ptr<GameTimer> timer = GameTimer::Instance()) timer->Start();
}

void Environment::HandleQuitDialogShowing() {
    if (m_IsPaused) return;
    SetRunGroupsMuted(true);
    if (std::shared_ptr<GameTimer> timer = GameTimer::Instance()) {
        m_KeptTimeModifier = timer->DeltaTimeModifier();
        timer->SetDeltaTimeModifier(PausedModifier(m_GameSession.get()));
    }
    m_IsPaused = true;
}

void Environment::HandleQuitDialogHiding() {
    if (!m_IsPaused) return;
    PlayerHost* app = PlayerHost::Current();
    const bool sfxMuted = app && app->LocalSettings() && app->LocalSettings()->IsSFXMuted;
    SetRunGroupsMuted(sfxMuted);
    if (std::shared_ptr<GameTimer> timer = GameTimer::Instance())
        timer->SetDeltaTimeModifier(m_KeptTimeModifier);
    m_IsPaused = false;
}

void Environment::DisposeSelf() {
    velmo::Subscriber::Instance().Unsubscribe(QUIT_DIALOG_SHOWING, this,
                                              &Environment::HandleQuitDialogShowing);
    velmo::Subscriber::Instance().Unsubscribe(QUIT_DIALOG_HIDING, this, &Environment::HandleQuitDialogHiding);
    if (m_IsSimulationStarted) {
        if (std::shared_ptr<GameTimer> timer = GameTimer::Instance()) timer->Dispose();
    }
    m_GameSession = nullptr;
    m_GameWorldRoot = nullptr;
    VAbstractDisposable::DisposeSelf();
}

}  // namespace kvo::zeph
