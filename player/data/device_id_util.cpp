/*
 * Builds the ordered list of device identifiers and takes its first entry as the login id.
 * UpdateData drives the work as a chain in which each step starts from the completion of the one
 * before: load the file, seed from the local save, register the current device, pick the login id,
 * write the file. That order decides which identifier ends up first, so it must not change. The
 * list, the login id and the running commands are statics shared by the steps, so an overlapping
 * update would work on the same list.
 */
#include "player/data/device_id_util.hpp"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/caching/load_from_disk_command.hpp"
#include "framework/caching/save_to_disk_command.hpp"
#include "platform/codec/json/json.hpp"
#include "platform/core/log.hpp"
#include "platform/core/reset.hpp"
#include "platform/io/file_system.hpp"
#include "platform/io/paths.hpp"
#include "platform/services/services_system.hpp"
#include "player/data/user_data.hpp"
#include "player/persistence/load_local_user_data_command.hpp"
#include "player/player_host.hpp"

namespace kvo::zeph {

namespace {

std::optional<std::string> s_LoginID;
// Never null: the start value, the reset and each load set a real object, which lets the other
// methods dereference it unchecked.
std::shared_ptr<DeviceIDData> s_DeviceIDData = std::make_shared<DeviceIDData>();
// The file commands in flight, kept until they complete.
std::shared_ptr<velmo::LoadFromDiskCommand> s_LoadCommand;
std::shared_ptr<LoadLocalUserDataCommand> s_LoadLocalUserDataCommand;
std::shared_ptr<velmo::SaveToDiskCommand> s_SaveCommand;

void Call(const std::function<void()>& callback) {
    if (callback) callback();
}

// The identifiers of the file in order, without empty or repeated entries.
std::shared_ptr<DeviceIDData> DecodeDeviceIDData(const std::vector<uint8_t>& bytes, const std::string& path) {
    auto decoded = platform::codec::json::decode<DeviceIDData>(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    auto data = std::make_shared<DeviceIDData>();
    if (!decoded) {
        // An unreadable file counts as an empty list, so the update goes on to seed from the local
        // save and later writes the file anew.
        platform::log::warning("[DeviceIDUtil] Ignoring unreadable device id file " + path + ": " +
                               decoded.error().message);
        return data;
    }
    // The first occurrence wins, which keeps the front entry stable. For example, A, empty, B, A
    // becomes A, B.
    for (std::string& id : decoded.value().DeviceIDs) {
        if (id.empty()) continue;
        if (std::find(data->DeviceIDs.begin(), data->DeviceIDs.end(), id) != data->DeviceIDs.end()) continue;
        data->DeviceIDs.push_back(std::move(id));
    }
    return data;
}

}  // namespace

PLATFORM_RESET_HOOK(kvo_zeph_device_id_util) {
    s_LoginID.reset();
    s_DeviceIDData = std::make_shared<DeviceIDData>();
    s_LoadCommand.reset();
    s_LoadLocalUserDataCommand.reset();
    s_SaveCommand.reset();
}

const std::optional<std::string>& DeviceIDUtil::LoginID() {
    return s_LoginID;
}

void DeviceIDUtil::SetLoginID(std::optional<std::string> loginID) {
    s_LoginID = std::move(loginID);
}

const DeviceIDData& DeviceIDUtil::Data() {
    // The reference holds until the next load or reset replaces the list object.
    return *s_DeviceIDData;
}

void DeviceIDUtil::UpdateData(std::function<void()> onComplete) {
    LoadData([onComplete = std::move(onComplete)]() mutable {
        CheckLocalUserData([onComplete = std::move(onComplete)]() mutable {
            // Registered after the seeding, so an older identifier stays in front. With no file, a
            // save stamped A and a device reporting B, the list becomes A, B and the login id is
            // A.
            RegisterDeviceID(platform::services::device().info().uniqueId);
            if (s_DeviceIDData->DeviceIDs.empty()) {
                platform::log::warning("[DeviceIDUtil] No device id is known; the login id stays unset.");
            } else {
                // Taken before the write, so a failed write still leaves a login id for this
                // session.
                s_LoginID = s_DeviceIDData->DeviceIDs.front();
            }
            SaveData(std::move(onComplete));
        });
    });
}

void DeviceIDUtil::LoadData(std::function<void()> onComplete) {
    // Emptied first, so a missing file or a failed read leaves no entries from an earlier load.
    s_DeviceIDData = std::make_shared<DeviceIDData>();
    const std::string path = GetDataFilePath();
    if (!platform::io::files().exists(path)) {
        Call(onComplete);
        return;
    }
    auto command = std::make_shared<velmo::LoadFromDiskCommand>(path);
    s_LoadCommand = command;
    // The handler is stored inside the command's own event. A shared pointer captured there would
    // form a cycle and keep the command alive for good.
    std::weak_ptr<velmo::LoadFromDiskCommand> weak = command;
    command->OnComplete.add([weak, path, onComplete = std::move(onComplete)](void*, const velmo::EventArgs&) {
        auto done = weak.lock();
        // Compared first, so a late completion does not release the command of a newer load.
        if (s_LoadCommand == done) s_LoadCommand.reset();
        velmo::AbstractFileSystemInteractionCommand::ByteArray bytes =
            done ? done->GetFileData(path) : nullptr;
        if (bytes) {
            s_DeviceIDData = DecodeDeviceIDData(*bytes, path);
        } else {
            platform::log::warning("[DeviceIDUtil] Could not read the device id file " + path);
        }
        Call(onComplete);
    });
    // The local pointer keeps the command alive through Execute, even if completion fires inside
    // it and clears the static.
    command->Execute();
}

void DeviceIDUtil::CheckLocalUserData(std::function<void()> onComplete) {
    // A list with entries already has its first identifier, so the save is not read at all.
    if (!s_DeviceIDData->DeviceIDs.empty()) {
        Call(onComplete);
        return;
    }
    auto command = std::make_shared<LoadLocalUserDataCommand>();
    s_LoadLocalUserDataCommand = command;
    std::weak_ptr<LoadLocalUserDataCommand> weak = command;
    command->OnComplete.add([weak, onComplete = std::move(onComplete)](void*, const velmo::EventArgs&) {
        auto done = weak.lock();
        if (s_LoadLocalUserDataCommand == done) s_LoadLocalUserDataCommand.reset();
        if (done && done->LocalUserPayload()) {
            std::shared_ptr<UserData> userData =
                UserData::DecryptFromLocalPayload(*done->LocalUserPayload(), true);
            if (!userData) {
                platform::log::warning(
                    "[DeviceIDUtil] The local player save could not be read for its device id.");
            } else if (const auto& stamped = userData->LastSyncedDeviceID; stamped && !stamped->empty()) {
                // The list is normally still empty here, which makes the stamped identifier the
                // first entry and so the login id. A save without a payload, a readable record or
                // a stamp adds nothing, and the chain continues.
                RegisterDeviceID(*stamped);
            }
        }
        Call(onComplete);
    });
    command->Execute();
}

// New identifiers go only to the end, so registering never changes the front entry of a list that
// has one.
void DeviceIDUtil::RegisterDeviceID(const std::string& deviceID) {
    if (deviceID.empty()) return;
    std::vector<std::string>& ids = s_DeviceIDData->DeviceIDs;
    if (std::find(ids.begin(), ids.end(), deviceID) != ids.end()) return;
    ids.push_back(deviceID);
    platform::log::info("[DeviceIDUtil] New device ID (" + std::to_string(ids.size()) +
                        " total): " + deviceID);
}

void DeviceIDUtil::SaveData(std::function<void()> onComplete) {
    // The text is a snapshot: identifiers registered after this point are not part of this write.
    const std::string text = platform::codec::json::encode(*s_DeviceIDData);
    auto command = std::make_shared<velmo::SaveToDiskCommand>(GetDataFilePath(),
                                                              std::vector<uint8_t>(text.begin(), text.end()));
    s_SaveCommand = command;
    std::weak_ptr<velmo::SaveToDiskCommand> weak = command;
    command->OnComplete.add([weak, onComplete = std::move(onComplete)](void*, const velmo::EventArgs&) {
        auto done = weak.lock();
        if (s_SaveCommand == done) s_SaveCommand.reset();
        if (done && !done->WasSuccessful())
            platform::log::warning("[DeviceIDUtil] Could not write the device id file" +
                                   (done->Exception() ? ": " + done->Exception()->message : std::string()));
        Call(onComplete);
    });
    command->Execute();
}

std::string DeviceIDUtil::GetDataFilePath() {
    // The environment part brings its own slash. DEV gives the data folder plus /DEV/deviceids,
    // while PROD gives the data folder plus /deviceids.
    return platform::io::paths().persistentData() + "/" + GetEnvironmentPath() + DEVICE_ID_FILE_NAME;
}

std::string DeviceIDUtil::GetEnvironmentPath() {
    return GetEnvironmentPath(PlayerHost::Environment());
}

// Separate folders keep the lists of the environments apart, so their login ids do not mix.
std::string DeviceIDUtil::GetEnvironmentPath(EnvironmentType environment) {
    switch (environment) {
        case EnvironmentType::DEV:
            return "DEV/";
        case EnvironmentType::QA:
            return "QA/";
        case EnvironmentType::PROD:
            return "";
    }
    // Reached only by a value outside the three cases, such as a bad cast. A new environment needs
    // its own case above.
    throw std::invalid_argument("Failed to get path for environment " + std::to_string(int(environment)));
}

}  // namespace kvo::zeph
