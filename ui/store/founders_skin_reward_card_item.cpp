/*
 * Forces a canvas update when the item starts, without waiting for the regular one.
 */
#include "ui/store/founders_skin_reward_card_item.hpp"

#include "platform/ui/canvas.hpp"

namespace kvo::zeph {

void FoundersSkinRewardCardItem::onStart() {
    platform::ui::forceUpdateCanvases();
}

}  // namespace kvo::zeph
