#include "framework/assets/image_asset_platform_swapper.hpp"

#include "framework/assets/asset_manager.hpp"
#include "framework/assets/sprite_atlas_lookup.hpp"
#include "platform/ui/image.hpp"

namespace velmo {

void ImageAssetPlatformSwapper::onCreate() {
    m_AssetManager = AssetManager::Instance();
    m_GuiImage = object().get<platform::ui::Image>();
    SwapAsset();
}

void ImageAssetPlatformSwapper::SwapAsset() {
    if (!m_AssetManager) m_AssetManager = AssetManager::Instance();
    SpriteAtlasLookup* lookup = m_AssetManager->GetManagedComponent<SpriteAtlasLookup>(SpriteAtlasLookupName);
    std::shared_ptr<platform::render::Sprite> sprite = lookup ? lookup->GetSpriteByName(SpriteName) : nullptr;
    if (platform::ui::Image* image = m_GuiImage.get()) image->setSprite(sprite);
    UpdateShaders();
}

void ImageAssetPlatformSwapper::DisposeSelf() {
    m_AssetManager.reset();
    m_GuiImage.reset();
    AbstractAssetPlatformSwapper::DisposeSelf();
}

}  // namespace velmo
