#pragma once
// The controller half of a screen: names its group, template and libraries, loads its content
// and is played in and out by its group.
#include <memory>
#include <string>
#include <vector>

#include "framework/content/content_state.hpp"
#include "framework/core/event_handler_extensions.hpp"
#include "framework/core/v_abstract_disposable.hpp"
#include "platform/core/ref.hpp"

namespace velmo {

class AbstractContent;
class LibraryHandle;
class SequentialCommand;
class SingleGroupMode;

class AbstractContentController : public VAbstractDisposable,
                                  public std::enable_shared_from_this<AbstractContentController> {
public:
    ~AbstractContentController() override;

    // Raised with the controller as sender.
    EventHandler OnLoadContentSuccess;
    EventHandler OnPlayInComplete;
    EventHandler OnPlayOutComplete;

    const std::string& ContentGroupID() const { return m_ContentGroupID; }
    const std::string& ContentTemplateID() const { return m_ContentTemplateID; }
    ContentState State() const { return m_State; }
    bool IsControllerDisposed() const { return m_IsControllerDisposed; }

    // The dynamic type's qualified name, e.g. "app::ViewMainController".
    std::string FullTypeName() const;
    // The controller's text form; its full type name unless a subclass says otherwise.
    virtual std::string ToString() const { return FullTypeName(); }

    template <typename T>
    T* GetContent() const {
        return dynamic_cast<T*>(m_Content);
    }

    // Runs the load pipeline; called by the group mode.
    void InternalLoadContent();

    // Called by the group once the content sits in the group, before play-in.
    virtual void InitAfterTemplateLoadComplete() {}

protected:
    AbstractContentController(std::string contentGroupID, std::string contentTemplateID,
                              std::vector<std::string> contentRequiredLibraries);

    void DisposeSelf() override;

    // Subclasses append their own preparation commands; they run after the libraries have loaded.
    virtual void PreloadContentHook(SequentialCommand& sequence, LibraryHandle* libraryHandle);
    // The transition must end with PlayInComplete / PlayOutComplete.
    virtual void PlayIn() = 0;
    virtual void PlayInComplete();
    virtual void InitAfterPlayInComplete() {}
    virtual void PlayOut() = 0;
    virtual void PlayOutComplete();

    void ClearSelf();
    void DispatchLoadContentSuccess();
    void DispatchPlayInComplete();
    void DispatchPlayOutComplete();

    std::shared_ptr<SequentialCommand> m_ContentRequiredAssetsCommand;
    AbstractContent* m_Content = nullptr;
    std::string m_ContentGroupID;
    std::string m_ContentTemplateID;
    std::vector<std::string> m_ContentRequiredLibraries;
    // Made when loading starts; empty once the handle's object is gone.
    platform::Ref<LibraryHandle> m_LibraryHandle;
    float m_ContentTemplateLoadProgress = 0.0f;
    float m_LibraryDownloadToDiskProgress = 0.0f;
    float m_LibraryLoadIntoMemoryProgress = 0.0f;

private:
    friend class SingleGroupMode;
    friend class AbstractContent;

    // Framework only.
    EventHandler OnRequestClear;
    bool IsClearRequested = false;
    void InternalPlayIn();
    void InternalPlayOut();
    void InternalInit();
    void SetState(ContentState state) { m_State = state; }

    void HandleDownloadProgress(void* sender, const EventArgs& args);
    void HandleLoadProgress(void* sender, const EventArgs& args);
    void HandleContentRequiredAssetsComplete(void* sender, const EventArgs& args);
    void HandleContentCreated(AbstractContent* content);
    void UnsubscribeFromLibraryHandle();

    ContentState m_State = ContentState::Initializing;
    bool m_IsControllerDisposed = false;
};

}  // namespace velmo
