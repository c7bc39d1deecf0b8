#pragma once
// What the device says about itself. Virtual pacing takes everything from the engine's device
// profile, so runs do not depend on the machine; real-time pacing reads the processor, memory,
// operating system and host name from Linux and keeps the rest from the profile.
#include <string>

#include "platform/core/engine_config.hpp"

namespace platform::services {

struct DeviceInfo {
    std::string uniqueId;
    std::string deviceType;
    std::string model;
    std::string deviceName;
    std::string operatingSystem;
    std::string processorType;
    int processorCount = 0;
    int systemMemoryMb = 0;
    std::string graphicsDeviceName;
    int graphicsMemoryMb = 0;
    std::string culture;
    std::string language;
    std::string region;
    std::string engineVersion;
    std::string buildNumber;
    bool isAndroid = false;
    bool isEditor = false;
    bool isPlaying = true;
};

class DeviceService {
public:
    static constexpr const char* kEngineVersion = "zeph-platform 1.0.0";
    static constexpr const char* kBuildNumber = "1.5.0";

    explicit DeviceService(const EngineConfig& config);
    const DeviceInfo& info() const { return info_; }

private:
    DeviceInfo info_;
};

namespace detail {
// The host machine's facts; fields Linux cannot tell stay as given.
void readLinuxFacts(DeviceInfo& info);
}  // namespace detail

}  // namespace platform::services
