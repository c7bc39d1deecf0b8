#include "framework/data/v_abstract_data_vo.hpp"

namespace velmo {

std::shared_ptr<BindingHelper> VAbstractDataVO::Bindings() const {
    if (!m_Bindings && !m_BindingsReleased && !IsDisposed()) {
        // The sender is the whole record, whatever its type.
        void* sender = dynamic_cast<void*>(const_cast<VAbstractDataVO*>(this));
        m_Bindings = std::make_shared<BindingHelper>(sender);
    }
    return m_Bindings;
}

void VAbstractDataVO::DisposeSelf() {
    m_BindingsReleased = true;
    if (m_Bindings) {
        std::shared_ptr<BindingHelper> bindings = std::move(m_Bindings);
        m_Bindings.reset();
        bindings->Dispose();
    }
    VAbstractDisposable::DisposeSelf();
}

}  // namespace velmo
