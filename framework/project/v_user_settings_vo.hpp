#pragma once
// One user's editor settings for the project, meant for the file at
// RuntimePathConstants::PRFILEPATH_VelmoUserSettingsVO.
#include <memory>
#include <string>
#include <vector>

#include "framework/data/v_abstract_data_vo.hpp"
#include "framework/project/v_user_compiler_flags_vo.hpp"
#include "platform/base/ordered_map.hpp"

namespace velmo::project {

class VUserSettingsVO : public VAbstractDataVO {
public:
    bool ShouldClearEditorLogOnStart = true;
    bool ShouldLoadExternalBundlesLocally = false;
    bool ShouldUseAssetModeOverrides = false;
    float OverrideAssetModeAssetMultiplier = 2.0f;
    // The asset mode's 2x default package fallback order.
    std::vector<std::string> OverrideAssetModePackageFallbackOrder{"Package2X", "PackageCommon"};
    platform::base::OrderedMap<std::string, std::shared_ptr<VUserCompilerFlagsVO>> UserCompilerFlags;

    static void describe(platform::codec::json::Schema<VUserSettingsVO>& s);
};

}  // namespace velmo::project
