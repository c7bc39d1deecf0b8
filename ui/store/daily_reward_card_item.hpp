#pragma once
// The reward tile of a daily reward step: an icon and an amount.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace kvo::zeph {

class DailyRewardCardItem : public velmo::VBehaviour {
public:
    platform::Ref<platform::ui::Image> m_Icon;
    platform::Ref<platform::ui::Text> m_QuantityText;

    // The amount with group separators and no decimals.
    void SetQuantity(int64_t quantity);
    std::string QuantityText() const;
    void SetQuantityText(const std::string& text);
    void SetIcon(std::shared_ptr<platform::render::Sprite> sprite);
};

}  // namespace kvo::zeph
