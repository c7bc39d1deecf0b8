#pragma once
// Keeps an anchor trailing this object smoothly at the fixed rate, without a jump when the run
// world is recentred.
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/vector.hpp"

namespace kvo::zeph {

struct EnvironmentResetData;

class EnvironmentFloatingTransformHelper : public platform::Component {
public:
    EnvironmentFloatingTransformHelper();

    float recenterSpeed = 10.0f;
    platform::Ref<platform::Transform> floatAnchor;
    platform::Vec3 prevPosition{0.0f};

protected:
    void onEnable() override;
    void onDisable() override;
    void onFixedUpdate() override;

private:
    void HandleRecentered(const EnvironmentResetData& data);
};

}  // namespace kvo::zeph
