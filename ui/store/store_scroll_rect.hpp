#pragma once
// The store's scroll view: keeps the culling of every cell under it up to date on each fixed
// update while it is enabled.
#include <memory>
#include <vector>

#include "platform/core/ref.hpp"
#include "platform/ui/scroll_rect.hpp"

namespace velmo {
class UpdateHandle;
}

namespace kvo::zeph {

class CanvasCull;

class StoreScrollRect : public platform::ui::ScrollRect {
public:
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    size_t ScrollItemCount() const { return m_ScrollItems.size(); }

private:
    void HandleFixedUpdate();
    void Subscribe();
    void Unsubscribe();

    std::shared_ptr<velmo::UpdateHandle> m_UpdateHandle;
    std::vector<platform::Ref<CanvasCull>> m_ScrollItems;
    bool m_IsSubscribed = false;
};

}  // namespace kvo::zeph
