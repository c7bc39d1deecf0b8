/*
 * Fits an image's rectangle to the sprite it holds at the time of the call, so the sprite must be
 * assigned first.
 */
#include "util/ui_util.hpp"

#include "framework/assets/asset_manager.hpp"
#include "framework/assets/asset_mode_vo.hpp"
#include "platform/core/log.hpp"
#include "platform/render/sprite.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace kvo::zeph {

void UIUtil::SetTrimmedSpriteSizeAndPivot(platform::ui::Image* image) {
    // A destroyed image is treated like a null one.
    platform::ui::RectTransform* rect = image && !image->isDestroyed() ? image->rectTransform() : nullptr;
    if (!rect || !image->sprite()) {
        platform::log::error("Null image or sprite given");
        return;
    }
    // Stays 1 without an asset manager or current mode; at 2, a 200 by 100 sprite gets 100 by 50.
    float multiplier = 1.0f;
    if (velmo::AssetManager::HasInstance())
        if (const auto& mode = velmo::AssetManager::Instance()->CurrentAssetMode())
            multiplier = mode->AssetMultiplier;
    const platform::render::Sprite& sprite = *image->sprite();
    rect->setPivot(sprite.pivot());
    rect->setSizeDelta(platform::Vec2(sprite.rect().width / multiplier, sprite.rect().height / multiplier));
}

}  // namespace kvo::zeph
