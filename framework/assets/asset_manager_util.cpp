#include "framework/assets/asset_manager_util.hpp"

#include <algorithm>
#include <string_view>

#include "framework/assets/asset_manager.hpp"
#include "framework/assets/asset_mode_vo.hpp"

namespace velmo {

namespace {
std::string RemoveAll(std::string text, const std::string& part) {
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
    return text;
}

const AssetModeVO::PackageList* CurrentPackageOrder() {
    const std::shared_ptr<AssetModeVO>& mode = AssetManager::Instance()->CurrentAssetMode();
    return mode ? mode->PackageFallbackOrder.get() : nullptr;
}
}  // namespace

std::string AssetManagerUtil::GetAssetArchiveCachedFileName(const PackageVO& packageVO) {
    std::string id = packageVO.PackageLookupID;
    if (packageVO.IsPrimedForDeletion) id = RemoveAll(id, PackageVO::DELETION_PACKAGE_SUFFIX);
    return id + "_" + AssetManager::Instance()->CurrentAssetPlatform() + ".engine3d";
}

std::string AssetManagerUtil::GetAssetArchiveServerFileName(const PackageVO& packageVO) {
    const int32_t version = packageVO.AssetArchive ? packageVO.AssetArchive->Version : 0;
    return packageVO.PackageLookupID + "_" + AssetManager::Instance()->CurrentAssetPlatform() + "_" +
           std::to_string(version) + ".engine3d";
}

std::shared_ptr<LibraryVO> AssetManagerUtil::PrimeLibraryVOForDeletion(const std::string& libraryKey) {
    auto library = std::make_shared<LibraryVO>();
    library->Key = libraryKey;
    library->IsPrimedForDeletion = true;
    const AssetModeVO::PackageList* order = CurrentPackageOrder();
    if (!order) return library;
    for (const std::string& packageKey : *order) {
        if (packageKey == AssetModeVO::INTERNAL_FALLBACK_PACKAGE) continue;
        auto package = std::make_shared<PackageVO>();
        package->IsPrimedForDeletion = true;
        package->Key = packageKey;
        package->Type = AssetPackageTypeEnum::EXTERNAL;
        package->AssetArchive = std::make_shared<AssetArchiveVO>();
        package->PackageLookupID = libraryKey + "_" + packageKey + PackageVO::DELETION_PACKAGE_SUFFIX;
        library->Packages.set(packageKey, package);
    }
    return library;
}

AssetManagerUtil::PackageList& AssetManagerUtil::GetRelevantPackageVOs(
    const std::shared_ptr<LibraryVO>& libVO, PackageList& returnedPackages) {
    if (!libVO) return returnedPackages;
    const AssetModeVO::PackageList* order = CurrentPackageOrder();
    if (!order) return returnedPackages;
    for (auto& [key, package] : libVO->Packages) {
        if (!package) continue;
        if (std::find(order->begin(), order->end(), package->Key) == order->end()) continue;
        package->LibraryVO = libVO;
        package->IsPrimedForDeletion = libVO->IsPrimedForDeletion;
        returnedPackages.push_back(package);
    }
    return returnedPackages;
}

AssetManagerUtil::PackageList& AssetManagerUtil::GetRelevantPackageVOs(
    const std::vector<std::shared_ptr<LibraryVO>>& libVOs, PackageList& returnedPackages) {
    for (const auto& library : libVOs) GetRelevantPackageVOs(library, returnedPackages);
    return returnedPackages;
}

AssetManagerUtil::PackageList AssetManagerUtil::GetRelevantPackageVOs(
    const std::shared_ptr<LibraryVO>& libVO) {
    PackageList packages;
    GetRelevantPackageVOs(libVO, packages);
    return packages;
}

AssetManagerUtil::PackageList AssetManagerUtil::GetRelevantPackageVOs(
    const std::vector<std::shared_ptr<LibraryVO>>& libVOs) {
    PackageList packages;
    GetRelevantPackageVOs(libVOs, packages);
    return packages;
}

std::string AssetManagerUtil::SanitizeLoadedSceneObjectName(const std::string& name) {
    // The same removal as REGEX_LoadedSceneObjectNameSanitizer, one left-to-right pass, without
    // building a regex machine per name (every instantiated template is named through here).
    static constexpr std::string_view PARTS[] = {"_VProc", "(Clone)"};
    std::string result;
    result.reserve(name.size());
    const std::string_view text(name);
    size_t at = 0;
    while (at < text.size()) {
        // Only a part's first character can start a match: the text up to the next one is kept whole.
        size_t next = at;
        while (next < text.size() && text[next] != '_' && text[next] != '(') ++next;
        result.append(text.substr(at, next - at));
        if (next == text.size()) break;
        at = next;
        size_t matched = 0;
        for (std::string_view part : PARTS)
            if (text.compare(at, part.size(), part) == 0) matched = part.size();
        if (matched) {
            at += matched;
        } else {
            result.push_back(text[at]);
            ++at;
        }
    }
    return result;
}

}  // namespace velmo
