#pragma once
// Audio cues by key from the asset manager, each key's outcome kept until the manager's lookup
// moves on (a library loaded or unloaded, a package leaving memory, another manager). A key
// without a cue logs the same error on every request, as a fresh lookup would.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace velmo {
class AssetManager;
}
namespace velmo::audio {
class CueDefinition;
}

namespace kvo::zeph {

class CueLookup {
public:
    // The cue asset under the key; null (logged) when the asset manager has none.
    std::shared_ptr<velmo::audio::CueDefinition> Find(const std::string& cueKey);

private:
    struct Outcome {
        // Held by its package, so the cache extends no cue's life.
        std::weak_ptr<velmo::audio::CueDefinition> Cue;
        bool HasCue = false;
        // The logged text when there is no cue.
        std::string Error;
    };

    // The lookup itself; false when the outcome may change without the manager's version moving.
    static bool Resolve(velmo::AssetManager& manager, const std::string& cueKey,
                        std::shared_ptr<velmo::audio::CueDefinition>& cue, Outcome& outcome);

    std::weak_ptr<velmo::AssetManager> m_Manager;
    uint64_t m_Version = 0;
    std::unordered_map<std::string, Outcome> m_Outcomes;
};

}  // namespace kvo::zeph
