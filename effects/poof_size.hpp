/*
 * Gives the three sizes that PoofEffect maps to scales.
 */
#pragma once

namespace kvo::zeph {

enum class PoofSize { SMALL = 0, MEDIUM = 1, LARGE = 2 };

}  // namespace kvo::zeph
