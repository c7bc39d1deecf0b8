/*
 * Gathers the culling components under the scroll view at start and refreshes them on each fixed
 * update. The update handle is made in onStart, so an earlier onEnable subscribes nothing and
 * onStart does it instead.
 */
#include "ui/store/store_scroll_rect.hpp"

#include "framework/delayed/update_handle.hpp"
#include "platform/core/object.hpp"
#include "ui/widgets/canvas_cull.hpp"

namespace kvo::zeph {

void StoreScrollRect::onStart() {
    m_ScrollItems.clear();
    // The list is a snapshot: a cell added after the start is not culled from here.
    for (CanvasCull* cull : object().getAllInChildren<CanvasCull>(true)) m_ScrollItems.emplace_back(cull);
    m_UpdateHandle = velmo::UpdateHandle::Create(object().name());
    Subscribe();
}

void StoreScrollRect::onEnable() {
    Subscribe();
}

void StoreScrollRect::onDisable() {
    Unsubscribe();
    platform::ui::ScrollRect::onDisable();
}

void StoreScrollRect::onDestroy() {
    Unsubscribe();
    if (m_UpdateHandle) m_UpdateHandle->Dispose();
    m_UpdateHandle = nullptr;
    platform::ui::ScrollRect::onDestroy();
}

void StoreScrollRect::Subscribe() {
    // The flag keeps onStart and onEnable from registering the handler twice.
    if (m_IsSubscribed || !m_UpdateHandle) return;
    m_IsSubscribed = true;
    m_UpdateHandle->OnFixedUpdate.add(this, &StoreScrollRect::HandleFixedUpdate);
}

void StoreScrollRect::Unsubscribe() {
    if (!m_IsSubscribed) return;
    m_IsSubscribed = false;
    if (m_UpdateHandle) m_UpdateHandle->OnFixedUpdate.remove(this, &StoreScrollRect::HandleFixedUpdate);
}

void StoreScrollRect::HandleFixedUpdate() {
    for (const auto& item : m_ScrollItems) {
        // A cell may be destroyed after it was collected, which leaves its reference empty.
        if (CanvasCull* cull = item.get()) cull->UpdateCulling();
    }
}

}  // namespace kvo::zeph
