/*
 * Looks up a template key through the application at start, creates that object and hangs it under
 * this component's transform, optionally stretched. The animations found inside it are kept for
 * TriggerAmbianceEffect, which does nothing until the spawn has succeeded.
 */
#include "util/seasonal_event_template_spawner.hpp"

#include "actors/ambiance_animations.hpp"
#include "app/zeph_application.hpp"
#include "framework/assets/asset_manager.hpp"
#include "platform/core/object.hpp"
#include "platform/core/transform.hpp"
#include "platform/ui/rect_transform.hpp"

namespace kvo::zeph {

void SeasonalEventTemplateSpawner::onStart() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    const std::string key = app ? app->GetSeasonalTemplate(templateKey) : std::string();
    // No application and no seasonal template both end here, leaving the spawner without a child.
    if (key.empty()) return;
    platform::Transform* instance =
        velmo::AssetManager::Instance()->CreateUnmanagedComponent<platform::Transform>(key);
    if (!instance) return;
    // Keeps the template's own local placement.
    instance->setParent(&transform(), false);
    platform::Object& root = instance->object();
    if (setRectTransformFullscreen) {
        // A template root without a rect transform keeps its placement even when the flag is set.
        if (platform::ui::RectTransform* rect = platform::ui::rectOf(root)) {
            // Anchors on opposite corners with zero offsets make the rectangle equal to the
            // parent's, so the parent must already be set.
            rect->setAnchorMin(platform::Vec2(0.0f, 0.0f));
            rect->setAnchorMax(platform::Vec2(1.0f, 1.0f));
            rect->setOffsetMin(platform::Vec2(0.0f, 0.0f));
            rect->setOffsetMax(platform::Vec2(0.0f, 0.0f));
            rect->setPivot(platform::Vec2(0.5f, 0.5f));
            rect->setLocalScale(platform::Vec3(1.0f));
        }
    }
    ambianceAnimations = root.getInChildren<AmbianceAnimations>();
}

void SeasonalEventTemplateSpawner::TriggerAmbianceEffect() {
    if (AmbianceAnimations* animations = ambianceAnimations.get()) animations->PlayRandomAnimation();
}

}  // namespace kvo::zeph
