#pragma once
// Whether a REST service really sends its request or fakes the answer.
#include <cstdint>

namespace velmo {

enum class RESTResponseOverrideBehaviour : int32_t { NORMAL = 0, FORCE_SUCCESS = 1, FORCE_FAILURE = 2 };

}  // namespace velmo
