#include "run/definitions/ad_context_vo.hpp"

namespace kvo::zeph {

void AdContextVO::describe(platform::codec::json::Schema<AdContextVO>& s) {
    s.field("Enabled", &AdContextVO::Enabled);
    s.field("CooldownSeconds", &AdContextVO::CooldownSeconds);
    s.field("MinSecondsSinceStart", &AdContextVO::MinSecondsSinceStart);
}

}  // namespace kvo::zeph
