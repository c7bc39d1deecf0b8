#include "framework/commands/sequential_command.hpp"

namespace velmo {

template class TypedSequentialCommand<ICommand>;

}  // namespace velmo
