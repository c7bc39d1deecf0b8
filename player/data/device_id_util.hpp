#pragma once
// Keeps the device identifiers seen by this installation in the "deviceids" file and derives
// the login id from it: the first identifier ever listed, which every save stamps into the
// player record. A fresh list is seeded from the identifier stamped in an existing local save.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/environment_type.hpp"
#include "player/data/device_id_data.hpp"

namespace kvo::zeph {

class DeviceIDUtil {
public:
    static constexpr const char* DEVICE_ID_FILE_NAME = "deviceids";

    // The first listed identifier once UpdateData has run; absent before (or while the list is
    // empty).
    static const std::optional<std::string>& LoginID();
    static void SetLoginID(std::optional<std::string> loginID);

    // Load the list, seed an empty one from the local save, add the device's identifier, take
    // the login id, write the file; then onComplete.
    static void UpdateData(std::function<void()> onComplete);

    // Replaces the list with the file's content (an empty list when the file is missing, cannot
    // be read or does not decode).
    static void LoadData(std::function<void()> onComplete);
    // An empty list is seeded with the device id stamped in the local player save, if any.
    static void CheckLocalUserData(std::function<void()> onComplete);
    // Appends an identifier that is not listed yet; an empty identifier is ignored.
    static void RegisterDeviceID(const std::string& deviceID);
    // Writes the list; onComplete runs whether or not the write succeeded.
    static void SaveData(std::function<void()> onComplete);

    // The list in memory.
    static const DeviceIDData& Data();

    // Persistent data folder + "/" + environment folder + "deviceids".
    static std::string GetDataFilePath();
    // "DEV/", "QA/" or "" for the build's environment.
    static std::string GetEnvironmentPath();
    static std::string GetEnvironmentPath(EnvironmentType environment);
};

}  // namespace kvo::zeph
