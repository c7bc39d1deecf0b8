#pragma once
// Sequences: timelines of tweens, nested sequences, intervals and callbacks.
#include <memory>

#include "platform/tween/handle.hpp"

namespace platform::tween {

// Handle to a sequence. A tween placed in a sequence belongs to it: its delay shifts its place,
// infinite loops run once, its own time scale and update phase are the sequence's, and it is
// driven (and killed) only through the sequence; a tween whose target died is skipped. Tweens
// read their start values when the playhead first reaches them. A sequence can be built until
// it starts; later changes are ignored with a warning.
class Sequence : public Chain<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::Node> node) : Chain(std::move(node)) {}

    // At the current end.
    Sequence& append(const Handle& tween);
    // At the place of the last tween appended, joined or inserted.
    Sequence& join(const Handle& tween);
    // At `time` seconds.
    Sequence& insert(float time, const Handle& tween);
    Sequence& appendInterval(float seconds);
    // Moves everything already placed later by `seconds`.
    Sequence& prependInterval(float seconds);
    Sequence& appendCallback(Callback fn);
    Sequence& insertCallback(float time, Callback fn);

private:
    bool place(double at, const Handle& tween, const char* what);
    bool editable(const char* what) const;
};

// A new, empty sequence; it plays from the next update of its phase.
Sequence sequence();

}  // namespace platform::tween
