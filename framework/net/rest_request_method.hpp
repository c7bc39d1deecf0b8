#pragma once
// The HTTP method of a REST service.
#include <cstdint>

namespace velmo {

enum class RESTRequestMethod : int32_t { GET = 0, POST = 1 };

}  // namespace velmo
