#include "framework/project/runtime_path_constants.hpp"

namespace velmo::project {

namespace {
const std::string kSeparator(1, RuntimePathConstants::DIRECTORY_SEPARATOR);
}

// Set in this order, each from the ones before it.
const std::string RuntimePathConstants::FOLDER_Assets = "Assets" + kSeparator;
const std::string RuntimePathConstants::FOLDER_App = "App" + kSeparator;
const std::string RuntimePathConstants::FOLDER_VelmoProjectSpecificInternal =
    "VelmoProjectSpecificInternal" + kSeparator;
const std::string RuntimePathConstants::FOLDER_GeneratedAssetArchives =
    "V0GeneratedAssetArchives" + kSeparator;
const std::string RuntimePathConstants::FOLDER_StreamingAssets = "StreamingAssets" + kSeparator;
const std::string RuntimePathConstants::FOLDER_InitialAssetLibraries = "InitialAssetLibraries" + kSeparator;
const std::string RuntimePathConstants::FOLDER_Obj = "obj" + kSeparator;
const std::string RuntimePathConstants::FOLDER_VInternal = "VInternal" + kSeparator;
const std::string RuntimePathConstants::PRPATH_GeneratedAssetArchives =
    FOLDER_Assets + FOLDER_App + FOLDER_GeneratedAssetArchives + PLATFORM + kSeparator;
const std::string RuntimePathConstants::PRPATH_GeneratedStreamingAssetArchives =
    FOLDER_Assets + FOLDER_StreamingAssets + FOLDER_GeneratedAssetArchives + PLATFORM + kSeparator;
const std::string RuntimePathConstants::PRPATH_VelmoProjectSpecificInternal =
    FOLDER_Assets + FOLDER_VelmoProjectSpecificInternal;
const std::string RuntimePathConstants::PRPATH_VelmoInitialResources =
    PRPATH_VelmoProjectSpecificInternal + "Resources" + kSeparator;
const std::string RuntimePathConstants::PRPATH_VelmoInitialAssetLibrariesLookup =
    PRPATH_VelmoInitialResources + FOLDER_InitialAssetLibraries + PLATFORM + kSeparator;
const std::string RuntimePathConstants::PRPATH_ObjVInternal = FOLDER_Obj + FOLDER_VInternal;
const std::string RuntimePathConstants::PRFILEPATH_AssetManagerVO =
    PRPATH_VelmoInitialAssetLibrariesLookup + FILENAME_AssetManagerVO;
const std::string RuntimePathConstants::PRFILEPATH_VelmoUserSettingsVO =
    PRPATH_ObjVInternal + FILENAME_VelmoUserSettingsVO;
const std::string RuntimePathConstants::PRFILEPATH_AudioManagerSettingsSO =
    PRPATH_VelmoProjectSpecificInternal + FILENAME_AudioManagerSettingsSO;

const std::regex RuntimePathConstants::REGEX_LoadedSceneObjectNameSanitizer("(_VProc|\\(Clone\\))");
const std::regex RuntimePathConstants::REGEX_AssetNameStripper("(1X|2X|4X|\\(Clone\\))");

}  // namespace velmo::project
