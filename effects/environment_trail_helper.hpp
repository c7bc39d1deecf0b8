#pragma once
// Moves its trail's positions along when the run world is recentred.
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/trail_renderer.hpp"

namespace kvo::zeph {

struct EnvironmentResetData;

class EnvironmentTrailHelper : public platform::Component {
public:
    platform::Ref<platform::render::TrailRenderer> trail;

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    void HandleRecentered(const EnvironmentResetData& data);
};

}  // namespace kvo::zeph
