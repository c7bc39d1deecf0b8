#pragma once
// Raises OnPreview when a cosmetic is shown outside a run: on enable in the menus, or on request.
#include "platform/core/component.hpp"
#include "platform/core/event.hpp"

namespace kvo::zeph {

class CosmeticPreviewLogic : public platform::Component {
public:
    platform::Event<> OnPreview;

    // Raises OnPreview, also during a run.
    void NotifyDisplayMenuPreview();

protected:
    void onEnable() override;
};

}  // namespace kvo::zeph
