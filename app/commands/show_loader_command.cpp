/*
 * Hands the screen's load progress to the application's generic loader and completes from the
 * callback passed along with it. With no application or no loader there is nothing to wait for, so
 * the command completes inside ExecuteActual.
 */
#include "app/commands/show_loader_command.hpp"

#include <utility>

#include "app/loader/loader_generic_controller.hpp"
#include "app/screens/content_load_progress.hpp"
#include "app/zeph_application.hpp"

namespace kvo::zeph {

ShowLoaderCommand::ShowLoaderCommand(std::shared_ptr<kvo::zeph::ContentLoadProgress> contentLoadProgress)
    : m_ContentLoadProgress(std::move(contentLoadProgress)) {}

ShowLoaderCommand::~ShowLoaderCommand() = default;

void ShowLoaderCommand::ExecuteActual() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    std::shared_ptr<LoaderGenericController> loader = app ? app->GenericLoader() : nullptr;
    if (!loader) {
        // No loader to wait for.
        CompleteCommand();
        return;
    }
    // The loader may keep the callback longer than this command lives, so it captures a weak
    // reference. A successful lock holds the command alive through CompleteCommand, and a disposed
    // one is left alone.
    std::weak_ptr<velmo::AbstractCommand> weak = weak_from_this();
    loader->Show(
        m_ContentLoadProgress,
        [this, weak] {
            if (auto self = weak.lock(); self && !IsDisposed()) CompleteCommand();
        },
        LOADER_HEADER, LOADER_MESSAGE);
}

void ShowLoaderCommand::DisposeSelf() {
    m_ContentLoadProgress.reset();
    velmo::AbstractCommand::DisposeSelf();
}

}  // namespace kvo::zeph
