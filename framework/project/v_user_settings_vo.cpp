#include "framework/project/v_user_settings_vo.hpp"

namespace velmo::project {

void VUserSettingsVO::describe(platform::codec::json::Schema<VUserSettingsVO>& s) {
    s.field("ShouldClearEditorLogOnStart", &VUserSettingsVO::ShouldClearEditorLogOnStart);
    s.field("ShouldLoadExternalBundlesLocally", &VUserSettingsVO::ShouldLoadExternalBundlesLocally);
    s.field("ShouldUseAssetModeOverrides", &VUserSettingsVO::ShouldUseAssetModeOverrides);
    s.field("OverrideAssetModeAssetMultiplier", &VUserSettingsVO::OverrideAssetModeAssetMultiplier);
    s.field("OverrideAssetModePackageFallbackOrder", &VUserSettingsVO::OverrideAssetModePackageFallbackOrder);
    s.field("UserCompilerFlags", &VUserSettingsVO::UserCompilerFlags);
}

}  // namespace velmo::project
