#pragma once
// Reading one asset record's asset or template from where its package keeps it: the built-in
// resources, or the package's open archive.
#include <memory>
#include <string>

#include "platform/core/resources.hpp"

namespace platform {
class Component;
class Object;
class Transform;
}  // namespace platform

namespace velmo {

class AssetVO;

namespace detail {

// "[Asset Manager] - No AssetVO exists for key " + key + ". Are you the sure ...".
std::string NoAssetVOMessage(const std::string& key);

// The asset at the record's path; null when there is none. With an archive (or archiveOnly) only
// the keys the archive lists resolve.
std::shared_ptr<platform::Asset> LoadAsset(const AssetVO& assetVO,
                                           const std::shared_ptr<platform::Archive>& archive,
                                           bool archiveOnly);

// A new copy of the record's template, renamed without "_VProc" and "(Clone)". Null when an
// archive-only source does not list it; an unknown built-in template throws the asset manager's
// "No AssetVO exists" error.
platform::Object* InstantiateTemplate(const AssetVO& assetVO,
                                      const std::shared_ptr<platform::Archive>& archive, bool archiveOnly);

// The copy's component found by `find`; a copy without one is destroyed and null returned.
template <typename Find>
platform::Component* TakeComponent(platform::Object* copy, Find find);

}  // namespace detail
}  // namespace velmo

#include "platform/core/object.hpp"

namespace velmo::detail {

template <typename Find>
platform::Component* TakeComponent(platform::Object* copy, Find find) {
    if (!copy) return nullptr;
    platform::Component* component = find(*copy);
    if (!component) platform::destroy(copy);
    return component;
}

}  // namespace velmo::detail
