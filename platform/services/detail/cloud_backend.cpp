#include "platform/services/detail/cloud_backend.hpp"

#include "platform/core/log.hpp"
#include "platform/services/cloud_errors.hpp"
#include "platform/services/detail/json_file.hpp"

namespace platform::services::detail {

using Json = nlohmann::ordered_json;

namespace {

Error unreadable(const Error& e) {
    return Error{ErrorKind::Other, cloud_errors::kBackendUnreadable,
                 "cloud back end unreadable: " + e.message};
}

Error noPlayer(const std::string& id) {
    return Error{ErrorKind::Authentication, cloud_errors::kInvalidSessionToken, "unknown player " + id};
}

bool isTextOrAbsent(const Json& object, const char* member) {
    return !object.contains(member) || object[member].is_string();
}

// Every member that the operations read has the type they read it as.
bool wellFormed(const Json& doc) {
    if (!doc.is_object()) return false;
    if (!doc.contains("players")) return true;
    const Json& players = doc["players"];
    if (!players.is_array()) return false;
    for (const Json& p : players) {
        if (!p.is_object() || !isTextOrAbsent(p, "id")) return false;
        if (p.contains("identities")) {
            if (!p["identities"].is_array()) return false;
            for (const Json& i : p["identities"]) {
                if (!i.is_object() || !isTextOrAbsent(i, "typeId") || !isTextOrAbsent(i, "userId"))
                    return false;
            }
        }
        if (p.contains("data")) {
            if (!p["data"].is_object()) return false;
            for (const auto& [key, entry] : p["data"].items()) {
                if (!entry.is_object() || !isTextOrAbsent(entry, "type")) return false;
                if (entry.contains("version") && !entry["version"].is_number_unsigned()) return false;
            }
        }
    }
    return true;
}

// An unusable file is reported and set aside; the operation that met it fails, later ones start
// from an empty back end.
Result<Json> readDoc(io::FileSystem& files, const std::string& path) {
    auto r = readJsonFile(files, path);
    Error problem;
    if (!r.ok()) {
        problem = r.error();
    } else if (r.value() && !wellFormed(*r.value())) {
        problem = Error{ErrorKind::Parse, 0, "wrong shape: " + path};
    } else {
        Json doc = r.value() ? *r.value() : Json::object();
        if (!doc.contains("players")) doc["players"] = Json::array();
        return doc;
    }
    const std::string aside = setAside(files, path);
    log::error("[Platform Services] - Cloud back end unreadable: " + problem.message +
               (aside.empty() ? std::string(" (could not be set aside)") : " (kept as " + aside + ")"));
    return unreadable(problem);
}

Result<void> writeDoc(io::FileSystem& files, const std::string& path, const Json& doc) {
    auto r = writeJsonFile(files, path, doc);
    if (!r.ok())
        return Error{ErrorKind::Other, cloud_errors::kBackendUnreadable,
                     "cloud back end not written: " + r.error().message};
    return {};
}

Json* findPlayer(Json& doc, const std::string& id) {
    for (Json& p : doc["players"]) {
        if (p.value("id", "") == id) return &p;
    }
    return nullptr;
}

Json encodeValue(const CloudValue& v) {
    Json j = Json::object();
    if (v.kind() == CloudValue::Kind::Text) {
        j["type"] = "text";
        j["value"] = v.asString().value();
    } else {
        j["type"] = "uint32";
        j["value"] = v.asUInt32().value();
    }
    return j;
}

CloudValue decodeValue(const Json& j) {
    if (j.value("type", "") == "uint32" && j.contains("value") && j["value"].is_number_unsigned()) {
        return CloudValue::uint32(j["value"].get<uint32_t>());
    }
    if (j.contains("value") && j["value"].is_string()) return CloudValue::text(j["value"].get<std::string>());
    return CloudValue::text("");
}

}  // namespace

CloudBackend::CloudBackend(io::FileSystem& files, std::string root)
    : files_(files), path_(std::move(root) + "/players.json") {}

Result<bool> CloudBackend::playerExists(const std::string& playerId) {
    auto doc = readDoc(files_, path_);
    if (!doc.ok()) return doc.error();
    return findPlayer(doc.value(), playerId) != nullptr;
}

Result<std::optional<std::string>> CloudBackend::playerWithIdentity(const std::string& userId) {
    using Out = Result<std::optional<std::string>>;
    auto doc = readDoc(files_, path_);
    if (!doc.ok()) return Out(doc.error());
    for (const Json& p : doc.value()["players"]) {
        for (const Json& i : p.value("identities", Json::array())) {
            if (i.value("userId", "") == userId) return Out(std::optional<std::string>(p.value("id", "")));
        }
    }
    return Out(std::optional<std::string>());
}

Result<void> CloudBackend::createPlayer(const std::string& playerId,
                                        const std::vector<CloudIdentity>& identities) {
    auto doc = readDoc(files_, path_);
    if (!doc.ok()) return doc.error();
    Json p = Json::object();
    p["id"] = playerId;
    p["identities"] = Json::array();
    for (const auto& i : identities)
        p["identities"].push_back(Json{{"typeId", i.typeId}, {"userId", i.userId}});
    p["data"] = Json::object();
    doc.value()["players"].push_back(std::move(p));
    return writeDoc(files_, path_, doc.value());
}

Result<std::vector<CloudIdentity>> CloudBackend::identities(const std::string& playerId) {
    auto doc = readDoc(files_, path_);
    if (!doc.ok()) return doc.error();
    Json* p = findPlayer(doc.value(), playerId);
    if (!p) return noPlayer(playerId);
    std::vector<CloudIdentity> out;
    for (const Json& i : p->value("identities", Json::array()))
        out.push_back({i.value("typeId", ""), i.value("userId", "")});
    return out;
}

Result<void> CloudBackend::addIdentity(const std::string& playerId, const CloudIdentity& identity) {
    auto doc = readDoc(files_, path_);
    if (!doc.ok()) return doc.error();
    Json* p = findPlayer(doc.value(), playerId);
    if (!p) return noPlayer(playerId);
    if (!(*p).contains("identities")) (*p)["identities"] = Json::array();
    (*p)["identities"].push_back(Json{{"typeId", identity.typeId}, {"userId", identity.userId}});
    return writeDoc(files_, path_, doc.value());
}

Result<std::map<std::string, std::string>> CloudBackend::save(
    const std::string& playerId, const std::map<std::string, CloudValue>& entries) {
    auto doc = readDoc(files_, path_);
    if (!doc.ok()) return doc.error();
    Json* p = findPlayer(doc.value(), playerId);
    if (!p) return noPlayer(playerId);
    if (!(*p).contains("data") || !(*p)["data"].is_object()) (*p)["data"] = Json::object();
    Json& data = (*p)["data"];
    std::map<std::string, std::string> locks;
    for (const auto& [key, value] : entries) {
        uint64_t version = data.contains(key) ? data[key].value("version", uint64_t(0)) + 1 : 1;
        Json entry = encodeValue(value);
        entry["version"] = version;
        data[key] = std::move(entry);
        locks[key] = std::to_string(version);
    }
    if (auto w = writeDoc(files_, path_, doc.value()); !w.ok()) return w.error();
    return locks;
}

Result<std::map<std::string, CloudItem>> CloudBackend::load(const std::string& playerId,
                                                            const std::set<std::string>& keys, bool all) {
    auto doc = readDoc(files_, path_);
    if (!doc.ok()) return doc.error();
    Json* p = findPlayer(doc.value(), playerId);
    if (!p) return noPlayer(playerId);
    std::map<std::string, CloudItem> out;
    const Json data = p->value("data", Json::object());
    for (const auto& [key, entry] : data.items()) {
        if (!all && !keys.count(key)) continue;
        out[key] = CloudItem{key, decodeValue(entry), std::to_string(entry.value("version", uint64_t(0)))};
    }
    return out;
}

Result<void> CloudBackend::corrupt(const std::string& playerId, const std::string& key) {
    auto doc = readDoc(files_, path_);
    if (!doc.ok()) return doc.error();
    Json* p = findPlayer(doc.value(), playerId);
    if (!p) return noPlayer(playerId);
    Json& data = (*p)["data"];
    uint64_t version = data.contains(key) ? data[key].value("version", uint64_t(0)) + 1 : 1;
    data[key] = Json{{"type", "text"}, {"value", "\x01corrupt"}, {"version", version}};
    return writeDoc(files_, path_, doc.value());
}

}  // namespace platform::services::detail
