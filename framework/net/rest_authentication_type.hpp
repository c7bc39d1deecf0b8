#pragma once
// The authentication schemes a REST service can send.
#include <cstdint>

namespace velmo {

enum class RESTAuthenticationType : int32_t { BASIC = 0 };

}  // namespace velmo
