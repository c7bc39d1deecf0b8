#pragma once
// Shared checks of the creation functions.

namespace platform::tween::detail {

// The duration in seconds; negative or non-finite values give 0 with a warning.
double checkedDuration(float seconds);

}  // namespace platform::tween::detail
