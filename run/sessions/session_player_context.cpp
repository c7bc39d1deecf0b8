#include "run/sessions/session_player_context.hpp"

#include "platform/core/reset.hpp"

namespace kvo::zeph {

namespace {
SessionPlayerContext* s_Current = nullptr;
}  // namespace

PLATFORM_RESET_HOOK(kvoZephSessionPlayerContext) {
    s_Current = nullptr;
}

SessionPlayerContext* SessionPlayerContext::Current() {
    return s_Current;
}

void SessionPlayerContext::SetCurrent(SessionPlayerContext* context) {
    s_Current = context;
}

}  // namespace kvo::zeph
