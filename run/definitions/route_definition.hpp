#pragma once
// A run of segments with its own length and curvature ranges.
#include <set>
#include <string>
#include <vector>

#include "framework/data/v_abstract_data_vo.hpp"

namespace kvo::zeph {

class RouteDefinition : public velmo::VAbstractDataVO {
public:
    using SegmentIDSet = std::set<std::string, std::less<>>;

    // Unique within its episode.
    std::string ID;
    // Global segment ids that may open, close and fill the route.
    std::vector<std::string> EntrySegmentIDs;
    std::vector<std::string> ExitSegmentIDs;
    std::vector<std::string> BodySegmentIDs;
    // The target length is drawn between these when the route starts (track units).
    float MinVirtualLength = 0.0f;
    float MaxVirtualLength = 0.0f;
    // Route ids of the same episode that may follow.
    std::vector<std::string> ValidNextRoutes;
    float MinRouteSectionLength = 10.0f;
    float MaxRouteSectionLength = 50.0f;
    float MinHorizontalCurvatureDegrees = 1.0f;
    float MaxHorizontalCurvatureDegrees = 5.0f;
    float MinVerticalCurvatureDegrees = 0.0f;
    float MaxVerticalCurvatureDegrees = 3.0f;
    // Built from the lists by the after-decode hook; an id is held once.
    SegmentIDSet EntrySegmentIDLookup;
    SegmentIDSet BodySegmentIDLookup;
    SegmentIDSet ExitSegmentIDLookup;

    // Entry, body and exit sets, in that order; the sets are not cleared, so it may run again.
    void HandleAfterJSONDecode();
    void afterDecode() { HandleAfterJSONDecode(); }

    void BuildEntrySegmentIDLookup();
    void BuildBodySegmentIDLookup();
    void BuildExitSegmentIDLookup();

    bool HasEntrySegmentWithID(const std::string& segmentID) const;
    bool HasExitSegmentWithID(const std::string& segmentID) const;

    // The candidates that are in the set, in the candidates' order, repeats kept.
    static std::vector<std::string> GetValidNextSegmentsByLookup(const SegmentIDSet& lookup,
                                                                 const std::vector<std::string>& candidates);

    static void describe(platform::codec::json::Schema<RouteDefinition>& s);
};

}  // namespace kvo::zeph
