#pragma once
// Clip lengths and event times of one animated actor, one row per state. The builder applies a table
// over the states it declares, so the timings live apart from the state machine.
#include <string>
#include <vector>

#include "platform/anim/animation_event.hpp"
#include "platform/anim/animator_controller.hpp"

namespace platform::anim {

struct TimedEvent {
    float normalisedTime = 0.0f;
    std::string name;
    EventArgs args = {};
};

struct StateTiming {
    std::string state;
    float length = 0.0f;  // seconds
    Loop loop = Loop::No;
    std::vector<TimedEvent> events = {};
    int layer = 0;
};

using TimingTable = std::vector<StateTiming>;

}  // namespace platform::anim
