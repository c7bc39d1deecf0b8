#pragma once
// Platform heights and the ids of the platform records of each world.

namespace kvo::zeph {

class PlatformConstants {
public:
    PlatformConstants() = delete;

    // The ground height on top of a platform.
    static constexpr float HEIGHT = 1.5f;
    // How far the ground record of a flat platform reaches past the platform's end.
    static constexpr float WILLE_COYOTE_FORGIVENESS_THRESHOLD = 0.25f;

    static constexpr const char* ID_PLATFORM_PIRATE = "platform_pirate";
    static constexpr const char* ID_PLATFORM_PIRATE_RAMP = "platform_pirate_ramp";
    static constexpr const char* ID_PLATFORM_CITY = "platform_city";
    static constexpr const char* ID_PLATFORM_CITY_RAMP = "platform_city_ramp";
    static constexpr const char* ID_PLATFORM_JUNKYARD = "platform_junkyard";
    static constexpr const char* ID_PLATFORM_JUNKYARD_RAMP = "platform_junkyard_ramp";
    static constexpr const char* ID_PLATFORM_LIBRARY = "platform_library";
    static constexpr const char* ID_PLATFORM_LIBRARY_RAMP = "platform_library_ramp";
};

}  // namespace kvo::zeph
