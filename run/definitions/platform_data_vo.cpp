#include "run/definitions/platform_data_vo.hpp"

namespace kvo::zeph {

void PlatformDataVO::Point::describe(platform::codec::json::Schema<PlatformDataVO::Point>& s) {
    s.field("VirtualZ", &Point::VirtualZ);
    s.field("Height", &Point::Height);
}

void PlatformDataVO::describe(platform::codec::json::Schema<PlatformDataVO>& s) {
    s.field("Lane", &PlatformDataVO::Lane);
    s.field("Start", &PlatformDataVO::Start);
    s.field("End", &PlatformDataVO::End);
}

}  // namespace kvo::zeph
