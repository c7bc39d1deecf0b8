#pragma once
// Operations on top-level tweens. Each runs user code behind the safe-mode guard: an exception
// from a getter, setter or callback kills the tween and logs "[Tween] - " + its text.
#include <exception>

#include "platform/tween/detail/node.hpp"
#include "platform/tween/detail/transform_tweeners.hpp"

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

// Logs an exception (null text: of an unknown kind) from a root's step and kills the root.
[[gnu::cold]] void failed(Node& root, const char* what);

// updateRoot for a steady sequence (Node::steadyStep) that reaches `local`.
void stepSequence(Node& n, double local);

// updateRoot's step of a steady sequence or quiet transform axis tween; false, having changed
// nothing, for every other step.
[[gnu::always_inline]] inline bool steadyRoot(Node& n, double delta) {
    if (n.kernel == Kernel::Sequence) {
        double local;
        if (!n.steadyStep(delta, local)) return false;
        stepSequence(n, local);
        return true;
    }
    if (n.kernel != Kernel::TransformAxis) return false;
    try {
        return static_cast<TransformTweener<float>&>(n).quietRootStep(delta);
    } catch (const std::exception& e) {
        failed(n, e.what());
    } catch (...) {
        failed(n, nullptr);
    }
    return true;
}

}  // namespace platform::tween::detail
