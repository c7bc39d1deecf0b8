#include "platform/core/resources.hpp"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/engine.hpp"

namespace platform {

void Resources::defineText(const std::string& path, std::string text) { texts_[path] = std::move(text); }

std::optional<std::string> Resources::text(const std::string& path) const {
    auto it = texts_.find(path);
    if (it == texts_.end()) return std::nullopt;
    return it->second;
}

void Resources::defineAsset(const std::string& key, AssetFactory factory) {
    assets_[key] = Entry{std::move(factory), nullptr};
}

bool Resources::hasAsset(const std::string& key) const { return assets_.count(key) != 0; }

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

void Resources::definePackage(const std::string& id, std::vector<std::string> keys) { packages_[id] = std::move(keys); }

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
    dispatcher().postAfterFrames(1, [request, path] {
        request->done_ = true;
        std::ifstream in(path, std::ios::binary);
        if (!in) return;
        std::stringstream buffer;
        buffer << in.rdbuf();
        auto doc = nlohmann::json::parse(buffer.str(), nullptr, false);
        if (doc.is_discarded() || !doc.is_object() || !doc.contains("Package") || !doc["Package"].is_string() ||
            !doc.contains("Keys") || !doc["Keys"].is_array())
            return;
        auto archive = std::make_shared<Archive>();
        archive->packageId_ = doc["Package"].get<std::string>();
        for (auto& k : doc["Keys"]) {
            if (!k.is_string()) return;
            archive->keys_.push_back(k.get<std::string>());
        }
        request->archive_ = archive;
    });
    return request;
}

bool Resources::writeArchive(const std::string& path, const std::string& packageId,
                             const std::vector<std::string>& keys) {
    nlohmann::ordered_json doc;
    doc["Package"] = packageId;
    doc["Keys"] = keys;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << doc.dump();
    return bool(out);
}

}  // namespace platform
