#include "platform/io/prefs.hpp"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/codec/json/writer.hpp"
#include "platform/core/log.hpp"
#include "platform/io/file_system.hpp"

namespace platform::io {

using Json = nlohmann::ordered_json;

namespace {

constexpr const char* kInt = "int";
constexpr const char* kFloat = "float";
constexpr const char* kString = "string";

bool readFloat(const Json& v, float& out) {
    if (v.is_number()) {
        out = float(v.get<double>());
        return true;
    }
    if (!v.is_string()) return false;
    const std::string& s = v.get_ref<const std::string&>();
    if (s == "NaN")
        out = std::numeric_limits<float>::quiet_NaN();
    else if (s == "Infinity")
        out = std::numeric_limits<float>::infinity();
    else if (s == "-Infinity")
        out = -std::numeric_limits<float>::infinity();
    else
        return false;
    return true;
}

}  // namespace

PreferenceStore::PreferenceStore(FileSystem& files, std::string filePath)
    : files_(files), path_(std::move(filePath)) {}

void PreferenceStore::ensureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    load();
}

void PreferenceStore::load() {
    auto text = files_.readAllText(path_);
    if (!text) {
        if (text.error().kind != ErrorKind::NotFound) {
            log::warning("[Platform IO] - Could not read the preferences, starting empty: " +
                         text.error().message);
        }
        return;
    }
    Json doc = Json::parse(text.value(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        log::warning("[Platform IO] - The preference file " + path_ + " is corrupt, starting empty");
        return;
    }
    for (const auto& [key, entry] : doc.items()) {
        bool ok = entry.is_object() && entry.size() == 1;
        if (ok && entry.contains(kInt)) {
            const Json& v = entry[kInt];
            if (v.is_number_unsigned()) {
                ok = v.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max());
            } else {
                ok = v.is_number_integer() && v.get<int64_t>() >= std::numeric_limits<int>::min() &&
                     v.get<int64_t>() <= std::numeric_limits<int>::max();
            }
            if (ok) values_[key] = int(v.get<int64_t>());
        } else if (ok && entry.contains(kFloat)) {
            float f = 0.0f;
            ok = readFloat(entry[kFloat], f);
            if (ok) values_[key] = f;
        } else if (ok && entry.contains(kString)) {
            ok = entry[kString].is_string();
            if (ok) values_[key] = entry[kString].get<std::string>();
        } else {
            ok = false;
        }
        if (!ok) log::warning("[Platform IO] - Skipped the malformed preference \"" + key + "\" in " + path_);
    }
}

int PreferenceStore::getInt(std::string_view key, int fallback) {
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<int>(it->second)) return fallback;
    return std::get<int>(it->second);
}

float PreferenceStore::getFloat(std::string_view key, float fallback) {
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<float>(it->second)) return fallback;
    return std::get<float>(it->second);
}

std::string PreferenceStore::getString(std::string_view key, std::string fallback) {
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return fallback;
    return std::get<std::string>(it->second);
}

void PreferenceStore::set(std::string_view key, Value value) {
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
    dirty_ = true;
}

void PreferenceStore::setInt(std::string_view key, int value) {
    set(key, value);
}
void PreferenceStore::setFloat(std::string_view key, float value) {
    set(key, value);
}
void PreferenceStore::setString(std::string_view key, std::string value) {
    set(key, std::move(value));
}

bool PreferenceStore::hasKey(std::string_view key) {
    ensureLoaded();
    return values_.find(key) != values_.end();
}

void PreferenceStore::deleteKey(std::string_view key) {
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void PreferenceStore::deleteAll() {
    ensureLoaded();
    if (!values_.empty()) dirty_ = true;
    values_.clear();
}

std::string PreferenceStore::encode() const {
    codec::json::Writer w;
    w.writeChar('{');
    bool first = true;
    for (const auto& [key, value] : values_) {
        if (!first) w.writeChar(',');
        first = false;
        w.writeString(key);
        w.writeRaw(":{");
        if (const int* i = std::get_if<int>(&value)) {
            w.writeString(kInt);
            w.writeChar(':');
            w.writeInt(*i);
        } else if (const float* f = std::get_if<float>(&value)) {
            w.writeString(kFloat);
            w.writeChar(':');
            w.writeFloat(*f);
        } else {
            w.writeString(kString);
            w.writeChar(':');
            w.writeString(std::get<std::string>(value));
        }
        w.writeChar('}');
    }
    w.writeChar('}');
    return w.take();
}

Result<void> PreferenceStore::save() {
    if (!dirty_) return {};
    std::string text = encode();
    auto r = files_.writeAtomic(path_, ByteView(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    if (!r) {
        log::warning("[Platform IO] - Could not save the preferences: " + r.error().message);
        return r;
    }
    dirty_ = false;
    return {};
}

}  // namespace platform::io
