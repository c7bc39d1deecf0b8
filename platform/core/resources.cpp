#include "platform/core/resources.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"

namespace platform {

void Resources::defineText(const std::string& path, std::string text) {
    texts_[path] = std::move(text);
}

std::optional<std::string> Resources::text(const std::string& path) const {
    auto it = texts_.find(path);
    if (it == texts_.end()) return std::nullopt;
    return it->second;
}

void Resources::defineAsset(const std::string& key, AssetFactory factory) {
    assets_[key] = Entry{std::move(factory), nullptr};
}

bool Resources::hasAsset(const std::string& key) const {
    return assets_.count(key) != 0;
}

std::shared_ptr<Asset> Resources::load(const std::string& key) {
    auto it = assets_.find(key);
    if (it == assets_.end()) return nullptr;
    Entry& e = it->second;
    if (!e.instance) {
        e.instance = e.factory ? e.factory() : nullptr;
        if (e.instance) {
            e.instance->key_ = key;
            e.instance->onEnable();
        }
    }
    return e.instance;
}

std::shared_ptr<ResourceRequest> Resources::loadAsync(const std::string& key) {
    auto request = std::make_shared<ResourceRequest>();
    dispatcher().postAfterFrames(1, [this, request, key] {
        request->asset_ = load(key);
        request->done_ = true;
    });
    return request;
}

int Resources::unloadUnused() {
    int count = 0;
    for (auto& [key, e] : assets_) {
        if (e.instance && e.instance.use_count() == 1) {
            e.instance.reset();
            ++count;
        }
    }
    return count;
}

void Resources::dropInstances() {
    for (auto& [key, e] : assets_) e.instance.reset();
}

void Resources::definePackage(const std::string& id, std::vector<std::string> keys) {
    packages_[id] = std::move(keys);
}

const std::vector<std::string>* Resources::package(const std::string& id) const {
    auto it = packages_.find(id);
    return it == packages_.end() ? nullptr : &it->second;
}

bool Archive::contains(const std::string& key) const {
    return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

std::shared_ptr<Asset> Archive::load(const std::string& key) {
    if (!open_ || !contains(key)) return nullptr;
    auto asset = resources().load(key);
    if (asset && std::find(loaded_.begin(), loaded_.end(), key) == loaded_.end()) loaded_.push_back(key);
    return asset;
}

void Archive::unload(bool destroyLoaded) {
    open_ = false;
    if (destroyLoaded) resources().unloadUnused();
    loaded_.clear();
}

std::shared_ptr<ArchiveRequest> Resources::openArchiveAsync(const std::string& path) {
    auto request = std::make_shared<ArchiveRequest>();
    dispatcher().postAfterFrames(1, [this, request, path] {
        request->done_ = true;
        if (!archiveReader_) return;
        auto manifest = archiveReader_(path);
        if (!manifest) return;
        auto archive = std::make_shared<Archive>();
        archive->packageId_ = std::move(manifest->packageId);
        archive->keys_ = std::move(manifest->keys);
        request->archive_ = archive;
    });
    return request;
}

}  // namespace platform
