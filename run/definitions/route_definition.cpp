#include "run/definitions/route_definition.hpp"

namespace kvo::zeph {

namespace {

std::vector<std::string> ToList(const RouteDefinition::SegmentIDSet& set) {
    return {set.begin(), set.end()};
}

RouteDefinition::SegmentIDSet ToSet(const std::vector<std::string>& list) {
    return {list.begin(), list.end()};
}

}  // namespace

void RouteDefinition::HandleAfterJSONDecode() {
    BuildEntrySegmentIDLookup();
    BuildBodySegmentIDLookup();
    BuildExitSegmentIDLookup();
}

void RouteDefinition::BuildEntrySegmentIDLookup() {
    EntrySegmentIDLookup.insert(EntrySegmentIDs.begin(), EntrySegmentIDs.end());
}

void RouteDefinition::BuildBodySegmentIDLookup() {
    BodySegmentIDLookup.insert(BodySegmentIDs.begin(), BodySegmentIDs.end());
}

void RouteDefinition::BuildExitSegmentIDLookup() {
    ExitSegmentIDLookup.insert(ExitSegmentIDs.begin(), ExitSegmentIDs.end());
}

bool RouteDefinition::HasEntrySegmentWithID(const std::string& segmentID) const {
    return EntrySegmentIDLookup.contains(segmentID);
}

bool RouteDefinition::HasExitSegmentWithID(const std::string& segmentID) const {
    return ExitSegmentIDLookup.contains(segmentID);
}

std::vector<std::string> RouteDefinition::GetValidNextSegmentsByLookup(
    const SegmentIDSet& lookup, const std::vector<std::string>& candidates) {
    std::vector<std::string> result;
    for (const auto& id : candidates) {
        if (lookup.contains(id)) result.push_back(id);
    }
    return result;
}

void RouteDefinition::describe(platform::codec::json::Schema<RouteDefinition>& s) {
    using R = RouteDefinition;
    s.field("ID", &R::ID);
    s.field("EntrySegmentIDs", &R::EntrySegmentIDs);
    s.field("ExitSegmentIDs", &R::ExitSegmentIDs);
    s.field("BodySegmentIDs", &R::BodySegmentIDs);
    s.field("MinVirtualLength", &R::MinVirtualLength);
    s.field("MaxVirtualLength", &R::MaxVirtualLength);
    s.field("ValidNextRoutes", &R::ValidNextRoutes);
    s.field("MinRouteSectionLength", &R::MinRouteSectionLength);
    s.field("MaxRouteSectionLength", &R::MaxRouteSectionLength);
    s.field("MinHorizontalCurvatureDegrees", &R::MinHorizontalCurvatureDegrees);
    s.field("MaxHorizontalCurvatureDegrees", &R::MaxHorizontalCurvatureDegrees);
    s.field("MinVerticalCurvatureDegrees", &R::MinVerticalCurvatureDegrees);
    s.field("MaxVerticalCurvatureDegrees", &R::MaxVerticalCurvatureDegrees);
    // The sets are written as lists.
    s.property(
        "EntrySegmentIDLookup", [](const R& r) { return ToList(r.EntrySegmentIDLookup); },
        [](R& r, std::vector<std::string> ids) { r.EntrySegmentIDLookup = ToSet(ids); });
    s.property(
        "BodySegmentIDLookup", [](const R& r) { return ToList(r.BodySegmentIDLookup); },
        [](R& r, std::vector<std::string> ids) { r.BodySegmentIDLookup = ToSet(ids); });
    s.property(
        "ExitSegmentIDLookup", [](const R& r) { return ToList(r.ExitSegmentIDLookup); },
        [](R& r, std::vector<std::string> ids) { r.ExitSegmentIDLookup = ToSet(ids); });
}

}  // namespace kvo::zeph
