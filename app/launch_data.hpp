#pragma once
// What the start-up checks need: the required and recommended versions, the cached libraries to
// wipe, the privacy and terms pages and the libraries delivered with the app data.
#include <memory>
#include <string>

#include "framework/assets/aggregate_libraries_vo.hpp"
#include "framework/data/v_abstract_data_vo.hpp"

namespace kvo::zeph {

class LaunchData : public velmo::VAbstractDataVO {
public:
    // Dotted versions.
    std::string RequiredAppVersion;
    std::string RecommendedAppVersion;
    // Library keys separated by commas.
    std::string CacheClearMainBundles;
    std::string PrivacyPolicyURL;
    std::string TOSURL;
    std::shared_ptr<velmo::AggregateLibrariesVO> AggregateLibrariesVO;

    static void describe(platform::codec::json::Schema<LaunchData>& s);
};

}  // namespace kvo::zeph
