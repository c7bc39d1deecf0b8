#pragma once
// A record's change announcer: observers subscribe to OnPropertyChanged and compare the names.
#include <string>

#include "framework/core/event_handler_extensions.hpp"
#include "framework/core/v_abstract_disposable.hpp"
#include "framework/data/binding_event_args.hpp"

namespace velmo {

class BindingHelper : public VAbstractDisposable {
public:
    // The sender is the record that owns this object; every raise passes it on.
    explicit BindingHelper(void* sender) : m_Sender(sender) {}

    TypedEventHandler<BindingEventArgs> OnPropertyChanged;

    // Raises OnPropertyChanged with the sender and the name; nothing happens without subscribers.
    void Dispatch(const std::string& propertyName);

protected:
    void DisposeSelf() override;

private:
    void* m_Sender;
};

}  // namespace velmo
