#include "framework/content/abstract_content.hpp"

#include "framework/content/abstract_content_controller.hpp"

namespace velmo {

void AbstractContent::DisposeSelf() {
    m_IsContentDisposed = true;
    std::shared_ptr<AbstractContentController> controller = m_Controller.lock();
    m_Controller.reset();
    if (controller && !controller->IsDisposed() && !controller->IsControllerDisposed()) controller->Dispose();
}

}  // namespace velmo
