#pragma once
// The framework's built-in content, registered by the host before the boot scene:
// - the asset start-up record "InitialAssetLibraries/ANDROID/VIAssetManagerVO";
// - the library "LibraryProcessedTemplates" with the built-in packages "Package1X", "Package2X",
//   "PackageCommon" and "PackageVInternal" (lookup ids "LibraryProcessedTemplates_" + key),
//   which the game's own library records extend;
// - the restart scene "SceneReset" (a VInAppRestartHelper with a 1 s delay and no white list).
#include <string>

#include "framework/assets/library_vo.hpp"

namespace platform {
class Resources;
}

namespace velmo {

void registerBuiltIns(platform::Resources& resources);

// Stores the library record as the built-in text resource at path, lists the path in the
// start-up record (after the paths already there; made when missing) and defines each package's
// asset paths as a platform package under its lookup id. A record registered later under a key
// already known merges its packages into that library, replacing packages of the same key.
void registerBuiltInLibrary(platform::Resources& resources, const std::string& path, LibraryVO library);

}  // namespace velmo
