#pragma once
// The loop guard: whatever a hook or callback throws is logged at Exception level and the loop goes on.
#include <exception>
#include <string>
#include <string_view>

#include "platform/core/log.hpp"

namespace platform {

// Logs the exception being handled as "<prefix><what><suffix>" with the context's path. Call inside a catch.
void logCaughtException(std::string_view prefix, std::string_view suffix, const Object* context = nullptr);
// The same line for an exception already caught (null: a non-standard one), without rethrowing it.
void logException(std::string_view prefix, const std::exception* e, std::string_view suffix,
                  const Object* context = nullptr);

// Runs fn behind the guard; the texts frame the exception's message in the log line.
template <typename F>
void guardedCall(std::string_view prefix, std::string_view suffix, const Object* context, F&& fn) {
    try {
        fn();
    } catch (...) {
        logCaughtException(prefix, suffix, context);
    }
}

}  // namespace platform
