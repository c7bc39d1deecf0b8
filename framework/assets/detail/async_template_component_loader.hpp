#pragma once
// Loads an object template asynchronously, from a package's open archive or from the built-in
// resources, then returns a renamed copy's component of type T (null, and no copy left, when the
// archive does not list the template or the copy has none).
#include <functional>
#include <memory>

#include "framework/assets/asset_vo.hpp"
#include "framework/assets/detail/asset_sources.hpp"
#include "framework/assets/detail/async_loader_base.hpp"
#include "platform/core/resources.hpp"

namespace velmo::detail {

template <typename T>
class AsyncTemplateComponentLoader : public AsyncLoaderBase {
public:
    using CompleteCallback = std::function<void(T*)>;

protected:
    // A null archive with fromArchive false reads the built-in resources.
    AsyncTemplateComponentLoader(std::shared_ptr<AssetVO> assetVO,
                                 std::shared_ptr<platform::Archive> assetArchive, bool fromArchive,
                                 CompleteCallback completeCallback, ProgressCallback progressCallback)
        : AsyncLoaderBase(std::move(progressCallback)),
          m_AssetVO(std::move(assetVO)),
          m_CompleteCallback(std::move(completeCallback)),
          m_AssetArchive(std::move(assetArchive)),
          m_FromArchive(fromArchive) {}

    void StartRequest() override { m_Request = AsyncLoadRequest::Template(); }
    bool IsRequestDone() const override { return m_Request && m_Request->isDone(); }
    float RequestProgress() const override { return m_Request ? m_Request->progress() : 0.0f; }
    void Finish() override {
        platform::Object* copy = InstantiateTemplate(*m_AssetVO, m_AssetArchive, m_FromArchive);
        m_Component = dynamic_cast<T*>(
            TakeComponent(copy, [](platform::Object& o) -> platform::Component* { return o.get<T>(); }));
        if (m_CompleteCallback) m_CompleteCallback(m_Component);
        Dispose();
    }
    void DisposeSelf() override {
        m_AssetVO.reset();
        m_Request.reset();
        m_CompleteCallback = {};
        m_AssetArchive.reset();
        m_Component = nullptr;
        AsyncLoaderBase::DisposeSelf();
    }

private:
    std::shared_ptr<AssetVO> m_AssetVO;
    std::shared_ptr<AsyncLoadRequest> m_Request;
    CompleteCallback m_CompleteCallback;
    std::shared_ptr<platform::Archive> m_AssetArchive;
    bool m_FromArchive;
    T* m_Component = nullptr;
};

}  // namespace velmo::detail
