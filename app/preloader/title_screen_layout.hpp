#pragma once
// The title artwork's idle animation: the bosses' limbs sway and two lightning images flash, each
// on its own endless sequence.
#include "platform/core/ref.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "ui/menu/parallax_card_layout.hpp"

namespace kvo::zeph {

class TitleScreenLayout : public ParallaxCardLayout {
public:
    platform::Ref<platform::ui::RectTransform> m_ChestTentacle1;
    platform::Ref<platform::ui::RectTransform> m_ChestTentacle2;
    platform::Ref<platform::ui::RectTransform> m_CanArm;
    platform::Ref<platform::ui::Image> m_Lightning1;
    platform::Ref<platform::ui::Image> m_Lightning2;

    void Init(bool enableAnimations) override;

protected:
    void BuildSequences() override;

private:
    void AddFlash(platform::ui::Image* lightning, float startDelay, float fadeOutTime, float wait);
};

}  // namespace kvo::zeph
