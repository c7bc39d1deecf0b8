#pragma once
// Sets the UI image of its scene object from a named sprite of a named sprite lookup when it is
// created (set SpriteName and SpriteAtlasLookupName in the template builder, before hooks run).
#include <memory>
#include <string>

#include "framework/assets/abstract_asset_platform_swapper.hpp"
#include "platform/core/ref.hpp"

namespace platform::ui {
class Image;
}

namespace velmo {

class AssetManager;

class ImageAssetPlatformSwapper : public AbstractAssetPlatformSwapper {
public:
    ImageAssetPlatformSwapper() = default;

    std::string SpriteName;
    std::string SpriteAtlasLookupName;

    // Looks the sprite up (the asset manager's errors apply to an unknown lookup key) and sets it,
    // also when it is null.
    void SwapAsset();

    void onCreate() override;

protected:
    void DisposeSelf() override;

private:
    std::shared_ptr<AssetManager> m_AssetManager;
    platform::Ref<platform::ui::Image> m_GuiImage;
};

}  // namespace velmo
