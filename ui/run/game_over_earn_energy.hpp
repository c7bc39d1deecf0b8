#pragma once
// The card shown when the run picked up energy; everything it shows comes from its template.
#include "ui/run/abstract_game_over_card.hpp"

namespace kvo::zeph {

class GameOverEarnEnergy : public AbstractGameOverCard {
public:
    static constexpr const char* TEMPLATE_ID = "GameOverEarnEnergyCard_VProc.template";
    static constexpr float SHOW_TIME = 1.5f;

protected:
    platform::tween::Sequence BuildPopulateSequence() override {
        platform::tween::Sequence sequence = NewSequence();
        sequence.appendInterval(SHOW_TIME);
        return sequence;
    }
};

}  // namespace kvo::zeph
