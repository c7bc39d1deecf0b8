#include "framework/net/rest_queue_life_cycle.hpp"

#include "framework/net/rest_service.hpp"

namespace velmo {

void RESTQueueLifeCycle::DisposeSelf() {
    m_IsDisposingQueue = true;
    RESTService::DisposeQueue();
    VBehaviour::DisposeSelf();
}

}  // namespace velmo
