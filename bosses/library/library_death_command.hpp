#pragma once
// The Library boss's death: "Lose" at 0.6 speed, its death sound 0.6 s after it starts dying, a
// slow-down of 0.5 s and 2 s after the death animation.
#include <cstdint>

#include "bosses/common/boss_staged_death_command.hpp"

namespace velmo::engine_audio {
class EngineAudioSourceAdapter;
}

namespace kvo::zeph {

class LibraryDeathCommand : public BossStagedDeathCommand {
public:
    static constexpr const char* DEATH_SFX = "FolianDeath.asset";
    static constexpr float DEATH_SFX_DELAY = 0.6f;

    LibraryDeathCommand();

    uint32_t DeathAudioDelayID() const { return m_DeathAudioDelayID; }
    bool HasDeathAudio() const { return m_DeathAudio != nullptr; }

protected:
    void DisposeSelf() override;
    void HandleOnDying() override;

private:
    void PlayDeathAudio();

    velmo::engine_audio::EngineAudioSourceAdapter* m_DeathAudio = nullptr;
    uint32_t m_DeathAudioDelayID = 0;
};

}  // namespace kvo::zeph
