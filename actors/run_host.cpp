/*
 * Holds the one installed host as a plain pointer it does not own and plays sound effects through
 * it at volume 1.
 */
#include "actors/run_host.hpp"

#include "platform/core/reset.hpp"

namespace kvo::zeph {
namespace {

RunHost* s_Current = nullptr;

}  // namespace

PLATFORM_RESET_HOOK(kvo_zeph_RunHost) {
    s_Current = nullptr;
}

RunHost* RunHost::Current() {
    return s_Current;
}

void RunHost::SetCurrent(RunHost* host) {
    s_Current = host;
}

void RunHost::PlaySFX(const std::string& cueKey) {
    if (s_Current) s_Current->PlayAudioCueOneShot(cueKey, AudioGroup::SFX, 1.0f);
}

}  // namespace kvo::zeph
