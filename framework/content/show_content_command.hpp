#pragma once
// Shows a controller through the content manager and completes when it has played in.
#include <memory>

#include "framework/commands/abstract_command.hpp"

namespace velmo {

class AbstractContentController;
class ContentManager;

class ShowContentCommand : public AbstractCommand {
public:
    ShowContentCommand(std::shared_ptr<ContentManager> contentManager,
                       std::shared_ptr<AbstractContentController> controller, bool forceShow = false);
    ~ShowContentCommand() override;

protected:
    void ExecuteActual() override;
    void DisposeSelf() override;

private:
    void HandlePlayInComplete(void* sender, const EventArgs& args);

    std::shared_ptr<ContentManager> m_ContentManager;
    std::shared_ptr<AbstractContentController> m_Controller;
    bool m_ForceShow = false;
};

}  // namespace velmo
