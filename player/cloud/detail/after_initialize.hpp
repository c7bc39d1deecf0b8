#pragma once
// Holding a cloud operation back until the services are ready.
#include <functional>

#include "platform/core/task.hpp"

namespace kvo::zeph::detail {

// Runs next once the services are ready: at once, after the running initialisation, or after a
// full Initialize (which signs in) when none has started yet.
void AfterInitialize(std::function<void(const platform::Result<void>&)> next);

}  // namespace kvo::zeph::detail
