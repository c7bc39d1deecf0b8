/*
 * Sets the opacity of a projected shadow on each tick of the run timer, as the product of a
 * distance factor, a height factor and the maximum opacity. The component listens only while
 * enabled. If the shadow or the camera is absent, the last state stays.
 */
#include "effects/drop_shadow_distance_fade.hpp"

#include <algorithm>

#include "actors/abstract_actor.hpp"
#include "platform/core/object.hpp"
#include "platform/render/camera.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/timing/game_timer.hpp"

namespace kvo::zeph {

void DropShadowDistanceFade::onCreate() {
    m_DropShadow = object().get<platform::render::ProjectedShadow>();
    m_ParentActor = object().getInParent<AbstractActor>();
}

void DropShadowDistanceFade::onEnable() {
    if (auto timer = GameTimer::Instance())
        timer->OnDeltaTime.add(this, &DropShadowDistanceFade::HandleDeltaTime);
}

void DropShadowDistanceFade::onDisable() {
    if (auto timer = GameTimer::Instance())
        timer->OnDeltaTime.remove(this, &DropShadowDistanceFade::HandleDeltaTime);
}

void DropShadowDistanceFade::UpdateFade() {
    if (!m_DropShadow) return;
    GameDataManager* registry = GameDataManager::Instance();
    platform::render::Camera* camera = registry ? registry->Camera.get() : nullptr;
    if (!camera) return;
    const platform::Transform& eye = camera->object().transform();
    const platform::Vec3 position = transform().position();
    const platform::Vec3 toShadow = position - eye.position();
    const float distanceSqr = glm::dot(toShadow, toShadow);
    const float facing = glm::dot(toShadow, eye.forward());
    // Distances stay squared to save a root, so the limit of 900 means 30 units. A positive dot
    // product means the shadow is in front of the camera.
    if (distanceSqr < SHADOW_FADE_DIST_SQR_END && facing > 0.0f) {
        float ground = 0.0f;
        if (m_ParentActor)
            ground = m_ParentActor->transform().position().y - m_ParentActor->VirtualPositionY();
        const float height = position.y - ground;
        // Full strength up to 20 units (400 squared), then falling: 650 gives 250 / 500 = 0.5.
        const float distanceFactor =
            std::clamp((SHADOW_FADE_DIST_SQR_END - distanceSqr) / SHADOW_FADE_DIST_SQR_RANGE, 0.0f, 1.0f);
        // With the default heights 3.25 gives 1.75 / 3.5 = 0.5; together with a distance factor of
        // 0.5 the opacity is 0.1875.
        const float heightFactor =
            std::clamp((FadeHeightEnd() - height) / (FadeHeightEnd() - FadeHeightStart()), 0.0f, 1.0f);
        m_DropShadow->setOpacity(distanceFactor * heightFactor * MAX_OPACITY);
        m_DropShadow->setDiscard(false);
    } else {
        m_DropShadow->setDiscard(true);
        m_DropShadow->setOpacity(0.0f);
    }
}

}  // namespace kvo::zeph
