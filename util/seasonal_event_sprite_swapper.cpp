/*
 * Asks the application for one sprite and writes it to a single image and a list of images. Either
 * onStart or the first onUpdate runs DoSwap, and _hasSwapped stops later updates from repeating
 * it.
 */
#include "util/seasonal_event_sprite_swapper.hpp"

#include "app/zeph_application.hpp"
#include "platform/render/sprite.hpp"
#include "platform/ui/image.hpp"

namespace kvo::zeph {

SeasonalEventSpriteSwapper::SeasonalEventSpriteSwapper() : platform::Component(platform::Hooks::Update) {}

void SeasonalEventSpriteSwapper::onStart() {
    if (!waitForUpdate) DoSwap();
}

void SeasonalEventSpriteSwapper::onUpdate() {
    if (!_hasSwapped) DoSwap();
}

void SeasonalEventSpriteSwapper::DoSwap() {
    // Set before the lookup, so a missing application or sprite also counts as done and is not
    // retried.
    _hasSwapped = true;
    ZEPHApplication* app = ZEPHApplication::Instance();
    std::shared_ptr<platform::render::Sprite> sprite = app ? app->GetSeasonalSprite(spriteKey) : nullptr;
    if (!sprite) return;
    if (platform::ui::Image* main = image.get()) main->setSprite(sprite);
    for (const platform::Ref<platform::ui::Image>& each : images)
        if (platform::ui::Image* live = each.get()) live->setSprite(sprite);
}

}  // namespace kvo::zeph
