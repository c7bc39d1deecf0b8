#pragma once
// First step of a screen's preload: fades the generic loader in with its progress bar following
// the screen's load progress, and completes once the fade-in has ended.
#include <memory>

#include "framework/commands/abstract_command.hpp"

namespace kvo::zeph {

class ContentLoadProgress;

class ShowLoaderCommand : public velmo::AbstractCommand {
public:
    static constexpr const char* LOADER_HEADER = "LOADING";
    static constexpr const char* LOADER_MESSAGE = "Your show will begin shortly";

    // The progress is the screen's; the command does not dispose it.
    explicit ShowLoaderCommand(std::shared_ptr<kvo::zeph::ContentLoadProgress> contentLoadProgress);
    ~ShowLoaderCommand() override;

protected:
    void ExecuteActual() override;
    void DisposeSelf() override;

private:
    std::shared_ptr<kvo::zeph::ContentLoadProgress> m_ContentLoadProgress;
};

}  // namespace kvo::zeph
