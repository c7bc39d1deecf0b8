#pragma once
// The optional drawing front end, called in phase 8.3. None is installed today.
#include <functional>

#include "platform/core/engine_system.hpp"

namespace platform::host {

class HostSystem : public EngineSystem {
public:
    PhaseSet phases() const override { return phaseSet(Phase::Render); }
    void onPhase(Phase phase) override {
        if (phase == Phase::Render && frontEnd_) frontEnd_();
    }
    void setFrontEnd(std::function<void()> fn) { frontEnd_ = std::move(fn); }

private:
    std::function<void()> frontEnd_;
};

}  // namespace platform::host
