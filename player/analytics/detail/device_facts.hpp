#pragma once
// Device facts the platform does not report; the device event sends these stand-in values.
#include <cstdint>

namespace kvo::zeph::detail {

struct DeviceFacts {
    static constexpr const char* AUDIO_SPEAKER_MODE = "Stereo";
    static constexpr int32_t PROCESSOR_FREQUENCY_MHZ = 0;
    // The engine renders headless.
    static constexpr const char* GRAPHICS_DEVICE_TYPE = "Null";
    static constexpr const char* GRAPHICS_DEVICE_VERSION = "NULL";
    static constexpr int32_t DISPLAY_COUNT = 1;
    static constexpr int32_t GRAPHICS_SHADER_LEVEL = 0;
};

}  // namespace kvo::zeph::detail
