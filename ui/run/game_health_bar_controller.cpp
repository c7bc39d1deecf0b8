/*
 * Drives a health bar made of three parts: the fill, a trailing ghost and a glow. Init captures
 * the full width and starting x once, and later sizes and positions are derived from those two
 * numbers and the stored fraction. UpdateHealthToPercentage is the entry point: it stores the
 * fraction, then refreshes fill, ghost and glow in turn. Ghost and glow have one tween sequence
 * apiece, disposed and rebuilt on an update, so a new hit replaces a running motion instead of
 * stacking on it.
 */
#include "ui/run/game_health_bar_controller.hpp"

#include <cmath>

#include "platform/core/object.hpp"
#include "platform/tween/transform_tweens.hpp"
#include "platform/ui/tweens.hpp"
#include "run/timing/delta_time_manager.hpp"

namespace kvo::zeph {

GameHealthBarController::GameHealthBarController(platform::ui::RectTransform* healthFill,
                                                 platform::ui::RectTransform* healthFillAnim,
                                                 platform::ui::CanvasGroup* healthFillGlow,
                                                 DepletionType depletionType)
    : m_HealthFill(healthFill),
      m_HealthFillAnim(healthFillAnim),
      m_HealthFillGlow(healthFillGlow),
      m_depletionType(depletionType) {
    // The fill must already have its full size here, because Init takes the width of this moment
    // as 100 percent.
    Init();
}

std::shared_ptr<GameHealthBarController> GameHealthBarController::CreateLeftToRightDepletionBar(
    platform::ui::RectTransform* healthFill, platform::ui::RectTransform* healthFillAnim,
    platform::ui::CanvasGroup* healthFillGlow) {
    return std::make_shared<GameHealthBarController>(healthFill, healthFillAnim, healthFillGlow,
                                                     DepletionType::LEFT_TO_RIGHT);
}

// In this mode the local position is never written and just the width changes.
std::shared_ptr<GameHealthBarController> GameHealthBarController::CreateRightToLeftDepletionBar(
    platform::ui::RectTransform* healthFill, platform::ui::RectTransform* healthFillAnim,
    platform::ui::CanvasGroup* healthFillGlow) {
    return std::make_shared<GameHealthBarController>(healthFill, healthFillAnim, healthFillGlow,
                                                     DepletionType::RIGHT_TO_LEFT);
}

void GameHealthBarController::Init() {
    if (!m_HealthFill) return;
    // The rect is read before the anchor changes, and the captured size is then written back
    // explicitly to both fill and ghost.
    const platform::Rect rect = m_HealthFill->rect();
    m_FullHealthBarWidth = rect.width;
    m_NormalizedPercentage = 1.0f;
    m_InitialHealthBarLocalX = m_HealthFill->localPosition().x;
    m_HealthFill->setAnchorMax(HEALTH_BAR_ANCHOR_MAX);
    m_HealthFill->setSizeDelta(platform::Vec2(rect.width, rect.height));
    if (m_HealthFillAnim) {
        // The ghost stays hidden until the first update activates it.
        m_HealthFillAnim->object().setActive(false);
        m_HealthFillAnim->setAnchorMax(HEALTH_BAR_ANCHOR_MAX);
        m_HealthFillAnim->setSizeDelta(platform::Vec2(rect.width, rect.height));
    }
}

// A full width of 200 and a fraction of 0.25 give a width of 50; the height is the fill's current
// one. Callers check m_HealthFill first, as it is dereferenced here.
platform::Vec2 GameHealthBarController::TargetSize() const {
    return platform::Vec2(m_NormalizedPercentage * m_FullHealthBarWidth, m_HealthFill->rect().height);
}

platform::Vec3 GameHealthBarController::UpdatedPosition() const {
    // With a full width of 200, a starting x of 10 and a fraction of 0.25, 150 is missing and x
    // becomes 160. Then x plus width is still 210, so the right end stays where it was.
    const float missingWidth = m_FullHealthBarWidth - m_FullHealthBarWidth * m_NormalizedPercentage;
    const platform::Vec3 current = m_HealthFill->localPosition();
    return platform::Vec3(m_InitialHealthBarLocalX + missingWidth, current.y, current.z);
}

void GameHealthBarController::UpdateHealthToPercentage(float fraction) {
    // Stored before the null check, so the getter and the critical check stay right for a bar
    // without a fill.
    m_NormalizedPercentage = fraction;
    if (!m_HealthFill) return;
    UpdateActualFill();
    UpdateGhost();
    UpdateGlow();
}

bool GameHealthBarController::IsHealthInCriticalRange() const {
    // Zero is excluded, so an empty bar flashes once instead of pulsing forever; exactly 0.05
    // still counts as critical.
    return m_NormalizedPercentage > 0.0f && m_NormalizedPercentage <= HEALTH_MIN_CHECK;
}

void GameHealthBarController::UpdateActualFill() {
    if (!m_HealthFill) return;
    m_HealthFill->setSizeDelta(TargetSize());
    if (m_depletionType == DepletionType::LEFT_TO_RIGHT) m_HealthFill->setLocalPosition(UpdatedPosition());
}

void GameHealthBarController::UpdateGhost() {
    if (!m_HealthFillAnim) return;
    m_HealthFillAnim->object().setActive(true);
    // Ends the earlier wait or shrink. The ghost keeps the width it had reached, and the
    // one-second wait starts again.
    DeltaTimeManager::DisposeSequence(m_HealthSequence);
    const platform::Vec2 target = TargetSize();
    // The share of the ghost's width that is lost; a ghost that grows (or has no width) only
    // takes the new width.
    const float ghostWidth = m_HealthFillAnim->rect().width;
    // A ghost of 200 shrinking to 50 takes 1 - 50/200 = 0.75 seconds; growing from 50 to 150 gives
    // -2, which the next line turns into 0.
    float shrinkTime = ghostWidth > 0.0f ? 1.0f - target.x / ghostWidth : 0.0f;
    if (!(shrinkTime > 0.0f)) shrinkTime = 0.0f;

    platform::Ref<platform::ui::RectTransform> ghost = m_HealthFillAnim;
    m_HealthSequence = platform::tween::sequence().target(this);
    // Inserted at BASE_DURATION, so the sequence idles for the first second. The move below uses
    // the same start and length, which keeps the right end still during the shrink.
    m_HealthSequence.insert(
        BASE_DURATION,
        platform::ui::tweenSizeDelta(ghost.get(), target, shrinkTime).ease(platform::tween::Ease::Linear));
    if (m_depletionType == DepletionType::LEFT_TO_RIGHT)
        m_HealthSequence.insert(BASE_DURATION,
                                platform::tween::localMove(ghost.get(), UpdatedPosition(), shrinkTime)
                                    .ease(platform::tween::Ease::Linear));
    // The callback captures its own reference and the target size, not this, and checks the
    // reference before using it.
    m_HealthSequence.onComplete([ghost, target] {
        if (!ghost) return;
        ghost->setSizeDelta(target);
        ghost->object().setActive(false);
    });
    DeltaTimeManager::RegisterSequence(m_HealthSequence);
}

void GameHealthBarController::UpdateGlow() {
    if (!m_HealthFillGlow) return;
    // An interrupted flash may have left the glow half lit, so the new one starts from dark.
    m_HealthFillGlow->setAlpha(0.0f);
    DeltaTimeManager::DisposeSequence(m_HealthGlowSequence);
    m_HealthGlowSequence = platform::tween::sequence().target(this);
    m_HealthGlowSequence
        .append(platform::ui::tweenAlpha(m_HealthFillGlow.get(), 1.0f, HEALTH_PULSE_DURATION)
                    .ease(platform::tween::Ease::Linear))
        .append(platform::ui::tweenAlpha(m_HealthFillGlow.get(), 0.0f, HEALTH_PULSE_DURATION)
                    .ease(platform::tween::Ease::Linear));
    // One flash lasts 0.3 + 0.3 seconds. A looping one ends when the next update or DisposeSelf
    // disposes it.
    if (IsHealthInCriticalRange()) m_HealthGlowSequence.loops(platform::tween::kInfiniteLoops);
    DeltaTimeManager::RegisterSequence(m_HealthGlowSequence);
}

void GameHealthBarController::DisposeSelf() {
    // Both sequences go before the base class is disposed; a looping glow would not finish on its
    // own.
    DeltaTimeManager::DisposeSequence(m_HealthSequence);
    DeltaTimeManager::DisposeSequence(m_HealthGlowSequence);
    velmo::VAbstractDisposable::DisposeSelf();
}

}  // namespace kvo::zeph
