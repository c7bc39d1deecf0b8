#pragma once
// The cloud service's back end: players, their linked identities and their saved entries in
// <cloudRoot>/players.json. Every operation reads the file afresh, so engines that share a
// cloudRoot (two devices of one player) see each other's writes.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/result.hpp"
#include "platform/io/file_system.hpp"
#include "platform/services/cloud_value.hpp"

namespace platform::services {

struct CloudIdentity {
    std::string typeId;
    std::string userId;
    bool operator==(const CloudIdentity&) const = default;
};

}  // namespace platform::services

namespace platform::services::detail {

class CloudBackend {
public:
    CloudBackend(io::FileSystem& files, std::string root);

    Result<bool> playerExists(const std::string& playerId);
    // The player that holds this identity, if any.
    Result<std::optional<std::string>> playerWithIdentity(const std::string& userId);
    Result<void> createPlayer(const std::string& playerId, const std::vector<CloudIdentity>& identities);
    Result<std::vector<CloudIdentity>> identities(const std::string& playerId);
    Result<void> addIdentity(const std::string& playerId, const CloudIdentity& identity);

    // Replaces whole entries, leaves the others; returns the new write lock per key.
    Result<std::map<std::string, std::string>> save(const std::string& playerId,
                                                    const std::map<std::string, CloudValue>& entries);
    // All entries when keys is empty and all is set.
    Result<std::map<std::string, CloudItem>> load(const std::string& playerId,
                                                  const std::set<std::string>& keys, bool all);
    // Tests: the entry becomes a text that is neither the stored text nor a number.
    Result<void> corrupt(const std::string& playerId, const std::string& key);

    const std::string& path() const { return path_; }

private:
    io::FileSystem& files_;
    std::string path_;
};

}  // namespace platform::services::detail
