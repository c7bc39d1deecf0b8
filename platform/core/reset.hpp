#pragma once
// Reset hooks restore a file's statics to their initial values. They run sorted by name when an
// engine is built and at every in-app restart.
#include <functional>
#include <string>

namespace platform::reset {

bool registerHook(const char* name, void (*fn)());
void runAll();

}  // namespace platform::reset

#define PLATFORM_RESET_HOOK(name)                                                                  \
    static void platformResetHook_##name();                                                        \
    [[maybe_unused]] static const bool platformResetHookRegistered_##name =                        \
        ::platform::reset::registerHook(#name, &platformResetHook_##name);                         \
    static void platformResetHook_##name()
