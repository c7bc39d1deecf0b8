#pragma once
// The ground-height ramp of one placed platform in its lane.
#include "framework/data/v_abstract_data_vo.hpp"
#include "run/constants/lane.hpp"

namespace kvo::zeph {

class PlatformDataVO : public velmo::VAbstractDataVO {
public:
    // A track position and the ground height there.
    struct Point {
        float VirtualZ = 0.0f;
        float Height = 0.0f;

        static void describe(platform::codec::json::Schema<Point>& s);
    };

    kvo::zeph::Lane Lane = kvo::zeph::Lane::LEFT;
    Point Start;
    Point End;

    static void describe(platform::codec::json::Schema<PlatformDataVO>& s);
};

}  // namespace kvo::zeph
