#pragma once
// Samples the frame rate every half second of game time while tracking runs, and keeps the
// current, average, minimum and maximum rate since Start.
#include <cstdint>

namespace kvo::zeph {

class FPSTracker {
public:
    FPSTracker() = delete;

    static constexpr float SAMPLE_RATE = 0.5f;

    // Resets the figures and starts sampling; logs and does nothing while running.
    static void Start();
    // Due samples only set FPSCurrent to 0 while paused.
    static void Pause();
    static void Resume();
    // Stops sampling; the figures stay readable. Logs and does nothing while stopped.
    static void Stop();

    static bool IsRunning();
    static bool IsPaused();
    static float FPSCurrent();
    static float FPSAvg();
    static float FPSMin();
    static float FPSMax();

private:
    static void SampleFPS();
};

}  // namespace kvo::zeph
