/*
 * Fills the tile's icon and amount, skipping a widget that is not wired; SetQuantity formats the
 * number and passes it through SetQuantityText.
 */
#include "ui/store/daily_reward_card_item.hpp"

#include "util/quantity_util.hpp"

namespace kvo::zeph {

void DailyRewardCardItem::SetQuantity(int64_t quantity) {
    SetQuantityText(QuantityUtil::FormatQuantityLongForm(quantity));
}

// Reads back the displayed, formatted text, or an empty string without a label.
std::string DailyRewardCardItem::QuantityText() const {
    return m_QuantityText ? m_QuantityText->text() : std::string();
}

void DailyRewardCardItem::SetQuantityText(const std::string& text) {
    if (m_QuantityText) m_QuantityText->setText(text);
}

void DailyRewardCardItem::SetIcon(std::shared_ptr<platform::render::Sprite> sprite) {
    if (m_Icon) m_Icon->setSprite(std::move(sprite));
}

}  // namespace kvo::zeph
