#include "player/player_host.hpp"

#include <stdexcept>

#include "platform/core/reset.hpp"

namespace kvo::zeph {
namespace {

PlayerHost* s_Current = nullptr;

}  // namespace

PLATFORM_RESET_HOOK(kvo_zeph_PlayerHost) {
    s_Current = nullptr;
}

PlayerHost* PlayerHost::Current() {
    return s_Current;
}

void PlayerHost::SetCurrent(PlayerHost* host) {
    s_Current = host;
}

std::string PlayerHost::GetEnvironmentFilePathPrefix(EnvironmentType environment) {
    switch (environment) {
        case EnvironmentType::DEV:
            return "/DEV_";
        case EnvironmentType::QA:
            return "/QA_";
        case EnvironmentType::PROD:
            return "/PROD_";
    }
    throw std::invalid_argument("Tried to get Prefix for Environment " + std::to_string(int(environment)) +
                                " but no code path satisfies!");
}

}  // namespace kvo::zeph
