#pragma once
// Frame clocks of the current engine. Main thread only; constant within a phase.
#include <cstdint>

namespace platform {

class Time {
public:
    static constexpr float kFixedStep = 0.02f;
    static constexpr float kMaxDelta = 0.3333f;

    static float delta();          // scaled; 0.02 inside a fixed step
    static float unscaledDelta();
    static float time();           // scaled game time (fixed time inside a fixed step)
    static float unscaledTime();
    static double realTime();      // real time since start (virtual in Virtual pacing)
    static int64_t frame();        // 0 at boot, 1 for the first stepped frame
    static float scale();
    static void setScale(float scale);  // clamped to >= 0
    static float fixedStep() { return kFixedStep; }
    static float maxDelta() { return kMaxDelta; }
    static bool inFixedStep();
};

// The values behind Time, owned by the engine.
struct TimeState {
    double delta = 0;
    double unscaledDelta = 0;
    double time = 0;
    double unscaledTime = 0;
    double realTime = 0;
    double fixedTime = 0;
    int64_t frame = 0;
    double scale = 1.0;
    bool inFixedStep = false;
    int64_t fixedAccumulatorNs = 0;
};

}  // namespace platform
