#include "framework/content/single_group_mode.hpp"

#include <typeinfo>

#include "framework/content/abstract_content.hpp"
#include "framework/content/abstract_content_controller.hpp"
#include "framework/content/content_group.hpp"
#include "framework/delayed/update_handle.hpp"

namespace velmo {

SingleGroupMode::SingleGroupMode(ContentGroup* group, std::shared_ptr<UpdateHandle> updateHandle)
    : m_Group(group), m_UpdateHandle(std::move(updateHandle)) {}

SingleGroupMode::~SingleGroupMode() {
    if (m_ActiveController) Unsubscribe(*m_ActiveController);
}

void SingleGroupMode::Show(const std::shared_ptr<AbstractContentController>& controller, bool forceShow) {
    if (controller == m_ActiveController) return;
    if (!forceShow && controller && m_ActiveController &&
        typeid(*controller) == typeid(*m_ActiveController)) {
        return;
    }
    m_PendingController = controller;
    if (!m_ActiveController) {
        if (m_UpdateHandle && !m_UpdateHandle->IsDisposed()) {
            m_UpdateHandle->CallLaterFrames(1, [this, alive = lifeToken()] {
                if (!alive.expired()) LoadPending();
            });
        }
        return;
    }
    if (m_IsActiveDisposing) return;

    std::shared_ptr<AbstractContentController> active = m_ActiveController;
    if (active->IsDisposed()) {
        // Disposed from outside (its content destroyed): nothing left to play out.
        DisposeActive();
        LoadPending();
        return;
    }
    m_IsActiveDisposing = true;
    active->OnRequestClear.remove(this, &SingleGroupMode::HandleRequestClear);
    // Listen for the play-out from here on, so that a screen told to play out before its content
    // exists (or before its play-in began) still hands the group on when it has played out.
    active->OnPlayOutComplete.remove(this, &SingleGroupMode::HandlePlayOutComplete);
    active->OnPlayOutComplete.add(this, &SingleGroupMode::HandlePlayOutComplete);
    active->InternalPlayOut();
}

void SingleGroupMode::LoadPending() {
    if (!m_PendingController) return;
    m_ActiveController = std::move(m_PendingController);
    m_PendingController = nullptr;
    std::shared_ptr<AbstractContentController> active = m_ActiveController;
    active->OnLoadContentSuccess.add(this, &SingleGroupMode::HandleLoadContentSuccess);
    active->InternalLoadContent();
}

void SingleGroupMode::HandleLoadContentSuccess(void*, const EventArgs&) {
    std::shared_ptr<AbstractContentController> active = m_ActiveController;
    if (!active) return;
    active->OnLoadContentSuccess.remove(this, &SingleGroupMode::HandleLoadContentSuccess);

    if (AbstractContent* content = active->GetContent<AbstractContent>()) {
        platform::Transform& transform = content->sceneObject().transform();
        transform.setParent(m_Group ? &m_Group->sceneObject().transform() : nullptr, false);
        transform.setLocalPosition(platform::Vec3(0.0f));
        transform.setLocalRotation(platform::identityQuat());
        transform.setLocalScale(platform::Vec3(1.0f));
    }
    active->InitAfterTemplateLoadComplete();
    if (active != m_ActiveController || active->IsDisposed()) return;

    if (active->IsClearRequested) {
        DisposeActive();
        LoadPending();
        return;
    }
    // Already told to play out while loading: no play-in; its play-out completion moves the group on.
    if (m_IsActiveDisposing) return;
    active->OnPlayInComplete.add(this, &SingleGroupMode::HandlePlayInComplete);
    active->OnPlayOutComplete.add(this, &SingleGroupMode::HandlePlayOutComplete);
    active->OnRequestClear.add(this, &SingleGroupMode::HandleRequestClear);
    active->InternalPlayIn();
}

void SingleGroupMode::HandlePlayInComplete(void*, const EventArgs&) {
    std::shared_ptr<AbstractContentController> active = m_ActiveController;
    if (!active) return;
    active->OnPlayInComplete.remove(this, &SingleGroupMode::HandlePlayInComplete);
    active->InternalInit();
}

void SingleGroupMode::HandleRequestClear(void*, const EventArgs&) {
    std::shared_ptr<AbstractContentController> active = m_ActiveController;
    if (!active) return;
    active->OnPlayInComplete.remove(this, &SingleGroupMode::HandlePlayInComplete);
    active->OnRequestClear.remove(this, &SingleGroupMode::HandleRequestClear);
    Show(nullptr, false);
}

void SingleGroupMode::HandlePlayOutComplete(void*, const EventArgs&) {
    DisposeActive();
    LoadPending();
}

void SingleGroupMode::Unsubscribe(AbstractContentController& controller) {
    controller.OnLoadContentSuccess.remove(this, &SingleGroupMode::HandleLoadContentSuccess);
    controller.OnPlayInComplete.remove(this, &SingleGroupMode::HandlePlayInComplete);
    controller.OnPlayOutComplete.remove(this, &SingleGroupMode::HandlePlayOutComplete);
    controller.OnRequestClear.remove(this, &SingleGroupMode::HandleRequestClear);
}

void SingleGroupMode::DisposeActive() {
    m_IsActiveDisposing = false;
    std::shared_ptr<AbstractContentController> active = std::move(m_ActiveController);
    m_ActiveController = nullptr;
    if (!active) return;
    Unsubscribe(*active);
    active->Dispose();
}

void SingleGroupMode::DisposeSelf() {
    m_Group = nullptr;
    m_UpdateHandle = nullptr;
}

}  // namespace velmo
