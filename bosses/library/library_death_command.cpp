/*
 * Adds a delayed sound to the staged death of the base class. The sound goes through two stages, a
 * pending timer call and then an acquired adapter, each held in its own member so that disposal
 * can undo whichever one is current.
 */
#include "bosses/library/library_death_command.hpp"

#include <memory>

#include "actors/run_host.hpp"
#include "framework/audio/engine_audio_source_adapter.hpp"
#include "run/constants/boss_animation_constants.hpp"
#include "run/timing/game_timer.hpp"

namespace kvo::zeph {

LibraryDeathCommand::LibraryDeathCommand()
    : BossStagedDeathCommand({.AnimationSpeed = 0.6f,
                              .BossSlowDownDuration = 0.5f,
                              .CompleteWait = 2.0f,
                              .StartFace = BossAnimationConstants::TRIGGER_FACE_HURT_FACE,
                              .SlowDownEase = std::nullopt}) {}

void LibraryDeathCommand::HandleOnDying() {
    std::shared_ptr<GameTimer> timer = GameTimer::Instance();
    // Zero means no call is pending; while one is, a second dying event does not schedule another
    // sound.
    if (!timer || m_DeathAudioDelayID != 0) return;
    m_DeathAudioDelayID = timer->CallLaterSeconds(DEATH_SFX_DELAY, [this] { PlayDeathAudio(); });
}

void LibraryDeathCommand::PlayDeathAudio() {
    // The call has fired, so its id is cleared and disposal will not try to cancel it.
    m_DeathAudioDelayID = 0;
    RunHost* host = RunHost::Current();
    if (!host || m_DeathAudio) return;
    m_DeathAudio = host->AcquireAudioAdapter(DEATH_SFX, AudioGroup::SFX);
    if (m_DeathAudio) m_DeathAudio->Play(1, 0.0f);
}

void LibraryDeathCommand::DisposeSelf() {
    // The callback holds a bare this pointer, so a pending call must be cancelled before the
    // command goes away.
    if (m_DeathAudioDelayID != 0) {
        if (std::shared_ptr<GameTimer> timer = GameTimer::Instance()) timer->CancelCall(m_DeathAudioDelayID);
        m_DeathAudioDelayID = 0;
    }
    if (m_DeathAudio) {
        // The adapter was acquired from the host, so it is handed back there and not deleted here.
        if (RunHost* host = RunHost::Current()) host->ReleaseAudioAdapter(m_DeathAudio);
        m_DeathAudio = nullptr;
    }
    BossStagedDeathCommand::DisposeSelf();
}

}  // namespace kvo::zeph
