#pragma once
// The one full-screen loader of the application. It lives in "Gui LOADER" for the whole run,
// invisible until a caller fades it in, either with a turning spinner or with a bar and a
// whole-number percentage that follow a screen's load progress. Callbacks report when it is fully
// shown and fully hidden; each waits for the next completed fade of its kind.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/screens/abstract_zeph_controller.hpp"
#include "platform/tween/sequence.hpp"

namespace kvo::zeph {

class LoaderGenericContent;

class LoaderGenericController : public AbstractZEPHController {
public:
    enum class LoaderState : int32_t { SPINNER = 0, PROGRESS = 1 };
    using Callback = std::function<void()>;

    static constexpr const char* CONTENT_GROUP_ID = "Gui LOADER";
    static constexpr const char* CONTENT_TEMPLATE_ID = "LoaderGeneric_VProc.template";
    static constexpr const char* DEFAULT_HEADER_KEY = "CP_LOADER_GENERIC_HEADER";
    static constexpr const char* DEFAULT_MESSAGE_KEY = "CP_LOADER_GENERIC_MESSAGE";
    static constexpr float MIN_LOADER_PROGRESS = 0.0f;
    static constexpr float MAX_LOADER_PROGRESS = 1.0f;
    static constexpr float ANIMATION_INSERT = 0.12f;
    static constexpr float ANIMATION_DURATION = 0.2f;
    static constexpr float SPINNER_ROTATE_TIME = 2.4f;

    LoaderGenericController();
    ~LoaderGenericController() override;

    void Show(LoaderState state, const std::string& header, const std::string& message);
    // Fades in unless already active; the texts and the state change either way.
    void Show(LoaderState state, Callback onShowComplete, const std::string& header,
              const std::string& message);
    // Binds the bar to the progress source (null binds nothing), then shows in PROGRESS state.
    void Show(const std::shared_ptr<kvo::zeph::ContentLoadProgress>& contentLoadProgress,
              Callback onShowComplete, const std::string& header, const std::string& message);
    // Fades out when active; otherwise only stores the callback for the next completed fade-out.
    void Hide(Callback onHideComplete = {});
    // Unbinds the progress source first when it is the bound one.
    void Hide(const std::shared_ptr<kvo::zeph::ContentLoadProgress>& contentLoadProgress,
              Callback onHideComplete);

    // Clamped to 0..1.
    void UpdateProgress(float progressAmount);
    void UpdateHeader(const std::string& header);
    void UpdateBody(const std::string& body);

    bool IsActive() const { return m_LoaderIsActive; }
    // The displayed texts and progress.
    const std::string& Title() const { return m_HeaderText; }
    const std::string& Message() const { return m_MessageText; }
    float Progress() const { return m_LoaderProgress; }
    const std::shared_ptr<kvo::zeph::ContentLoadProgress>& BoundContentLoadProgress() const {
        return m_ContentLoadProgress;
    }

    void InitAfterTemplateLoadComplete() override;

    // Showing or fading in. Whoever clears it directly fades the loader out with InternalHideLoader.
    bool m_LoaderIsActive = false;
    // Fades out; when done resets the loader, hides its visuals and runs the hidden callbacks.
    void InternalHideLoader();

protected:
    void DisposeSelf() override;
    void PlayIn() override { PlayInComplete(); }
    void InitAfterPlayInComplete() override;
    void PlayOut() override { PlayOutComplete(); }

private:
    LoaderGenericContent* Content() const;
    void InternalShowLoader();
    void ResetLoader();
    void InternalSetProgress(float progressAmount);
    void SetHeaderText(const std::string& header);
    void SetMessageText(const std::string& message);
    void StartSpinner();
    void StopSpinner();
    void KillSequence();
    void Unbind();
    void HandleLoadProgress(float progress);
    static void RunOnce(std::vector<Callback>& callbacks);

    float m_LoaderProgress = 0.0f;
    std::string m_HeaderText;
    std::string m_MessageText;
    platform::tween::Sequence m_PlayInOutSequence;
    std::shared_ptr<kvo::zeph::ContentLoadProgress> m_ContentLoadProgress;
    std::vector<Callback> m_OnLoaderShown;
    std::vector<Callback> m_OnLoaderHidden;
    bool m_IsDisposing = false;
};

}  // namespace kvo::zeph
