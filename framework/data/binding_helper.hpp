#pragma once
// A record's change announcer: observers subscribe to OnPropertyChanged and compare the names.
#include <string>
#include <string_view>

#include "framework/core/event_handler_extensions.hpp"
#include "framework/core/v_abstract_disposable.hpp"
#include "framework/data/binding_event_args.hpp"

namespace velmo {

class BindingHelper : public VAbstractDisposable {
public:
    // The sender is the record that owns this object; every raise passes it on.
    explicit BindingHelper(void* sender) : m_Sender(sender), m_Args(std::string()) {}

    TypedEventHandler<BindingEventArgs> OnPropertyChanged;

    // Raises OnPropertyChanged with the sender and the name; nothing happens without subscribers.
    void Dispatch(std::string_view propertyName);

protected:
    void DisposeSelf() override;

private:
    void* m_Sender;
    // Reused by the outermost raise so that a dispatch allocates nothing once the name fits.
    BindingEventArgs m_Args;
    int m_Depth = 0;
};

}  // namespace velmo
