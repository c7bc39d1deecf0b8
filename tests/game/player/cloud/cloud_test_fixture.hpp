#pragma once
// The application with its cloud pieces: helpers to go online, install a record, run commands
// and script the cloud service.
#include <memory>
#include <string>

#include "framework/commands/abstract_command.hpp"
#include "platform/services/cloud_control.hpp"
#include "platform/services/cloud_service.hpp"
#include "platform/services/services_system.hpp"
#include "player/cloud/detail/running_commands.hpp"
#include "player/cloud/engine_services_api.hpp"
#include "player/data/user_data.hpp"
#include "player/persistence/save_manager.hpp"
#include "tests/game/app/zeph_app_test.hpp"

namespace kvo::zeph::test {

class CloudTest : public ZephAppTest {
protected:
    platform::services::CloudService& cloud() { return platform::services::cloud(); }
    platform::services::CloudControl cloudControl() { return platform::services::CloudControl(cloud()); }

    void setOnline(bool online) { app().IsConnectedToNetwork = online; }

    std::shared_ptr<UserData> installRecord() {
        auto record = std::make_shared<UserData>();
        app().SetUserData(record);
        return record;
    }

    // Signs in (initialising first) and waits for the result; with a record installed, also for
    // the sign-in chain, whose resolution may install a new record object.
    void signIn(bool settle = true) {
        auto task = EngineServicesAPI::SignIn();
        ASSERT_TRUE(stepUntil([&] { return task.isDone(); }, 60, "sign-in"));
        if (settle && app().UserDataIsInitialized()) {
            ASSERT_TRUE(
                stepUntil([] { return detail::RunningCommands::Count() == 0; }, 200, "sign-in chain"));
        }
    }

    // Executes the command and steps until it has completed.
    template <typename C>
    std::shared_ptr<C> run(std::shared_ptr<C> command, int maxFrames = 120) {
        command->WillDisposeOnComplete = false;
        command->Execute();
        EXPECT_TRUE(stepUntil([&] { return command->State() == velmo::CommandStateEnum::COMPLETE; },
                              maxFrames, "command completes"));
        return command;
    }

    template <typename T>
    T await(platform::Task<T> task, int maxFrames = 60) {
        EXPECT_TRUE(stepUntil([&] { return task.isDone(); }, maxFrames, "task completes"));
        EXPECT_FALSE(task.isFaulted());
        if constexpr (!std::is_void_v<T>) return task.result().value();
    }

    // The stored text of a cloud entry of the signed-in player, or empty.
    std::string cloudText(const std::string& key) {
        auto items = await(cloud().load({key}));
        auto it = items.find(key);
        if (it == items.end()) return "";
        return it->second.value.asString().valueOr("");
    }

    int restarts() { return static_cast<int>(logs().count("[ZEPH] Restarting the app")); }
};

}  // namespace kvo::zeph::test
