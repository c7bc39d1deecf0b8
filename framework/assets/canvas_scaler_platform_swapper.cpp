#include "framework/assets/canvas_scaler_platform_swapper.hpp"

#include "framework/assets/asset_manager.hpp"
#include "platform/ui/canvas_scaler.hpp"

namespace velmo {

void CanvasScalerPlatformSwapper::onCreate() {
    m_AssetManager = AssetManager::Instance();
    m_CanvasScaler = object().get<platform::ui::CanvasScaler>();
    if (m_AssetManager->CurrentAssetMode()) AdjustScaling();
}

void CanvasScalerPlatformSwapper::AdjustScaling() {
    platform::ui::CanvasScaler* scaler = m_CanvasScaler.get();
    if (!scaler || !m_AssetManager || !m_AssetManager->CurrentAssetMode()) return;
    const float multiplier = m_AssetManager->CurrentAssetMode()->AssetMultiplier;
    if (multiplier <= 0.0f) return;
    scaler->setReferencePixelsPerUnit(OriginalPixelsPerUnit / multiplier);
}

void CanvasScalerPlatformSwapper::DisposeSelf() {
    m_AssetManager.reset();
    m_CanvasScaler.reset();
    VBehaviour::DisposeSelf();
}

}  // namespace velmo
