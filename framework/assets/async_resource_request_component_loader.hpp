#pragma once
// Loads an object template from the built-in resources asynchronously, then returns a renamed
// copy's component of type T (null, and no copy left, when the copy has none).
#include <functional>
#include <memory>

#include "framework/assets/asset_vo.hpp"
#include "framework/assets/detail/asset_sources.hpp"
#include "framework/assets/detail/async_loader_base.hpp"

namespace velmo {

template <typename T>
class AsyncResourceRequestComponentLoader : public detail::AsyncLoaderBase {
public:
    using CompleteCallback = std::function<void(T*)>;

    AsyncResourceRequestComponentLoader(std::shared_ptr<AssetVO> assetVO, CompleteCallback completeCallback,
                                        ProgressCallback progressCallback = {})
        : AsyncLoaderBase(std::move(progressCallback)),
          m_AssetVO(std::move(assetVO)),
          m_CompleteCallback(std::move(completeCallback)) {}

protected:
    void StartRequest() override { m_ResourceRequest = detail::AsyncLoadRequest::Template(); }
    bool IsRequestDone() const override { return m_ResourceRequest && m_ResourceRequest->isDone(); }
    float RequestProgress() const override {
        return m_ResourceRequest ? m_ResourceRequest->progress() : 0.0f;
    }
    void Finish() override {
        platform::Object* copy = detail::InstantiateTemplate(*m_AssetVO, nullptr, false);
        m_Component = dynamic_cast<T*>(detail::TakeComponent(
            copy, [](platform::Object& o) -> platform::Component* { return o.get<T>(); }));
        if (m_CompleteCallback) m_CompleteCallback(m_Component);
        Dispose();
    }
    void DisposeSelf() override {
        m_AssetVO.reset();
        m_ResourceRequest.reset();
        m_CompleteCallback = {};
        m_Component = nullptr;
        AsyncLoaderBase::DisposeSelf();
    }

private:
    std::shared_ptr<AssetVO> m_AssetVO;
    std::shared_ptr<detail::AsyncLoadRequest> m_ResourceRequest;
    CompleteCallback m_CompleteCallback;
    T* m_Component = nullptr;
};

}  // namespace velmo
