#pragma once
// An application with the built-in content, a fresh save manager and a record to work on, plus
// helpers that record the record's change events and set the clock.
#include <memory>
#include <string>
#include <vector>

#include "app/app_data.hpp"
#include "framework/data/binding_event_args.hpp"
#include "platform/core/clock.hpp"
#include "player/data/user_data.hpp"
#include "player/persistence/save_manager.hpp"
#include "tests/game/app/zeph_app_test.hpp"

namespace kvo::zeph::test {

class UserDataTest : public ZephAppTest {
protected:
    void SetUp() override {
        ZephAppTest::SetUp();
        ResetSaves();
        record = std::make_shared<UserData>();
        record->Bindings()->OnPropertyChanged.add(
            [this](void*, const velmo::BindingEventArgs& args) { events.push_back(args.PropertyName); });
    }

    // A new save manager, so that the pending flags start lowered.
    void ResetSaves() {
        if (app().m_SaveManager) app().m_SaveManager->Dispose();
        app().m_SaveManager = std::make_shared<SaveManager>();
    }
    bool SaveQueued() const { return ZEPHApplication::Instance()->m_SaveManager->IsLocalUserSavePending(); }
    // Forgets the events and the save request seen so far.
    void Clear() {
        events.clear();
        ResetSaves();
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events) n += e == name;
        return n;
    }

    static platform::base::DateTime Utc(int y, int mo, int d, int h, int mi, int s = 0) {
        return platform::base::DateTime(y, mo, d, h, mi, s, 0, platform::base::DateTimeKind::Utc);
    }
    void SetNow(platform::base::DateTime utc) { platform::ClockControl(platform::clock()).setUtc(utc); }

    GameDefinition& Content() { return *app().AppData()->GameDefinition; }

    std::shared_ptr<UserData> record;
    std::vector<std::string> events;
};

}  // namespace kvo::zeph::test
