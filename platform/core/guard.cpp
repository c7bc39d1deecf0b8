#include "platform/core/guard.hpp"

namespace platform {

void logCaughtException(std::string_view prefix, std::string_view suffix, const Object* context) {
    std::string text(prefix);
    try {
        throw;
    } catch (const std::exception& e) {
        text += e.what();
    } catch (...) {
        text += "non-standard exception";
    }
    text += suffix;
    log::exception(text, context);
}

}  // namespace platform
