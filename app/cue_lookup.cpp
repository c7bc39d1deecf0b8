#include "app/cue_lookup.hpp"

#include <exception>

#include "framework/assets/asset_manager.hpp"
#include "framework/audio/cue_definition.hpp"
#include "platform/core/log.hpp"

namespace kvo::zeph {

bool CueLookup::Resolve(velmo::AssetManager& manager, const std::string& cueKey,
                        std::shared_ptr<velmo::audio::CueDefinition>& cue, Outcome& outcome) {
    try {
        cue = manager.GetManagedAsset<velmo::audio::CueDefinition>(cueKey);
        outcome.Cue = cue;
        outcome.HasCue = cue != nullptr;
        if (!cue) outcome.Error = "[ZEPH] - No audio cue under " + cueKey;
        // The package keeps what it handed out (or that it had nothing) until it leaves memory.
        return true;
    } catch (const std::exception& e) {
        outcome.Error = "[ZEPH] - No audio cue under " + cueKey + ": " + e.what();
    }
    // An unregistered key stays so until the lookup moves on; a failed load may be retried.
    return !manager.HasAssetVO(cueKey);
}

std::shared_ptr<velmo::audio::CueDefinition> CueLookup::Find(const std::string& cueKey) {
    std::shared_ptr<velmo::AssetManager> manager = velmo::AssetManager::Instance();
    const bool sameManager =
        !m_Manager.expired() && !m_Manager.owner_before(manager) && !manager.owner_before(m_Manager);
    if (!sameManager || m_Version != manager->LookupVersion()) {
        m_Outcomes.clear();
        m_Manager = manager;
        m_Version = manager->LookupVersion();
    }
    if (auto it = m_Outcomes.find(cueKey); it != m_Outcomes.end()) {
        const Outcome& kept = it->second;
        if (!kept.HasCue) {
            platform::log::error(kept.Error);
            return nullptr;
        }
        if (std::shared_ptr<velmo::audio::CueDefinition> cue = kept.Cue.lock()) return cue;
        m_Outcomes.erase(it);
    }
    std::shared_ptr<velmo::audio::CueDefinition> cue;
    Outcome fresh;
    const bool keep = Resolve(*manager, cueKey, cue, fresh);
    if (!cue) platform::log::error(fresh.Error);
    if (keep && m_Version == manager->LookupVersion()) m_Outcomes.emplace(cueKey, std::move(fresh));
    return cue;
}

}  // namespace kvo::zeph
