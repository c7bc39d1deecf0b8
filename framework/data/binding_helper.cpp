#include "framework/data/binding_helper.hpp"

namespace velmo {

void BindingHelper::Dispatch(std::string_view propertyName) {
    if (OnPropertyChanged.empty()) return;
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    };
    if (m_Depth > 0) {
        // A handler dispatches again: the outer raise's arguments stay as they were.
        const BindingEventArgs args{std::string(propertyName)};
        const Depth depth(m_Depth);
        OnPropertyChanged.raise(m_Sender, args);
        return;
    }
    m_Args.PropertyName.assign(propertyName);
    const Depth depth(m_Depth);
    OnPropertyChanged.raise(m_Sender, m_Args);
}

void BindingHelper::DisposeSelf() {
    OnPropertyChanged.clear();
    m_Sender = nullptr;
    VAbstractDisposable::DisposeSelf();
}

}  // namespace velmo
