#pragma once
// Built-in resources: text by path, assets by key (made on first load and shared), packages, archives.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Base of every keyed asset (data assets, clips, materials, textures, sprites...).
class Asset {
public:
    virtual ~Asset() = default;
    const std::string& assetKey() const { return key_; }
    // Runs once when the asset is made.
    virtual void onEnable() {}

private:
    friend class Resources;
    std::string key_;
};

using AssetFactory = std::function<std::shared_ptr<Asset>()>;

// Completes in phase 1 of the next frame.
class ResourceRequest {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }
    const std::shared_ptr<Asset>& asset() const { return asset_; }
    template <typename T>
    std::shared_ptr<T> assetAs() const {
        return std::dynamic_pointer_cast<T>(asset_);
    }

private:
    friend class Resources;
    bool done_ = false;
    std::shared_ptr<Asset> asset_;
};

// An opened archive file: {"Package":id,"Keys":[...]}.
class Archive {
public:
    const std::string& packageId() const { return packageId_; }
    const std::vector<std::string>& keys() const { return keys_; }
    bool contains(const std::string& key) const;
    // Resolves only the keys the archive lists; null for others or when closed.
    std::shared_ptr<Asset> load(const std::string& key);
    template <typename T>
    std::shared_ptr<T> load(const std::string& key) {
        return std::dynamic_pointer_cast<T>(load(key));
    }
    // Closes it; with destroyLoaded the assets it loaded are released from the cache.
    void unload(bool destroyLoaded);
    bool isOpen() const { return open_; }

private:
    friend class Resources;
    std::string packageId_;
    std::vector<std::string> keys_;
    std::vector<std::string> loaded_;
    bool open_ = true;
};

class ArchiveRequest {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }
    // Null for a missing or invalid file.
    const std::shared_ptr<Archive>& archive() const { return archive_; }

private:
    friend class Resources;
    bool done_ = false;
    std::shared_ptr<Archive> archive_;
};

// What an archive file lists; read by the io module, which owns file access and decoding.
struct ArchiveManifest {
    std::string packageId;
    std::vector<std::string> keys;
};
// Null for a missing or invalid file.
using ArchiveReader = std::function<std::optional<ArchiveManifest>(const std::string& path)>;

class Resources {
public:
    void defineText(const std::string& path, std::string text);
    std::optional<std::string> text(const std::string& path) const;

    void defineAsset(const std::string& key, AssetFactory factory);
    template <typename T>
    void defineAsset(const std::string& key, std::function<std::shared_ptr<T>()> make) {
        defineAsset(key,
                    AssetFactory([make = std::move(make)]() -> std::shared_ptr<Asset> { return make(); }));
    }
    bool hasAsset(const std::string& key) const;
    // Null for unknown keys.
    std::shared_ptr<Asset> load(const std::string& key);
    template <typename T>
    std::shared_ptr<T> load(const std::string& key) {
        return std::dynamic_pointer_cast<T>(load(key));
    }
    std::shared_ptr<ResourceRequest> loadAsync(const std::string& key);
    // Drops cached assets nobody else holds.
    int unloadUnused();
    // In-app restart: every asset is made anew on its next load, as in a fresh process.
    void dropInstances();

    void definePackage(const std::string& id, std::vector<std::string> keys);
    const std::vector<std::string>* package(const std::string& id) const;

    std::shared_ptr<ArchiveRequest> openArchiveAsync(const std::string& path);
    // Installed by the io module; without one every archive opens as null.
    void setArchiveReader(ArchiveReader reader) { archiveReader_ = std::move(reader); }

private:
    struct Entry {
        AssetFactory factory;
        std::shared_ptr<Asset> instance;
    };
    std::map<std::string, std::string> texts_;
    std::map<std::string, Entry> assets_;
    std::map<std::string, std::vector<std::string>> packages_;
    ArchiveReader archiveReader_;
};

Resources& resources();

}  // namespace platform
