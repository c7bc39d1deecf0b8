#pragma once
#include <cstdint>

namespace kvo::zeph {

enum class ErrorGenericButtonType : int32_t { BLACK = 0, WHITE = 1 };

}  // namespace kvo::zeph
