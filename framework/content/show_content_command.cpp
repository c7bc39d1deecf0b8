#include "framework/content/show_content_command.hpp"

#include "framework/content/abstract_content_controller.hpp"
#include "framework/content/content_manager.hpp"

namespace velmo {

ShowContentCommand::ShowContentCommand(std::shared_ptr<ContentManager> contentManager,
                                       std::shared_ptr<AbstractContentController> controller, bool forceShow)
    : m_ContentManager(std::move(contentManager)),
      m_Controller(std::move(controller)),
      m_ForceShow(forceShow) {}

ShowContentCommand::~ShowContentCommand() {
    if (m_Controller) m_Controller->OnPlayInComplete.remove(this, &ShowContentCommand::HandlePlayInComplete);
}

void ShowContentCommand::ExecuteActual() {
    m_Controller->OnPlayInComplete.add(this, &ShowContentCommand::HandlePlayInComplete);
    m_ContentManager->Show(m_Controller, m_ForceShow);
}

void ShowContentCommand::HandlePlayInComplete(void*, const EventArgs&) {
    std::shared_ptr<AbstractCommand> self = KeepAlive();
    if (m_Controller) m_Controller->OnPlayInComplete.remove(this, &ShowContentCommand::HandlePlayInComplete);
    CompleteCommand();
}

void ShowContentCommand::DisposeSelf() {
    if (m_Controller) m_Controller->OnPlayInComplete.remove(this, &ShowContentCommand::HandlePlayInComplete);
    m_Controller = nullptr;
    m_ContentManager = nullptr;
    AbstractCommand::DisposeSelf();
}

}  // namespace velmo
