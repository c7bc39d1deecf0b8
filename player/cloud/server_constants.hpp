/*
 * Gathers the fixed names under which cloud entries, app-data files and download folders are
 * found, plus two analytics settings read at run time. Names that contain an environment, platform
 * or version are written out whole rather than built from the separate constants, so a change to
 * one of those parts has to be repeated in each string that contains it.
 */
#pragma once
// Names of the cloud-save entries and of the other online services, for the production
// environment.
#include <string>

#include "player/online_settings.hpp"

#ifndef ZEPH_CDN_BASE_URL
// A build can define its own base. It must end with a slash, because the address functions below
// append the folder directly.
#define ZEPH_CDN_BASE_URL "https://cdn.zeph.invalid/"
#endif
#ifndef ZEPH_SERVICE_TITLE_ID
#define ZEPH_SERVICE_TITLE_ID "ZEPH"
#endif

namespace kvo::zeph {

class ServerConstants {
public:
    // No instances: the class only groups static names.
    ServerConstants() = delete;

    static constexpr const char* ENVIRONMENT_JSON_PREFIX = "prod_";
    static constexpr const char* ENVIRONMENT_FOLDER = "PROD/";

    // The sync writes this entry and the version entry together. Renaming either one leaves
    // existing saves behind under the old name.
    static constexpr const char* KEY_USER_DATA = "prod_user_data";
    static constexpr const char* KEY_USER_DATA_VERSION = "prod_user_data_version";
    static constexpr const char* KEY_SERVER_USER_GIFTS = "prod_server_gifts";

    // The analytics batch address and key are settings read at start (empty when not set).
    static std::string ANALYTICS_URL() { return OnlineSettings::Current().AnalyticsUrl; }
    // A function rather than a constant, because the value is known only once the settings have
    // been read.
    static std::string ANALYTICS_KEY() { return OnlineSettings::Current().AnalyticsKey; }

    // Entries and files of the service that the game does not use.
    static constexpr const char* KEY_USER_MERCH_CODE_DATA = "prod_user_merch_code_data";
    static constexpr const char* KEY_USER_DATA_BACKUP_WEEKLY = "prod_user_data_backup_weekly";
    static constexpr const char* KEY_USER_DATA_BACKUP_PROGRESS = "prod_user_data_backup_progress";
    static constexpr const char* KEY_USER_DEVICES_DATA = "prod_user_devices_data";
    static constexpr const char* KEY_APP_SERVER_MESSAGES_QUEUE = "prod_app_server_messages_queue_ANDROID_0";
    static constexpr const char* KEY_USER_SERVER_MESSAGES_QUEUE = "prod_user_server_messages_queue_0";
    static constexpr const char* KEY_USER_SERVER_MESSAGES_CLAIMED_LOG =
        "prod_user_server_messages_claimed_log_0";

    // The same 1.5.0 is spelled out in KEY_APP_DATA and in both app-data file names below.
    static constexpr const char* APP_DATA_SERVER_VERSION = "1.5.0";
    static constexpr const char* APP_DATA_FILE_VERSION = "1.5.0";
    // Repeated at the end of KEY_ASSET_ARCHIVES.
    static constexpr const char* ASSET_ARCHIVES_VERSION = "1.0.5";
    static constexpr const char* SERVER_MESSAGES_VERSION = "0";

    static constexpr const char* KEY_APP_DATA = "prod_app_data_ANDROID_1.5.0";
    static constexpr const char* APP_DATA_FILENAME = "prod_app_data_ANDROID_1.5.0.json";
    static constexpr const char* APP_DATA_PLAINTEXT_FILENAME = "prod_app_data_ANDROID_1.5.0_plaintext.json";
    static constexpr const char* KEY_ASSET_ARCHIVES = "assetarchives_ANDROID_1.0.5";

    static constexpr const char* CDN_BASE_URL = ZEPH_CDN_BASE_URL;
    static constexpr const char* CDN_APP_DATA_FOLDER = "appdata/PROD/ANDROID/";
    static constexpr const char* SERVICE_TITLE_ID = ZEPH_SERVICE_TITLE_ID;

    // For "a.json" the result is the base followed by "appdata/PROD/ANDROID/a.json". The name is
    // appended as it is, without escaping.
    static std::string GetCDNAppDataURL(const std::string& fileName) {
        return std::string(CDN_BASE_URL) + CDN_APP_DATA_FOLDER + fileName;
    }
    // Ends with a slash so that a file name can follow: "x" gives the base plus
    // "assetarchives/x/ANDROID/".
    static std::string GetCDNAssetArchiveFolder(const std::string& name) {
        return std::string(CDN_BASE_URL) + "assetarchives/" + name + "/ANDROID/";
    }
};

}  // namespace kvo::zeph
