#pragma once
// When the ads of one context may show.
#include <cstdint>

#include "framework/data/v_abstract_data_vo.hpp"

namespace kvo::zeph {

class AdContextVO : public velmo::VAbstractDataVO {
public:
    bool Enabled = true;
    // Least seconds since the last ad shown for this context.
    float CooldownSeconds = 0.0f;
    // Least seconds since the player's first login.
    int32_t MinSecondsSinceStart = 0;

    static void describe(platform::codec::json::Schema<AdContextVO>& s);
};

}  // namespace kvo::zeph
