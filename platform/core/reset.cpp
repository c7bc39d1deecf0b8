#include "platform/core/reset.hpp"

#include "platform/core/guard.hpp"

#include <map>
#include <string>

namespace platform::reset {

namespace {
std::multimap<std::string, void (*)()>& registry() {
    static std::multimap<std::string, void (*)()> hooks;
    return hooks;
}
}  // namespace

bool registerHook(const char* name, void (*fn)()) {
    registry().emplace(name, fn);
    return true;
}

void runAll() {
    for (auto& [name, fn] : registry()) {
        guardedCall(std::string("[Platform Core] - Reset hook ") + name + " threw: ", "", nullptr, fn);
    }
}

}  // namespace platform::reset
