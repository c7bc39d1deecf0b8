/*
 * Shows a star burst that grows and vanishes while the percentage text is kept turned to the run's
 * camera. onEnable takes the camera and restores the start state, Play starts the facing updates
 * and the timed sequence, and the sequence's last callback ends both and raises OnComplete.
 */
#include "effects/boss_hit_effect.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/object.hpp"
#include "platform/math/rotation.hpp"
#include "platform/tween/transform_tweens.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/game_session.hpp"
#include "run/timing/delta_time_manager.hpp"

namespace kvo::zeph {

void BossHitEffect::onEnable() {
    TakeCamera();
    // Scale, position, color and visibility are put back on each enable, so an instance used again
    // does not start from its last end state.
    if (m_StarBurst) {
        m_StarBurst->object().transform().setLocalScale(platform::Vec3(BURST_SCALE_START));
        m_StarBurst->setEnabled(false);
    }
    if (m_PercentageText) {
        m_PercentageText->object().transform().setLocalPosition(
            platform::Vec3(0.0f, TEXT_HEIGHT_START, 0.0f));
        m_PercentageText->setColor(platform::Color::white);
        m_PercentageText->object().setActive(false);
    }
}

void BossHitEffect::Face() {
    if (!m_GameCamera || !m_PercentageText) return;
    platform::Transform& text = m_PercentageText->object().transform();
    const platform::Vec3 away = text.position() - m_GameCamera->object().transform().position();
    // The look target lies on the far side of the text from the camera, so the text's forward axis
    // points away from the viewer.
    text.lookAt(text.position() + away);
}

void BossHitEffect::Play() {
    StartFacing("BossHitEffect");
    if (m_StarBurst) m_StarBurst->setEnabled(true);
    platform::Transform* burst = m_StarBurst ? &m_StarBurst->object().transform() : nullptr;
    platform::tween::Sequence sequence = NewSequence();
    if (burst) sequence.append(platform::tween::localScale(burst, BURST_SCALE_END, BURST_SCALE_TIME));
    sequence.insertCallback(BURST_SCALE_TIME, [this] {
        if (m_StarBurst) m_StarBurst->setEnabled(false);
    });
    // 0.1 + 0.6 puts completion at 0.7 seconds, well after the burst is hidden at 0.33.
    const float end = TEXT_DELAY + TEXT_MOVE_TIME;
    sequence.insertCallback(end, [this] {
        if (m_PercentageText) m_PercentageText->object().setActive(false);
        // Facing ends first, so the update handle is already gone when the listeners run.
        StopFacing();
        OnComplete.raise();
    });
    DeltaTimeManager::RegisterSequence(sequence);
}

std::string BossHitEffect::BuildBossHitPointPercentageText() {
    GameDataManager* registry = GameDataManager::Instance();
    const auto& boss = registry && registry->GameSession ? registry->GameSession->BossSession : nullptr;
    const float fraction = boss ? boss->HitPointPercentage() : 0.0f;
    // Rounding up keeps a barely alive boss above zero: 0.421 shows 43% and 0.001 shows 1%. A full
    // boss shows 99%, and no boss at all 0%.
    const int percent = std::min(99, int(std::ceil(fraction * 100.0f)));
    return std::to_string(percent) + "%";
}

}  // namespace kvo::zeph
