#include "framework/content/abstract_content_controller.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>
#include <typeinfo>

#include "framework/assets/asset_manager.hpp"
#include "framework/assets/download_library_handle_to_disk_command.hpp"
#include "framework/assets/library_handle.hpp"
#include "framework/assets/load_library_handle_into_memory_command.hpp"
#include "framework/commands/sequential_command.hpp"
#include "framework/content/abstract_content.hpp"
#include "framework/core/event_handler_extensions.hpp"
#include "platform/core/log.hpp"

namespace velmo {

AbstractContentController::AbstractContentController(std::string contentGroupID,
                                                     std::string contentTemplateID,
                                                     std::vector<std::string> contentRequiredLibraries)
    : m_ContentGroupID(std::move(contentGroupID)),
      m_ContentTemplateID(std::move(contentTemplateID)),
      m_ContentRequiredLibraries(std::move(contentRequiredLibraries)) {}

AbstractContentController::~AbstractContentController() = default;

std::string AbstractContentController::FullTypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    std::free(demangled);
    return name;
}

void AbstractContentController::InternalLoadContent() {
    std::shared_ptr<AbstractContentController> self = shared_from_this();
    m_ContentRequiredAssetsCommand = std::make_shared<SequentialCommand>();
    LibraryHandle* handle = LibraryHandle::Create(ToString(), m_ContentRequiredLibraries);
    m_LibraryHandle = handle;
    handle->OnDownloadToDiskProgress.add(this, &AbstractContentController::HandleDownloadProgress);
    handle->OnLoadIntoMemoryProgress.add(this, &AbstractContentController::HandleLoadProgress);

    auto download = std::make_shared<DownloadLibraryHandleToDiskCommand>(handle);
    download->OnComplete.add([this](void*, const EventArgs&) { m_LibraryDownloadToDiskProgress = 1.0f; },
                             this);
    auto load = std::make_shared<LoadLibraryHandleIntoMemoryCommand>(handle);
    load->OnComplete.add([this](void*, const EventArgs&) { m_LibraryLoadIntoMemoryProgress = 1.0f; }, this);
    m_ContentRequiredAssetsCommand->AppendCommand(download);
    m_ContentRequiredAssetsCommand->AppendCommand(load);

    PreloadContentHook(*m_ContentRequiredAssetsCommand, handle);

    std::shared_ptr<SequentialCommand> sequence = m_ContentRequiredAssetsCommand;
    sequence->OnComplete.add(this, &AbstractContentController::HandleContentRequiredAssetsComplete);
    sequence->Execute();
}

void AbstractContentController::PreloadContentHook(SequentialCommand&, LibraryHandle*) {}

void AbstractContentController::HandleDownloadProgress(void*, const EventArgs&) {
    if (m_LibraryHandle) m_LibraryDownloadToDiskProgress = m_LibraryHandle->ProgressDownloadToDisk();
}

void AbstractContentController::HandleLoadProgress(void*, const EventArgs&) {
    if (m_LibraryHandle) m_LibraryLoadIntoMemoryProgress = m_LibraryHandle->ProgressLoadIntoMemory();
}

void AbstractContentController::UnsubscribeFromLibraryHandle() {
    LibraryHandle* handle = m_LibraryHandle.get();
    if (!handle) return;
    handle->OnDownloadToDiskProgress.remove(this, &AbstractContentController::HandleDownloadProgress);
    handle->OnLoadIntoMemoryProgress.remove(this, &AbstractContentController::HandleLoadProgress);
}

void AbstractContentController::HandleContentRequiredAssetsComplete(void*, const EventArgs&) {
    std::shared_ptr<AbstractContentController> self = shared_from_this();
    UnsubscribeFromLibraryHandle();
    if (std::shared_ptr<SequentialCommand> sequence = std::move(m_ContentRequiredAssetsCommand)) {
        sequence->OnComplete.remove(this, &AbstractContentController::HandleContentRequiredAssetsComplete);
        sequence->Dispose();
    }
    if (m_ContentTemplateID.empty()) {
        throw std::invalid_argument(
            "[Content] - ContentTemplateID is null or empty. Did you set the ContentTemplateID on your "
            "ContentController?");
    }
    std::weak_ptr<AbstractContentController> weak = self;
    AssetManager::Instance()->CreateUnmanagedComponentAsync<AbstractContent>(
        m_ContentTemplateID,
        [weak](AbstractContent* content) {
            std::shared_ptr<AbstractContentController> controller = weak.lock();
            if (!controller || controller->IsDisposed()) {
                // Nobody waits for it any more.
                if (content) content->Dispose();
                return;
            }
            controller->HandleContentCreated(content);
        },
        [weak](float progress) {
            if (std::shared_ptr<AbstractContentController> controller = weak.lock()) {
                controller->m_ContentTemplateLoadProgress = progress;
            }
        });
}

void AbstractContentController::HandleContentCreated(AbstractContent* content) {
    if (!content) {
        platform::log::error("[Content] - " + ToString() + " could not create its content from " +
                             m_ContentTemplateID);
        return;
    }
    m_Content = content;
    m_ContentTemplateLoadProgress = 1.0f;
    content->m_Controller = weak_from_this();
    EventHandlerExtensions::Dispatch(OnLoadContentSuccess, this);
}

void AbstractContentController::PlayInComplete() {
    m_State = ContentState::PlayedIn;
    EventHandlerExtensions::Dispatch(OnPlayInComplete, this);
}

void AbstractContentController::PlayOutComplete() {
    m_State = ContentState::PlayedOut;
    EventHandlerExtensions::Dispatch(OnPlayOutComplete, this);
}

void AbstractContentController::ClearSelf() {
    IsClearRequested = true;
    EventHandlerExtensions::Dispatch(OnRequestClear, this);
}

void AbstractContentController::DispatchLoadContentSuccess() {
    EventHandlerExtensions::Dispatch(OnLoadContentSuccess, this);
}
void AbstractContentController::DispatchPlayInComplete() {
    EventHandlerExtensions::Dispatch(OnPlayInComplete, this);
}
void AbstractContentController::DispatchPlayOutComplete() {
    EventHandlerExtensions::Dispatch(OnPlayOutComplete, this);
}

void AbstractContentController::InternalPlayIn() {
    m_State = ContentState::PlayingIn;
    PlayIn();
}

void AbstractContentController::InternalPlayOut() {
    m_State = ContentState::PlayingOut;
    PlayOut();
}

void AbstractContentController::InternalInit() {
    InitAfterPlayInComplete();
}

void AbstractContentController::DisposeSelf() {
    OnLoadContentSuccess.clear();
    OnPlayInComplete.clear();
    OnPlayOutComplete.clear();
    OnRequestClear.clear();
    if (LibraryHandle* handle = m_LibraryHandle.get()) {
        UnsubscribeFromLibraryHandle();
        m_LibraryHandle.reset();
        handle->Dispose();
    }
    if (std::shared_ptr<SequentialCommand> sequence = std::move(m_ContentRequiredAssetsCommand)) {
        sequence->OnComplete.remove(this, &AbstractContentController::HandleContentRequiredAssetsComplete);
        sequence->Dispose();
    }
    m_IsControllerDisposed = true;
    AbstractContent* content = m_Content;
    m_Content = nullptr;
    if (content && !content->IsDisposed() && !content->IsContentDisposed()) content->Dispose();
}

}  // namespace velmo
