#include "framework/data/binding_helper.hpp"

#include <algorithm>

namespace velmo {

BindingHelper::Filter BindingHelper::FilterOf(std::span<const std::string_view> propertyNames) {
    if (propertyNames.empty()) return TypedEventHandler<BindingEventArgs>::kAllBits;
    Filter filter = 0;
    for (std::string_view name : propertyNames) {
        auto it = std::find(m_Names.begin(), m_Names.end(), name);
        if (it == m_Names.end()) {
            // Out of bits: the handler hears every name, as an unfiltered one does.
            if (m_Names.size() == kNamedBits) return TypedEventHandler<BindingEventArgs>::kAllBits;
            it = m_Names.insert(m_Names.end(), std::string(name));
        }
        filter |= Filter(1) << (it - m_Names.begin());
    }
    return filter;
}

BindingHelper::Filter BindingHelper::BitOf(std::string_view propertyName) const {
    for (size_t i = 0; i < m_Names.size(); ++i)
        if (m_Names[i] == propertyName) return Filter(1) << i;
    return kOtherNames;
}

void BindingHelper::Dispatch(std::string_view propertyName) {
    if (OnPropertyChanged.empty()) return;
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    };
    const Filter bit = BitOf(propertyName);
    if (m_Depth > 0) {
        // A handler dispatches again: the outer raise's arguments stay as they were.
        const BindingEventArgs args{std::string(propertyName)};
        const Depth depth(m_Depth);
        OnPropertyChanged.raiseFiltered(bit, m_Sender, args);
        return;
    }
    m_Args.PropertyName.assign(propertyName);
    const Depth depth(m_Depth);
    OnPropertyChanged.raiseFiltered(bit, m_Sender, m_Args);
}

void BindingHelper::DisposeSelf() {
    OnPropertyChanged.clear();
    m_Sender = nullptr;
    VAbstractDisposable::DisposeSelf();
}

}  // namespace velmo
