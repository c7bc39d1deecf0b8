#pragma once
// The route the track generator is laying: its target and current length and its progress.
#include <memory>

#include "framework/data/v_abstract_data_vo.hpp"
#include "run/definitions/route_definition.hpp"

namespace kvo::zeph {

class RouteSession : public velmo::VAbstractDataVO {
public:
    std::shared_ptr<RouteDefinition> Definition;
    // Virtual Z.
    float TargetRouteLength = 0.0f;
    float CurrentRouteLength = 0.0f;
    bool HasEntrySegmentBeenGenerated = false;
    bool HasExitSegmentBeenGenerated = false;
    float HorizontalCurvatureDeviation = 0.0f;
    // Never set by the generator.
    float VerticalCurvatureDeviation = 0.0f;
    float TargetRouteSectionLength = 0.0f;
};

}  // namespace kvo::zeph
