#pragma once
// Divides the canvas scaler's reference pixels per unit by the asset mode's multiplier when it is
// created; before the asset mode is set the scaler keeps its value.
#include <memory>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/ref.hpp"

namespace platform::ui {
class CanvasScaler;
}

namespace velmo {

class AssetManager;

class CanvasScalerPlatformSwapper : public VBehaviour {
public:
    CanvasScalerPlatformSwapper() = default;

    // The reference pixels per unit of the 1x assets.
    float OriginalPixelsPerUnit = 100.0f;

    void AdjustScaling();

    void onCreate() override;

protected:
    void DisposeSelf() override;

private:
    std::shared_ptr<AssetManager> m_AssetManager;
    platform::Ref<platform::ui::CanvasScaler> m_CanvasScaler;
};

}  // namespace velmo
