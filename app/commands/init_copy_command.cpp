/*
 * Copies each app data text into the locale manager under its key, unescaping line breaks on the
 * way. Without app data, copy or a locale manager it completes with the texts unchanged.
 */
#include "app/commands/init_copy_command.hpp"

#include "app/app_data.hpp"
#include "app/zeph_application.hpp"
#include "framework/locale/locale_manager.hpp"

namespace kvo::zeph {

std::string InitCopyCommand::ReplaceLineBreakEscapes(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The bounds test keeps a trailing backslash as it is. For the four characters a,
        // backslash, n, b the result has three: a, a line break, b.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            result.push_back('\n');
            ++i;
        } else {
            result.push_back(text[i]);
        }
    }
    return result;
}

void InitCopyCommand::ExecuteActual() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    std::shared_ptr<AppData> appData = app ? app->AppData() : nullptr;
    if (appData && appData->Copy && app->m_LocaleManager) {
        for (const auto& [key, text] : *appData->Copy)
            app->m_LocaleManager->SetCopy(key, ReplaceLineBreakEscapes(text));
    }
    CompleteCommand();
}

}  // namespace kvo::zeph
