#include "platform/core/guard.hpp"

namespace platform {

void logCaughtException(std::string_view prefix, std::string_view suffix, const Object* context) {
    try {
        throw;
    } catch (const std::exception& e) {
        logException(prefix, &e, suffix, context);
    } catch (...) {
        logException(prefix, nullptr, suffix, context);
    }
}

void logException(std::string_view prefix, const std::exception* e, std::string_view suffix,
                  const Object* context) {
    std::string text(prefix);
    text += e ? e->what() : "non-standard exception";
    text += suffix;
    log::exception(text, context);
}

}  // namespace platform
