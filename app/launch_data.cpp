/*
 * Maps the launch record's JSON keys to its members. The strings are the data format: a member may
 * be renamed freely, but a changed string no longer matches existing data.
 */
#include "app/launch_data.hpp"

namespace kvo::zeph {

void LaunchData::describe(platform::codec::json::Schema<LaunchData>& s) {
    s.field("RequiredAppVersion", &LaunchData::RequiredAppVersion);
    s.field("RecommendedAppVersion", &LaunchData::RecommendedAppVersion);
    s.field("CacheClearMainBundles", &LaunchData::CacheClearMainBundles);
    s.field("PrivacyPolicyURL", &LaunchData::PrivacyPolicyURL);
    s.field("TOSURL", &LaunchData::TOSURL);
    s.field("AggregateLibrariesVO", &LaunchData::AggregateLibrariesVO);
}

}  // namespace kvo::zeph
