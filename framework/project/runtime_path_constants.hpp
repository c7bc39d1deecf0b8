#pragma once
// The names and paths that the framework's run time and its editor tooling share. PRPATH_ values
// are folders relative to the editor's project folder (each ends with the separator), PRFILEPATH_
// values are files relative to it.
#include <regex>
#include <string>

namespace velmo::project {

class RuntimePathConstants {
public:
    static constexpr const char* PLATFORM = "ANDROID";
    static constexpr const char* KEYWORD_Library = "Library";
    static constexpr const char* KEYWORD_Package = "Package";
    static constexpr const char* KEYWORD_InternalResources = "Resources";
    static constexpr const char* EXTENSION_VO = ".txt";
    static constexpr const char* EXTENSION_AssetArchive = ".engine3d";
    static constexpr const char* EXTENSION_Template = ".template";
    static constexpr const char* EXTENSION_EditorAsset = ".asset";
    static constexpr const char* LIBRARY_PROCESSED_TEMPLATES = "LibraryProcessedTemplates";
    static constexpr const char* PACKAGE_VINTERNAL = "PackageVInternal";
    static constexpr const char* ID_ProcessedTemplate = "_VProc";
    static constexpr const char* RESOURCE_VelmoProjectSettings = "VelmoProjectSettings";
    static constexpr const char* RESOURCE_AssetManagerVO = "VIAssetManagerVO";
    static constexpr const char* FILENAME_AssetManagerVO = "VIAssetManagerVO.txt";
    static constexpr const char* FILENAME_VelmoUserSettingsVO = "VelmoUserSettings.txt";
    static constexpr const char* FILENAME_AudioManagerSettingsSO = "AudioManagerSettings.asset";

    // The platform's directory separator ("/" on Android).
    static constexpr char DIRECTORY_SEPARATOR = '/';

    static const std::string FOLDER_Assets;
    static const std::string FOLDER_App;
    static const std::string FOLDER_VelmoProjectSpecificInternal;
    static const std::string FOLDER_GeneratedAssetArchives;
    static const std::string FOLDER_StreamingAssets;
    static const std::string FOLDER_InitialAssetLibraries;
    static const std::string FOLDER_Obj;
    static const std::string FOLDER_VInternal;
    static const std::string PRPATH_GeneratedAssetArchives;
    static const std::string PRPATH_GeneratedStreamingAssetArchives;
    static const std::string PRPATH_VelmoProjectSpecificInternal;
    static const std::string PRPATH_VelmoInitialResources;
    static const std::string PRPATH_VelmoInitialAssetLibrariesLookup;
    static const std::string PRPATH_ObjVInternal;
    static const std::string PRFILEPATH_AssetManagerVO;
    static const std::string PRFILEPATH_VelmoUserSettingsVO;
    static const std::string PRFILEPATH_AudioManagerSettingsSO;

    // Matches every "_VProc" and "(Clone)" in the names of objects made from templates.
    static const std::regex REGEX_LoadedSceneObjectNameSanitizer;
    // Matches "1X", "2X", "4X" and "(Clone)".
    static const std::regex REGEX_AssetNameStripper;

    RuntimePathConstants() = delete;
};

}  // namespace velmo::project
