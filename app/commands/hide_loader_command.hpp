#pragma once
// Fades the generic loader out, unbinding the screen's load progress when it is the bound one,
// and completes once the fade-out has ended.
#include <memory>

#include "framework/commands/abstract_command.hpp"

namespace kvo::zeph {

class ContentLoadProgress;

class HideLoaderCommand : public velmo::AbstractCommand {
public:
    // The progress is the screen's; the command does not dispose it.
    explicit HideLoaderCommand(std::shared_ptr<kvo::zeph::ContentLoadProgress> contentLoadProgress);
    ~HideLoaderCommand() override;

protected:
    void ExecuteActual() override;
    void DisposeSelf() override;

private:
    std::shared_ptr<kvo::zeph::ContentLoadProgress> m_ContentLoadProgress;
};

}  // namespace kvo::zeph
