#pragma once
// The idle poke of a Junkyard obstacle visual, started once when the component starts.
#include "framework/core/v_behaviour.hpp"
#include "platform/tween/sequence.hpp"

namespace kvo::zeph {

class JunkyardObstacleVisual : public velmo::VBehaviour {
public:
    platform::tween::Sequence m_PokeSequence;

protected:
    void onStart() override;
    void DisposeSelf() override;
};

}  // namespace kvo::zeph
