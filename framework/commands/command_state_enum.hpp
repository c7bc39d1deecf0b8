#pragma once
// The life of a command: idle, executing, complete, disposed.
#include <cstdint>

namespace velmo {

enum class CommandStateEnum : int32_t { IDLE = 0, EXECUTING = 1, COMPLETE = 2, DISPOSED = 3 };

}  // namespace velmo
