#pragma once
// An application with a signed-in (or signed-out) cloud player, the two payloads of the player
// save placed in DataManager as the start-up loads them, and a resolution to run.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/cloud_service.hpp"
#include "platform/services/services_system.hpp"
#include "player/cloud/resolve_user_data_command.hpp"
#include "player/data/device_id_util.hpp"
#include "player/data/user_data.hpp"
#include "player/persistence/data_manager.hpp"
#include "player/persistence/save_manager.hpp"
#include "tests/game/app/sync_conflict_prompt_driver.hpp"
#include "tests/game/app/zeph_app_test.hpp"

namespace kvo::zeph::test {

constexpr const char* THIS_DEVICE = "device-this";
constexpr const char* OTHER_DEVICE = "device-other";

// The stamps and shown values of one copy, written as the record's JSON keys.
struct CopyJson {
    std::optional<std::string> PlayFabID;
    uint32_t ServerDataVersion = 7;
    int64_t VuzezEdir = 100;
    int64_t Ink = 500;
    int32_t Prestige = 0;
    std::optional<std::string> LastSyncedDeviceID = std::string(THIS_DEVICE);
    std::optional<std::string> LastSaveDate = std::string("2025-03-01T09:30:00.0000000Z");
    int64_t TotalProgressionHash = 1200;
    bool ShouldForceUseServerDataViaCustomerService = false;

    std::string Text() const {
        auto quoted = [](const std::optional<std::string>& s) {
            return s ? "\"" + *s + "\"" : std::string("null");
        };
        return "{\"Version\":2,\"PlayFabID\":" + quoted(PlayFabID) +
               ",\"ServerDataVersion\":" + std::to_string(ServerDataVersion) +
               ",\"VuzezEdir\":" + std::to_string(VuzezEdir) + ",\"Ink\":" + std::to_string(Ink) +
               ",\"Prestige\":" + std::to_string(Prestige) +
               ",\"LastSyncedDeviceID\":" + quoted(LastSyncedDeviceID) +
               ",\"LastSaveDate\":" + quoted(LastSaveDate) +
               ",\"TotalProgressionHash\":" + std::to_string(TotalProgressionHash) +
               ",\"ShouldForceUseServerDataViaCustomerService\":" +
               (ShouldForceUseServerDataViaCustomerService ? "true" : "false") + "}";
    }
};

inline DataManager::ByteArray Bytes(const std::string& text) {
    return std::make_shared<const std::vector<uint8_t>>(text.begin(), text.end());
}

class ResolveTest : public ZephAppTest {
protected:
    void SetUp() override {
        ZephAppTest::SetUp();
        DeviceIDUtil::SetLoginID(std::string(THIS_DEVICE));
    }

    platform::services::CloudService& Cloud() { return platform::services::cloud(); }

    // Signs in straight through the stand-in, so no sign-in chain of the game runs.
    void SignIn(const std::string& accountToken = "") {
        auto init = Cloud().initialize("production");
        ASSERT_TRUE(stepUntil([&] { return init.isDone(); }, 60, "cloud initialised"));
        auto signIn =
            accountToken.empty() ? Cloud().signInAnonymous() : Cloud().signInWithAccountToken(accountToken);
        ASSERT_TRUE(stepUntil([&] { return signIn.isDone(); }, 60, "signed in"));
        ASSERT_TRUE(Cloud().isSignedIn());
        m_PlayerId = Cloud().playerId();
    }

    DataManager& Data() { return *app().DataManager; }
    SaveManager& Saves() { return *app().m_SaveManager; }

    void StoreLocal(DataManager::ByteArray bytes) { Data().StoreLocalData(nullptr, std::move(bytes)); }
    void StoreServer(const std::string& text, uint32_t version) { Data().StoreServerData("", text, version); }

    // A save manager without pending requests, so a test sees only what the resolution asks for.
    void FreshSaveManager() {
        app().m_SaveManager->Dispose();
        app().m_SaveManager = std::make_shared<SaveManager>();
    }

    // Runs a resolution that stays inspectable after it completed.
    std::shared_ptr<ResolveUserDataCommand> Run() {
        auto command = std::make_shared<ResolveUserDataCommand>();
        command->WillDisposeOnComplete = false;
        command->Execute();
        return command;
    }

    std::shared_ptr<UserData> Installed() {
        return app().UserDataIsInitialized() ? app().UserData() : nullptr;
    }

    // The sync-conflict prompt once it takes taps; null when none came.
    std::shared_ptr<PromptSyncConflictController> WaitForPrompt() {
        if (!stepUntil(SyncConflictPromptTakesTaps, 120, "sync-conflict prompt")) return nullptr;
        return PromptSyncConflictController::Current();
    }

    void ChooseOnPrompt(bool keepDeviceCopy) {
        auto ui = this->ui();
        const platform::testkit::ClickResult result = ChooseOnSyncConflictPrompt(ui, keepDeviceCopy);
        ASSERT_TRUE(result.ok()) << result.toString();
    }

    static bool Completed(const ResolveUserDataCommand& command) {
        return command.State() == velmo::CommandStateEnum::COMPLETE;
    }

    std::string m_PlayerId;
};

}  // namespace kvo::zeph::test
