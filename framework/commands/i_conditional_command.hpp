#pragma once
// A command that reports whether its work succeeded.
#include "framework/commands/i_command.hpp"

namespace velmo {

class IConditionalCommand : public virtual ICommand {
public:
    virtual bool WasSuccessful() const = 0;
};

}  // namespace velmo
