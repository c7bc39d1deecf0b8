#pragma once
// A group mode that shows one screen at a time; a new screen waits until the old one has played
// out and been disposed.
#include <cstdint>
#include <memory>

#include "framework/content/i_content_group_mode.hpp"
#include "framework/core/event_handler_extensions.hpp"
#include "framework/core/v_abstract_disposable.hpp"

namespace velmo {

class ContentGroup;
class UpdateHandle;

class SingleGroupMode : public VAbstractDisposable, public IContentGroupMode {
public:
    SingleGroupMode(ContentGroup* group, std::shared_ptr<UpdateHandle> updateHandle);
    ~SingleGroupMode() override;

    bool IsDisposed() const override { return VAbstractDisposable::IsDisposed(); }
    void Dispose() override { VAbstractDisposable::Dispose(); }

    std::shared_ptr<AbstractContentController> ActiveController() const override {
        return m_ActiveController;
    }
    std::shared_ptr<AbstractContentController> PendingController() const override {
        return m_PendingController;
    }
    void Show(const std::shared_ptr<AbstractContentController>& controller, bool forceShow) override;
    void Clear() override { Show(nullptr, false); }

protected:
    void DisposeSelf() override;

private:
    void LoadPending();
    void DisposeActive();
    void HandleLoadContentSuccess(void* sender, const EventArgs& args);
    void HandlePlayInComplete(void* sender, const EventArgs& args);
    void HandlePlayOutComplete(void* sender, const EventArgs& args);
    void HandleRequestClear(void* sender, const EventArgs& args);
    void Unsubscribe(AbstractContentController& controller);

    std::shared_ptr<AbstractContentController> m_ActiveController;
    std::shared_ptr<AbstractContentController> m_PendingController;
    ContentGroup* m_Group = nullptr;
    std::shared_ptr<UpdateHandle> m_UpdateHandle;
    bool m_IsActiveDisposing = false;
    uint32_t m_LoadCallID = 0;
};

}  // namespace velmo
