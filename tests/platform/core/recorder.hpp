#pragma once
// A component that records every hook it receives into a shared log.
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace coretest {

struct HookLog {
    std::vector<std::string> lines;
    void add(const std::string& who, const char* what) { lines.push_back(who + "." + what); }
    bool has(const std::string& line) const {
        for (auto& l : lines) {
            if (l == line) return true;
        }
        return false;
    }
    int count(const std::string& line) const {
        int n = 0;
        for (auto& l : lines) n += l == line;
        return n;
    }
};

class Recorder : public platform::Component {
public:
    Recorder(HookLog& log, std::string tag, platform::Hooks hooks = platform::Hooks::Update | platform::Hooks::Late |
                                                                        platform::Hooks::Fixed)
        : Component(hooks), log_(log), tag_(std::move(tag)) {}
    void onCreate() override { log_.add(tag_, "create"); }
    void onEnable() override { log_.add(tag_, "enable"); }
    void onDisable() override { log_.add(tag_, "disable"); }
    void onStart() override { log_.add(tag_, "start"); }
    void onUpdate() override {
        log_.add(tag_, "update");
        if (onUpdateDo) onUpdateDo();
    }
    void onLateUpdate() override { log_.add(tag_, "late"); }
    void onFixedUpdate() override { log_.add(tag_, "fixed"); }
    void onDestroy() override { log_.add(tag_, "destroy"); }
    void onAppPause(bool p) override { log_.add(tag_, p ? "pause" : "unpause"); }
    void onAppQuit() override { log_.add(tag_, "quit"); }

    std::function<void()> onUpdateDo;

private:
    HookLog& log_;
    std::string tag_;
};

}  // namespace coretest
