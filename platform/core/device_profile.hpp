#pragma once
// What the stand-in device reports about itself.
#include <string>

namespace platform {

struct DeviceProfile {
    int screenWidth = 1080;
    int screenHeight = 1920;
    float dpi = 420.0f;
    // Safe area in pixels; a width or height of 0 means the full screen.
    float safeX = 0, safeY = 0, safeWidth = 0, safeHeight = 0;
    std::string culture = "en-US";
    std::string language = "English";
    std::string region = "US";
    std::string model = "Headless Phone";
    std::string deviceName = "headless";
    std::string deviceType = "Handheld";
    std::string operatingSystem = "Android OS 14 / API-34 (headless)";
    std::string processorType = "x86-64";
    int processorCount = 8;
    int systemMemoryMb = 8192;
    std::string graphicsDeviceName = "Headless Renderer";
    int graphicsMemoryMb = 2048;
    std::string uniqueId = "headless-device-0001";
};

}  // namespace platform
