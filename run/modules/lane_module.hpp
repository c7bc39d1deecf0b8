#pragma once
// The lane an actor is in; the gravity module reads it for the ground lookup.
#include "run/constants/lane.hpp"
#include "run/modules/abstract_module.hpp"

namespace kvo::zeph {

class LaneModule : public AbstractModule {
public:
    ModuleSlot Slot() const override { return ModuleSlot::LANE; }
    Lane CurrentLane() const { return m_CurrentLane; }
    void SetCurrentLane(Lane lane) { m_CurrentLane = lane; }

    // Back to MIDDLE.
    void Init(AbstractActor* actor) override {
        AbstractModule::Init(actor);
        m_CurrentLane = Lane::MIDDLE;
    }

protected:
    void DisposeSelf() override { AbstractModule::DisposeSelf(); }

private:
    Lane m_CurrentLane = Lane::MIDDLE;
};

}  // namespace kvo::zeph
