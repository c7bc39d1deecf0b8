/*
 * Rewrites the trail's stored points with the recentring offset added, so the drawn tail keeps its
 * shape; the handler is subscribed only while enabled.
 */
#include "effects/environment_trail_helper.hpp"

#include <vector>

#include "actors/environment_reset_data.hpp"
#include "platform/core/object.hpp"
#include "run/environment/environment.hpp"

namespace kvo::zeph {

void EnvironmentTrailHelper::onCreate() {
    if (!trail) trail = object().get<platform::render::TrailRenderer>();
}

void EnvironmentTrailHelper::onEnable() {
    Environment::OnEnvironmentRecentered.add(this, &EnvironmentTrailHelper::HandleRecentered);
}

void EnvironmentTrailHelper::onDisable() {
    Environment::OnEnvironmentRecentered.remove(this, &EnvironmentTrailHelper::HandleRecentered);
}

void EnvironmentTrailHelper::HandleRecentered(const EnvironmentResetData& data) {
    // A trail without points has nothing to shift, so the copy and the write are skipped.
    if (!trail || trail->positionCount() == 0) return;
    std::vector<platform::Vec3> positions = trail->positions();
    for (platform::Vec3& p : positions) p += data.Offset;
    // The shifted points are a separate vector, handed over whole.
    trail->setPositions(std::move(positions));
}

}  // namespace kvo::zeph
