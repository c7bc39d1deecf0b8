#include "framework/data/binding_helper.hpp"

namespace velmo {

void BindingHelper::Dispatch(const std::string& propertyName) {
    if (OnPropertyChanged.empty()) return;
    const BindingEventArgs args(propertyName);
    OnPropertyChanged.raise(m_Sender, args);
}

void BindingHelper::DisposeSelf() {
    OnPropertyChanged.clear();
    m_Sender = nullptr;
    VAbstractDisposable::DisposeSelf();
}

}  // namespace velmo
