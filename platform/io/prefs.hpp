#pragma once
// The preference store: typed key-value pairs kept in one JSON file, loaded on first use.
// Main thread only.
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/result.hpp"

namespace platform::io {

class FileSystem;

// Getters are typed: a key stored with another type reads as the default.
// The file holds one object with the keys in sorted order, each an object naming its type:
// {"Level":{"int":3},"Name":{"string":"Ann"},"Volume":{"float":0.5}}.
class PreferenceStore {
public:
    PreferenceStore(FileSystem& files, std::string filePath);

    int getInt(std::string_view key, int fallback = 0);
    float getFloat(std::string_view key, float fallback = 0.0f);
    std::string getString(std::string_view key, std::string fallback = {});
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string value);
    bool hasKey(std::string_view key);
    void deleteKey(std::string_view key);
    void deleteAll();

    // Writes the store atomically when it changed since it was loaded or last saved. A failure is
    // logged as a warning and returned; the store stays unsaved.
    Result<void> save();

    const std::string& filePath() const { return path_; }
    bool hasUnsavedChanges() const { return dirty_; }

private:
    using Value = std::variant<int, float, std::string>;
    void ensureLoaded();
    void load();
    void set(std::string_view key, Value value);
    std::string encode() const;

    FileSystem& files_;
    std::string path_;
    std::map<std::string, Value, std::less<>> values_;
    bool loaded_ = false;
    bool dirty_ = false;
};

// The current engine's preference store.
PreferenceStore& prefs();

}  // namespace platform::io
