#pragma once
// Operations on top-level tweens. Each runs user code behind the safe-mode guard: an exception
// from a getter, setter or callback kills the tween and logs "[Tween] - " + its text.
#include "platform/tween/detail/node.hpp"

namespace platform::tween::detail {

void updateRoot(Node& n, double delta);
void completeRoot(Node& n);
void killRoot(Node& n, bool complete);
// Dead without callbacks (target destroyed, exception, clear).
void killSilently(Node& n);
void rewindRoot(Node& n, bool playAfter);
void seekRoot(Node& n, double seconds);
void playRoot(Node& n);
void pauseRoot(Node& n);

}  // namespace platform::tween::detail
