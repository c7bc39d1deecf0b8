#pragma once
// The ids of the danger records.

namespace kvo::zeph {

class DangerConstants {
public:
    DangerConstants() = delete;

    static constexpr const char* ID_DANGER_SPIKES = "danger_spikes";
    static constexpr const char* ID_DANGER_GEARS = "danger_gears";
};

}  // namespace kvo::zeph
