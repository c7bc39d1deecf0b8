#pragma once

namespace velmo {

// How a content group treats several screens.
enum class ContentGroupMode { SINGLE = 0, MULTIPLE = 1, STACK = 2, QUEUE = 3 };

}  // namespace velmo
