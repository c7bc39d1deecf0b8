#include "framework/assets/detail/asset_sources.hpp"

#include <stdexcept>

#include "framework/assets/asset_manager_util.hpp"
#include "framework/assets/asset_vo.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/core/templates.hpp"

namespace velmo::detail {

std::string NoAssetVOMessage(const std::string& key) {
    return "[Asset Manager] - No AssetVO exists for key " + key +
           ". Are you the sure the Library has been loaded and that this asset is contained in the Library?";
}

std::shared_ptr<platform::Asset> LoadAsset(const AssetVO& assetVO,
                                           const std::shared_ptr<platform::Archive>& archive,
                                           bool archiveOnly) {
    if (archive) return archive->load(assetVO.RelativePath);
    if (archiveOnly) return nullptr;
    return platform::resources().load(assetVO.RelativePath);
}

platform::Object* InstantiateTemplate(const AssetVO& assetVO,
                                      const std::shared_ptr<platform::Archive>& archive, bool archiveOnly) {
    if ((archive || archiveOnly) &&
        !(archive && archive->isOpen() && archive->contains(assetVO.RelativePath)))
        return nullptr;
    platform::Object* copy = nullptr;
    try {
        copy = platform::templates().instantiate(assetVO.RelativePath);
    } catch (const platform::UnknownTemplateError&) {
        throw std::out_of_range(NoAssetVOMessage(assetVO.Key));
    }
    copy->setName(AssetManagerUtil::SanitizeLoadedSceneObjectName(copy->name()));
    return copy;
}

}  // namespace velmo::detail
