#include "platform/services/device_service.hpp"

#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace platform::services {

DeviceService::DeviceService(const EngineConfig& config) {
    const DeviceProfile& p = config.device;
    info_.uniqueId = p.uniqueId;
    info_.deviceType = p.deviceType;
    info_.model = p.model;
    info_.deviceName = p.deviceName;
    info_.operatingSystem = p.operatingSystem;
    info_.processorType = p.processorType;
    info_.processorCount = p.processorCount;
    info_.systemMemoryMb = p.systemMemoryMb;
    info_.graphicsDeviceName = p.graphicsDeviceName;
    info_.graphicsMemoryMb = p.graphicsMemoryMb;
    info_.culture = p.culture;
    info_.language = p.language;
    info_.region = p.region;
    info_.engineVersion = kEngineVersion;
    info_.buildNumber = kBuildNumber;
    if (config.pacing == Pacing::RealTime) detail::readLinuxFacts(info_);
}

namespace detail {

namespace {
std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    size_t e = s.find_last_not_of(" \t\r\n");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// The value after "key:" on the first line that starts with key.
std::string procField(const char* path, const std::string& key) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) != 0) continue;
        size_t colon = line.find(':');
        if (colon != std::string::npos) return trim(line.substr(colon + 1));
    }
    return {};
}
}  // namespace

void readLinuxFacts(DeviceInfo& info) {
    if (std::string cpu = procField("/proc/cpuinfo", "model name"); !cpu.empty()) info.processorType = cpu;
    if (long n = sysconf(_SC_NPROCESSORS_ONLN); n > 0) info.processorCount = int(n);
    if (std::string mem = procField("/proc/meminfo", "MemTotal"); !mem.empty()) {
        long kb = std::atol(mem.c_str());
        if (kb > 0) info.systemMemoryMb = int(kb / 1024);
    }
    utsname u{};
    if (uname(&u) == 0) {
        info.operatingSystem = std::string(u.sysname) + " " + u.release;
        if (u.nodename[0]) info.deviceName = u.nodename;
    }
}

}  // namespace detail
}  // namespace platform::services
