#pragma once
// Loads an object template from the built-in resources asynchronously, then returns a renamed
// copy's component of type T (null, and no copy left, when the copy has none).
#include <memory>

#include "framework/assets/detail/async_template_component_loader.hpp"

namespace velmo {

template <typename T>
class AsyncResourceRequestComponentLoader : public detail::AsyncTemplateComponentLoader<T> {
public:
    using typename detail::AsyncTemplateComponentLoader<T>::CompleteCallback;
    using typename detail::AsyncTemplateComponentLoader<T>::ProgressCallback;

    AsyncResourceRequestComponentLoader(std::shared_ptr<AssetVO> assetVO, CompleteCallback completeCallback,
                                        ProgressCallback progressCallback = {})
        : detail::AsyncTemplateComponentLoader<T>(std::move(assetVO), nullptr, false,
                                                  std::move(completeCallback), std::move(progressCallback)) {}
};

}  // namespace velmo
