#pragma once
// The rerun modal's template references.
#include <vector>

#include "app/screens/abstract_zeph_content.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/text.hpp"
#include "ui/widgets/sfx_button.hpp"

namespace kvo::zeph {

class ModalRerunContent : public AbstractZEPHContent {
public:
    platform::Ref<SFXButton> CancelButton;
    platform::Ref<SFXButton> RerunButton;
    platform::Ref<platform::ui::Text> PrevTier;
    platform::Ref<platform::ui::Text> NewTier;
    platform::Ref<platform::ui::Text> HeaderLbl;
    platform::Ref<platform::ui::Text> MessageLbl;
    platform::Ref<platform::ui::Text> ReceiveLbl;
    platform::Ref<platform::ui::Text> CosmeticTitleLbl;
    platform::Ref<platform::ui::Text> YouWillKeepLbl;
    // One reward picture per rerun level from 0.
    std::vector<platform::Ref<platform::Object>> CosmeticRewardTiers;
    // The dimmed background and the panel.
    platform::Ref<platform::ui::CanvasGroup> BGGroup;
    platform::Ref<platform::ui::CanvasGroup> ContentGroup;
};

}  // namespace kvo::zeph
