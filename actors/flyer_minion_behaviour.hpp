#pragma once
// The flyer ("minion_flyer"). So far it follows the shared rules only: it runs at its own speed,
// takes hits, dies and is dazed; its hover and volleys are added in place.
#include "actors/base_minion_behaviour.hpp"

namespace kvo::zeph {

class FlyerMinionBehaviour : public BaseMinionBehaviour {
public:
    explicit FlyerMinionBehaviour(kvo::zeph::Minion* minion) : BaseMinionBehaviour(minion) {}

    void Update(float deltaTime) override {
        if (MinionMoveState() != kvo::zeph::MinionMoveState::DEATH) BaseMinionBehaviour::Update(deltaTime);
    }

protected:
    void InternalHandleEnterDazedState() override {}
    void InternalHandleExitDazedState() override {}
};

}  // namespace kvo::zeph
