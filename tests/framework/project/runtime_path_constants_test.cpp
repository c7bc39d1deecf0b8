#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "framework/project/runtime_path_constants.hpp"
#include "framework/project/v_user_settings_vo.hpp"

using namespace velmo::project;

namespace {

TEST(RuntimePathConstantsTest, BuiltPathsAndPatterns) {
    const std::pair<const std::string&, const char*> paths[] = {
        {RuntimePathConstants::PRPATH_GeneratedAssetArchives, "Assets/App/V0GeneratedAssetArchives/ANDROID/"},
        {RuntimePathConstants::PRPATH_GeneratedStreamingAssetArchives,
         "Assets/StreamingAssets/V0GeneratedAssetArchives/ANDROID/"},
        {RuntimePathConstants::PRPATH_VelmoInitialResources,
         "Assets/VelmoProjectSpecificInternal/Resources/"},
        {RuntimePathConstants::PRFILEPATH_AssetManagerVO,
         "Assets/VelmoProjectSpecificInternal/Resources/InitialAssetLibraries/ANDROID/VIAssetManagerVO.txt"},
        {RuntimePathConstants::PRFILEPATH_VelmoUserSettingsVO, "obj/VInternal/VelmoUserSettings.txt"},
        {RuntimePathConstants::PRFILEPATH_AudioManagerSettingsSO,
         "Assets/VelmoProjectSpecificInternal/AudioManagerSettings.asset"},
    };
    for (const auto& [value, expected] : paths) EXPECT_EQ(value, expected);

    EXPECT_EQ(std::regex_replace("Coin_VProc(Clone)(Clone)",
                                 RuntimePathConstants::REGEX_LoadedSceneObjectNameSanitizer, ""),
              "Coin");
    EXPECT_EQ(std::regex_replace("Icon2X(Clone)", RuntimePathConstants::REGEX_AssetNameStripper, ""), "Icon");
}

TEST(RuntimePathConstantsTest, UserSettingsRecordDefaults) {
    VUserSettingsVO settings;
    auto flags = std::make_shared<VUserCompilerFlagsVO>();
    flags->Flags.set("ZEPH_DEBUG", true);
    settings.UserCompilerFlags.set("me", flags);
    EXPECT_EQ(velmo::VAbstractDataVO::ToJSON(settings),
              R"({"ShouldClearEditorLogOnStart":true,"ShouldLoadExternalBundlesLocally":false,)"
              R"("ShouldUseAssetModeOverrides":false,"OverrideAssetModeAssetMultiplier":2,)"
              R"("OverrideAssetModePackageFallbackOrder":["Package2X","PackageCommon"],)"
              R"("UserCompilerFlags":{"me":{"Flags":{"ZEPH_DEBUG":true}}}})");
}

}  // namespace
