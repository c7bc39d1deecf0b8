#pragma once
// The arguments of a record's change event: which property changed.
#include <string>
#include <utility>

#include "framework/core/event_handler_extensions.hpp"

namespace velmo {

class BindingEventArgs : public EventArgs {
public:
    explicit BindingEventArgs(std::string propertyName) : PropertyName(std::move(propertyName)) {}

    std::string PropertyName;
};

}  // namespace velmo
