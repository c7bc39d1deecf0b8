/*
 * Asks the generic loader to hide and completes from its callback, or at once when there is no
 * application or loader. The load progress is only passed along, and DisposeSelf releases this
 * command's share of it.
 */
#include "app/commands/hide_loader_command.hpp"

#include <utility>

#include "app/loader/loader_generic_controller.hpp"
#include "app/screens/content_load_progress.hpp"
#include "app/zeph_application.hpp"

namespace kvo::zeph {

HideLoaderCommand::HideLoaderCommand(std::shared_ptr<kvo::zeph::ContentLoadProgress> contentLoadProgress)
    : m_ContentLoadProgress(std::move(contentLoadProgress)) {}

HideLoaderCommand::~HideLoaderCommand() = default;

void HideLoaderCommand::ExecuteActual() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    std::shared_ptr<LoaderGenericController> loader = app ? app->GenericLoader() : nullptr;
    if (!loader) {
        CompleteCommand();
        return;
    }
    std::weak_ptr<velmo::AbstractCommand> weak = weak_from_this();
    loader->Hide(m_ContentLoadProgress, [this, weak] {
        // The lock is tested before IsDisposed because the captured this is valid only while the
        // command lives; self then keeps it alive through CompleteCommand.
        if (auto self = weak.lock(); self && !IsDisposed()) CompleteCommand();
    });
}

void HideLoaderCommand::DisposeSelf() {
    m_ContentLoadProgress.reset();
    velmo::AbstractCommand::DisposeSelf();
}

}  // namespace kvo::zeph
