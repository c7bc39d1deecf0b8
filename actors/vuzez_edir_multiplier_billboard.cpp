/*
 * Keeps a label facing the camera on every tick of the run clock. onCreate fetches the camera,
 * measures the gap between glow and text and subscribes to the clock; HandleDeltaTime then turns
 * the label and places the text that far from the glow towards the camera. DisposeSelf removes the
 * subscription.
 */
#include "actors/vuzez_edir_multiplier_billboard.hpp"

#include "platform/core/object.hpp"
#include "platform/math/rotation.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/text.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/timing/game_timer.hpp"
#include "util/quantity_util.hpp"

namespace kvo::zeph {

void VuzezEdirMultiplierBillboard::onCreate() {
    if (GameDataManager* registry = GameDataManager::Instance()) m_Camera = registry->Camera;
    MeasureTextOffset();
    if (std::shared_ptr<GameTimer> clock = GameTimer::Instance()) {
        clock->OnDeltaTime.add(this, &VuzezEdirMultiplierBillboard::HandleDeltaTime);
        m_Clock = clock;
    }
}

void VuzezEdirMultiplierBillboard::MeasureTextOffset() {
    if (m_Glow && m_Multiplier) m_TextOffset = glm::length(m_Multiplier->position() - m_Glow->position());
}

void VuzezEdirMultiplierBillboard::SetMultiplier(int64_t value) {
    // A value of 1 or less hides the object and leaves the old text in place.
    object().setActive(value > 1);
    if (value > 1 && m_MultiplierLbl)
        m_MultiplierLbl->setText("x" + QuantityUtil::FormatQuantityLongForm(value));
}

void VuzezEdirMultiplierBillboard::HandleDeltaTime(float) {
    if (!m_Camera) return;
    const platform::Transform& camera = m_Camera->transform();
    transform().setRotation(platform::lookRotation(-camera.forward(), camera.up()));
    if (!m_Glow || !m_Multiplier) return;
    const platform::Vec3 glow = m_Glow->position();
    const platform::Vec3 toCamera = camera.position() - glow;
    const float distance = glm::length(toCamera);
    // Guards the division when camera and glow coincide. Otherwise, with the glow at the origin,
    // the camera at (0, 0, -10) and an offset of 0.5, the text lands at (0, 0, -0.5).
    const platform::Vec3 direction =
        distance < MIN_CAMERA_DISTANCE ? platform::Vec3(0.0f) : toCamera / distance;
    m_Multiplier->setPosition(glow + direction * m_TextOffset);
}

void VuzezEdirMultiplierBillboard::DisposeSelf() {
    // The clock is held weakly and may already be gone.
    if (std::shared_ptr<GameTimer> clock = m_Clock.lock())
        clock->OnDeltaTime.remove(this, &VuzezEdirMultiplierBillboard::HandleDeltaTime);
    m_Clock.reset();
    velmo::VBehaviour::DisposeSelf();
}

}  // namespace kvo::zeph
