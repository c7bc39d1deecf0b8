#pragma once
// The particle badge of a status (daze, shield, fortune, magnet, heal): one cell of its sprite
// sheet, played at the status's time scale times the run clock's factor.
#include <cstdint>
#include <map>
#include <memory>

#include "framework/core/v_behaviour.hpp"
#include "run/sessions/status_effect_type.hpp"

namespace platform::render {
class ParticleSystem;
}

namespace kvo::zeph {

class DeltaTimeManager;

class StatusEffectParticles : public velmo::VBehaviour {
public:
    static constexpr int32_t FRAME_COUNT = 8;

    struct StatusEffectData {
        int32_t FrameIndex = 0;
        float TimeScale = 1.0f;
    };

    static const std::map<StatusEffectType, StatusEffectData>& s_StatusEffectSpriteSheetIndices();

    void onCreate() override;

    // NONE has no entry and throws.
    void Play(StatusEffectType statusEffect);
    void Stop();

    platform::render::ParticleSystem* ParticleSystem() const { return m_ParticleSystem; }
    const StatusEffectData& ActiveData() const { return m_ActiveData; }

protected:
    void DisposeSelf() override;

private:
    void HandleDeltaTimeModifierChanged(float modifier);

    platform::render::ParticleSystem* m_ParticleSystem = nullptr;
    StatusEffectData m_ActiveData;
    std::weak_ptr<DeltaTimeManager> m_DeltaTimeManager;
};

}  // namespace kvo::zeph
