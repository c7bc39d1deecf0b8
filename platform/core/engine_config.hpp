#pragma once
// Everything an engine is built from.
#include <cstdint>
#include <string>

#include "platform/base/date_time.hpp"
#include "platform/core/device_profile.hpp"

namespace platform {

enum class Pacing { Virtual, RealTime };

struct EngineConfig {
    double frameDelta = 1.0 / 60.0;
    Pacing pacing = Pacing::Virtual;
    uint32_t seed = 1;
    std::string dataRoot;  // required
    std::string bootScene;
    base::DateTime utcStart =
        base::DateTime(639'028'224'000'000'000LL, base::DateTimeKind::Utc);  // 2026-01-01
    bool utcFollowsFrames = true;
    base::TimeSpan localOffset;
    DeviceProfile device;
    int workerThreads = 2;
    // How long the main thread waits for a worker job before it is given up (seconds).
    double workerDeadline = 5.0;
    bool allowRemoteHosts = false;
    std::string inputScript;
    std::string cloudRoot;  // empty: dataRoot + "/cloud-backend"
};

}  // namespace platform
