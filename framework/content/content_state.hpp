#pragma once

namespace velmo {

// Where a screen stands in its life: loading, playing in, shown, playing out, gone.
enum class ContentState { Initializing = 0, PlayingIn = 1, PlayedIn = 2, PlayingOut = 3, PlayedOut = 4 };

}  // namespace velmo
