#pragma once
// Base of the visual effects an Effect actor hosts: it plays one frame after placement, takes the
// actor's time step and raises OnComplete when it is done.
#include "framework/core/v_behaviour.hpp"
#include "platform/core/event.hpp"
#include "platform/math/vector.hpp"

namespace kvo::zeph {

class AbstractEffect : public velmo::VBehaviour {
public:
    platform::Event<> OnComplete;

    // Where the hosting actor puts its position child.
    virtual platform::Vec3 Offset() const { return platform::Vec3(0.0f); }
    virtual void Play() = 0;
    virtual void UpdateEffect(float deltaTime) { (void)deltaTime; }

protected:
    void DisposeSelf() override {
        OnComplete.clear();
        velmo::VBehaviour::DisposeSelf();
    }
};

}  // namespace kvo::zeph
