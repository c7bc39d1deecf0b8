#pragma once
// A record's change announcer: observers subscribe to OnPropertyChanged and compare the names.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/event_handler_extensions.hpp"
#include "framework/core/v_abstract_disposable.hpp"
#include "framework/data/binding_event_args.hpp"

namespace velmo {

class BindingHelper : public VAbstractDisposable {
public:
    using Filter = TypedEventHandler<BindingEventArgs>::Filter;

    // The sender is the record that owns this object; every raise passes it on.
    explicit BindingHelper(void* sender) : m_Sender(sender), m_Args(std::string()) {}

    TypedEventHandler<BindingEventArgs> OnPropertyChanged;

    // Adds obj's handler to OnPropertyChanged, in order with every other subscription; it is called
    // only for the names given (none: for every name). OnPropertyChanged.remove takes it out again.
    template <typename T>
    void Subscribe(T* obj, void (T::*handler)(void*, const BindingEventArgs&),
                   std::initializer_list<std::string_view> propertyNames) {
        Subscribe(obj, handler,
                  std::span<const std::string_view>(propertyNames.begin(), propertyNames.size()));
    }
    template <typename T>
    void Subscribe(T* obj, void (T::*handler)(void*, const BindingEventArgs&),
                   std::span<const std::string_view> propertyNames) {
        OnPropertyChanged.add(obj, handler, FilterOf(propertyNames));
    }

    // Raises OnPropertyChanged with the sender and the name; nothing happens without subscribers.
    void Dispatch(std::string_view propertyName);

protected:
    void DisposeSelf() override;

private:
    // Each name a subscription asked for owns one bit; the last bit stands for every other name.
    static constexpr size_t kNamedBits = sizeof(Filter) * 8 - 1;
    static constexpr Filter kOtherNames = Filter(1) << kNamedBits;

    Filter FilterOf(std::span<const std::string_view> propertyNames);
    Filter BitOf(std::string_view propertyName) const;

    void* m_Sender;
    // Reused by the outermost raise so that a dispatch allocates nothing once the name fits.
    BindingEventArgs m_Args;
    int m_Depth = 0;
    std::vector<std::string> m_Names;  // index = bit
};

}  // namespace velmo
