#pragma once
// The component on "[REST Queue]" that owns the lifetime of the REST service queue: disposing it
// (or destroying its scene object) disposes every queued service.
#include "framework/core/v_behaviour.hpp"

namespace velmo {

class RESTQueueLifeCycle : public VBehaviour {
public:
    RESTQueueLifeCycle() = default;

    // True while its disposal is taking the queue down.
    bool IsDisposingQueue() const { return m_IsDisposingQueue; }

protected:
    void DisposeSelf() override;

private:
    bool m_IsDisposingQueue = false;
};

}  // namespace velmo
