#include "framework/content/content_group.hpp"

#include "framework/content/abstract_content_controller.hpp"

namespace velmo {

ContentGroup::~ContentGroup() {
    if (m_GroupMode) m_GroupMode->Dispose();
}

void ContentGroup::Show(const std::shared_ptr<AbstractContentController>& controller, bool forceShow) {
    if (m_GroupMode) m_GroupMode->Show(controller, forceShow);
}

void ContentGroup::Clear() {
    if (m_GroupMode) m_GroupMode->Clear();
}

std::shared_ptr<AbstractContentController> ContentGroup::ActiveController() const {
    return m_GroupMode ? m_GroupMode->ActiveController() : nullptr;
}

std::shared_ptr<AbstractContentController> ContentGroup::PendingController() const {
    return m_GroupMode ? m_GroupMode->PendingController() : nullptr;
}

}  // namespace velmo
