#pragma once
// The sequence over plain commands, the form the application uses.
#include "framework/commands/typed_sequential_command.hpp"

namespace velmo {

extern template class TypedSequentialCommand<ICommand>;

class SequentialCommand : public TypedSequentialCommand<ICommand> {
public:
    using TypedSequentialCommand<ICommand>::TypedSequentialCommand;
};

}  // namespace velmo
