#pragma once
// The store's free Vuzez Edir gift, claimable every 8 hours: "Claim" with the pip while it is
// due, else a disabled button counting down, refreshed once a second.
#include <memory>

#include "ui/store/abstract_store_item.hpp"

namespace platform {
class Transform;
}

namespace kvo::zeph {

class FreeGiftStoreItem : public AbstractStoreItem {
public:
    static constexpr const char* TEMPLATE_ID = "FreeGiftStoreItem_VProc.template";
    static constexpr const char* CLAIM_TEXT = "Claim";

    FreeGiftStoreItem() : AbstractStoreItem(platform::Hooks::Update) {}

    // Null when the template cannot be created.
    static FreeGiftStoreItem* Create(platform::Transform* parent);

    void Init(std::shared_ptr<AbstractStoreItemVO> record) override;
    void HandleOnEngageButtonClicked() override;
    void onUpdate() override;

    void Refresh();

private:
    static int64_t Amount();

    float nextTimerUpdate = 0.0f;
};

}  // namespace kvo::zeph
