/*
 * Hands the tabbed store's controller typed references to the parts of its template and has no
 * behaviour of its own. The Ink and merchandise references form two sets that the controller shows
 * in turn, while the close button, arrows and fader serve both. The controller tests a reference
 * before using it, so a template may leave one empty.
 */
#pragma once
// The tabbed store's template references: the Ink tab with its grid of store cells and the
// merchandise tab, the close button, the scroll arrows and the fader covering the modal.
#include "app/screens/abstract_zeph_content.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/grid_layout.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/text.hpp"
#include "ui/widgets/scroll_indicator_handler.hpp"
#include "ui/widgets/sfx_button.hpp"

namespace kvo::zeph {

class ModalInGameStoreContent : public AbstractZEPHContent {
public:
    platform::Ref<SFXButton> CloseButton;
    // Fed with the scroll position of the tab on show.
    platform::Ref<kvo::zeph::ScrollIndicatorHandler> ScrollIndicatorHandler;
    platform::Ref<SFXButton> InkTabButton;
    platform::Ref<platform::Object> InkHeaderGO;
    platform::Ref<platform::Object> InkPurchaseGO;
    platform::Ref<platform::ui::Text> InkPurchaseText;
    platform::Ref<platform::ui::Text> InkText;
    platform::Ref<platform::ui::Text> InkSelectedText;
    platform::Ref<SFXButton> MerchTabButton;
    platform::Ref<platform::Object> MerchHeaderGO;
    platform::Ref<platform::ui::Text> MerchText;
    platform::Ref<platform::ui::Text> MerchSelectedText;
    platform::Ref<SFXButton> RedeemCodeButton;
    platform::Ref<platform::ui::Text> RedeemCodeText;
    platform::Ref<platform::ui::ScrollRect> BaconScroll;
    // Parent of the store cells, whose child order is the order of the grid.
    platform::Ref<platform::ui::RectTransform> BaconContent;
    platform::Ref<platform::ui::GridLayout> BaconLayoutGroup;
    platform::Ref<platform::ui::ScrollRect> MerchScroll;
    platform::Ref<platform::ui::RectTransform> MerchContent;
    platform::Ref<platform::ui::GridLayout> MerchLayoutGroup;
    // Opaque at alpha 1 and clear at 0.
    platform::Ref<platform::ui::CanvasGroup> FaderGroup;
};

}  // namespace kvo::zeph
