/*
 * Each fixed step moves the anchor part of the way from its last position towards this object. The
 * recentring handler, subscribed only while enabled, shifts that remembered position.
 */
#include "effects/environment_floating_transform_helper.hpp"

#include <algorithm>

#include "actors/environment_reset_data.hpp"
#include "platform/core/object.hpp"
#include "platform/core/time.hpp"
#include "run/environment/environment.hpp"

namespace kvo::zeph {

EnvironmentFloatingTransformHelper::EnvironmentFloatingTransformHelper()
    : platform::Component(platform::Hooks::Fixed) {}

void EnvironmentFloatingTransformHelper::onEnable() {
    Environment::OnEnvironmentRecentered.add(this, &EnvironmentFloatingTransformHelper::HandleRecentered);
}

void EnvironmentFloatingTransformHelper::onDisable() {
    Environment::OnEnvironmentRecentered.remove(this, &EnvironmentFloatingTransformHelper::HandleRecentered);
}

void EnvironmentFloatingTransformHelper::HandleRecentered(const EnvironmentResetData& data) {
    // Without this shift the next step would blend from the old coordinates and drag the anchor
    // across the offset.
    prevPosition += data.Offset;
}

void EnvironmentFloatingTransformHelper::onFixedUpdate() {
    if (!floatAnchor) return;
    // The clamp stops a long step from overshooting; 0.02 s at speed 10 closes 0.2 of the gap.
    const float k = std::clamp(platform::Time::fixedStep() * recenterSpeed, 0.0f, 1.0f);
    floatAnchor->setPosition(prevPosition + (transform().position() - prevPosition) * k);
    prevPosition = floatAnchor->position();
}

}  // namespace kvo::zeph
