/*
 * Fixes the numeric values 0 to 2 for three environments.
 */
#pragma once
#include <cstdint>

namespace kvo::zeph {

enum class EnvironmentType : int32_t { DEV = 0, QA = 1, PROD = 2 };

}  // namespace kvo::zeph
