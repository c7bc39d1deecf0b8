/*
 * Samples the frame rate on a timer and keeps running figures in one shared state. Start resets
 * the figures and creates an update handle that calls SampleFPS repeatedly; Stop disposes of the
 * handle but leaves the figures. Pausing only sets a flag that SampleFPS checks, so the timer
 * keeps running.
 */
#include "util/fps_tracker.hpp"

#include <algorithm>
#include <limits>
#include <memory>

#include "framework/delayed/update_handle.hpp"
#include "platform/core/log.hpp"
#include "platform/core/reset.hpp"
#include "platform/core/time.hpp"

namespace kvo::zeph {

namespace {

struct State {
    std::shared_ptr<velmo::UpdateHandle> UpdateHandle;
    bool IsRunning = false;
    bool IsPaused = false;
    float FPSCurrent = 0.0f;
    float FPSAvg = 0.0f;
    float FPSMin = 0.0f;
    float FPSMax = 0.0f;
    int32_t SampleCount = 0;
};

State s_State;

PLATFORM_RESET_HOOK(kvoZephFPSTracker) {
    s_State = State();
}

}  // namespace

void FPSTracker::Start() {
    if (s_State.IsRunning) {
        platform::log::error("FPS tracking already started.");
        return;
    }
    s_State.IsRunning = true;
    s_State.IsPaused = false;
    // The extremes are seeded the wrong way round so that the first accepted sample replaces both.
    s_State.FPSMin = std::numeric_limits<float>::max();
    s_State.FPSMax = -std::numeric_limits<float>::max();
    s_State.FPSAvg = 0.0f;
    s_State.SampleCount = 0;
    s_State.UpdateHandle = velmo::UpdateHandle::Create("FPSTracker");
    s_State.UpdateHandle->CallLaterEverySeconds(SAMPLE_RATE, [] { SampleFPS(); });
}

void FPSTracker::Pause() {
    s_State.IsPaused = true;
}

void FPSTracker::Resume() {
    s_State.IsPaused = false;
}

void FPSTracker::Stop() {
    if (!s_State.IsRunning) {
        platform::log::error("FPS tracking not running, nothing to stop.");
        return;
    }
    s_State.IsRunning = false;
    // Moving the handle out first means the shared state no longer holds it while it is being
    // disposed of.
    if (std::shared_ptr<velmo::UpdateHandle> handle = std::move(s_State.UpdateHandle)) handle->Dispose();
    s_State.UpdateHandle.reset();
}

void FPSTracker::SampleFPS() {
    // Cleared before the checks, so a paused or rejected sample reads as 0 while the other figures
    // stay unchanged.
    s_State.FPSCurrent = 0.0f;
    if (s_State.IsPaused) return;
    // Measures only the frame in which the sample falls, in unscaled time, so slowing the game
    // does not distort the rate.
    const float frameTime = platform::Time::unscaledDelta();
    // A frame of no measurable length is no sample (its rate would be infinite).
    if (!(frameTime > 0.0f)) return;
    const float rate = 1.0f / frameTime;
    // Frames longer than half a second are left out of the figures.
    if (rate < 2.0f) return;
    s_State.FPSCurrent = rate;
    s_State.FPSMin = std::min(s_State.FPSMin, rate);
    s_State.FPSMax = std::max(s_State.FPSMax, rate);
    const float n = static_cast<float>(s_State.SampleCount);
    // Running mean without stored samples: an average of 50 over 3 samples and a new rate of 30
    // give (30 + 150) / 4 = 45.
    s_State.FPSAvg = (rate + s_State.FPSAvg * n) / (n + 1.0f);
    ++s_State.SampleCount;
}

bool FPSTracker::IsRunning() {
    return s_State.IsRunning;
}
bool FPSTracker::IsPaused() {
    return s_State.IsPaused;
}
float FPSTracker::FPSCurrent() {
    return s_State.FPSCurrent;
}
float FPSTracker::FPSAvg() {
    return s_State.FPSAvg;
}
float FPSTracker::FPSMin() {
    return s_State.FPSMin;
}
float FPSTracker::FPSMax() {
    return s_State.FPSMax;
}

}  // namespace kvo::zeph
