#pragma once
// The idle motion of a Library obstacle visual, chosen in its template: a poke or a slow turn,
// started once when the component starts.
#include <cstdint>

#include "framework/core/v_behaviour.hpp"
#include "platform/tween/sequence.hpp"

namespace kvo::zeph {

class LibraryObstacleVisual : public velmo::VBehaviour {
public:
    enum class EAnimType : int32_t { Poke = 0, Rotate = 1 };

    EAnimType m_AnimType = EAnimType::Poke;
    platform::tween::Sequence m_AnimSequence;

protected:
    void onStart() override;
    void DisposeSelf() override;
};

}  // namespace kvo::zeph
