#include "framework/assets/aggregate_libraries_vo.hpp"

namespace velmo {

void AggregateLibrariesVO::describe(platform::codec::json::Schema<AggregateLibrariesVO>& s) {
    s.field("Libraries", &AggregateLibrariesVO::Libraries);
}

}  // namespace velmo
