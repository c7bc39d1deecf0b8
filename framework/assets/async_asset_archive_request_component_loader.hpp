#pragma once
// Loads an object template listed by a package's open archive asynchronously, then returns a
// renamed copy's component of type T (null when the archive does not list it or the copy has none).
#include <memory>

#include "framework/assets/detail/async_template_component_loader.hpp"

namespace velmo {

template <typename T>
class AsyncAssetArchiveRequestComponentLoader : public detail::AsyncTemplateComponentLoader<T> {
public:
    using typename detail::AsyncTemplateComponentLoader<T>::CompleteCallback;
    using typename detail::AsyncTemplateComponentLoader<T>::ProgressCallback;

    AsyncAssetArchiveRequestComponentLoader(std::shared_ptr<AssetVO> assetVO,
                                            std::shared_ptr<platform::Archive> assetArchive,
                                            CompleteCallback completeCallback,
                                            ProgressCallback progressCallback = {})
        : detail::AsyncTemplateComponentLoader<T>(std::move(assetVO), std::move(assetArchive), true,
                                                  std::move(completeCallback), std::move(progressCallback)) {}
};

}  // namespace velmo
