#pragma once
// Switches the shaders' global world bend on or off.
namespace kvo::zeph {

class WorldBendManager {
public:
    WorldBendManager() = delete;

    static constexpr float BEND_STRENGTH = 0.66f;
    static constexpr float BEND_OFFSET = 10.0f;

    // "_BendStrength" 0.66 and "_BendOffset" 10 when enabled, both 0 when not.
    static void ToggleBend(bool enabled);
};

}  // namespace kvo::zeph
