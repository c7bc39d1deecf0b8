#pragma once
// A screen's loading progress, polled every frame from the start of its preload until it has
// played in, and raised to whoever follows it (the generic loader).
#include <functional>
#include <memory>
#include <string>

#include "framework/core/v_abstract_disposable.hpp"
#include "platform/core/event.hpp"

namespace velmo {
class AbstractContentController;
class UpdateHandle;
}  // namespace velmo

namespace kvo::zeph {

class ContentLoadProgress : public velmo::VAbstractDisposable {
public:
    static constexpr const char* ID_SUFFIX = " Loader";

    ContentLoadProgress(const velmo::AbstractContentController& controller,
                        std::function<float()> getProgressFunc);
    ~ContentLoadProgress() override;

    // The progress 0..1, raised once per frame while polling and only when someone listens.
    platform::Event<float> OnLoadProgress;

    // Starts polling on an update handle named after the screen. Ignored once disposed.
    void Init();
    // Stops polling.
    void CleanUpdateHandle();

    const std::string& ID() const { return m_ID; }
    bool IsPolling() const { return m_ContentLoaderUpdateHandle != nullptr; }

protected:
    void DisposeSelf() override;

private:
    void HandleUpdate();

    std::function<float()> m_GetProgressFunc;
    std::shared_ptr<velmo::UpdateHandle> m_ContentLoaderUpdateHandle;
    std::string m_ID;
};

}  // namespace kvo::zeph
