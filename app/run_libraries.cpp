/*
 * Turns a game definition into the names of the libraries and sound cues a run needs, and
 * registers them with the resources. Keys walks the definition and fills a RunAssetKeys;
 * AssetKeysOf and Register only read that result, so Keys has to come first. No state is kept
 * between calls.
 */
#include "app/run_libraries.hpp"

#include <algorithm>
#include <memory>

#include "actors/character.hpp"
#include "actors/minion.hpp"
#include "actors/obstacle.hpp"
#include "actors/pickup.hpp"
#include "app/game_libraries.hpp"
#include "framework/assets/asset_platform.hpp"
#include "framework/assets/built_in_libraries.hpp"
#include "framework/assets/library_vo.hpp"
#include "platform/core/resources.hpp"
#include "run/constants/boss_constants.hpp"
#include "run/definitions/boss_definition.hpp"
#include "run/definitions/character_definition.hpp"
#include "run/definitions/character_skin_definition.hpp"
#include "run/definitions/collectable_definition.hpp"
#include "run/definitions/cosmetic_definition.hpp"
#include "run/definitions/cosmetics_definition.hpp"
#include "run/definitions/episode_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/weapon_definition.hpp"
#include "run/sessions/game_session.hpp"

namespace kvo::zeph {

namespace {
constexpr const char* PACKAGE_KEY = "PackageCommon";
constexpr float MUSIC_LENGTH = 120.0f;
constexpr float EFFECT_CUE_LENGTH = 0.5f;

// Keeps the order in which keys first appear and skips empty keys and repeats.
void AddOnce(std::vector<std::string>& list, const std::string& key) {
    if (!key.empty() && std::find(list.begin(), list.end(), key) == list.end()) list.push_back(key);
}

// The size must exceed 6, the length of ".asset", so the bare suffix does not count and the
// subtraction cannot wrap: "a.asset" has 7 characters and is compared from index 1.
bool IsCue(const std::string& key) {
    return key.size() > 6 && key.compare(key.size() - 6, 6, ".asset") == 0;
}

}  // namespace

// The definitions in the lists are dereferenced without a check, so none of them may be null; only
// CosmeticsDefinition may be.
RunAssetKeys RunLibraries::Keys(const GameDefinition& content) {
    RunAssetKeys keys;

    std::vector<std::string> libraries;
    for (const auto& character : content.CharacterDefinitions) {
        AddOnce(libraries, character->CharacterAssetLibrary);
        AddOnce(libraries, character->CharacterUIAssetLibrary);
    }
    for (const auto& boss : content.BossDefinitions) {
        AddOnce(libraries, boss->BossAssetLibrary);
        AddOnce(libraries, boss->BossUIAssetLibrary);
    }
    for (const auto& episode : content.EpisodeDefinitions) {
        AddOnce(libraries, episode->EnvironmentAssetLibrary);
        AddOnce(libraries, episode->PromoAssetLibrary);
        for (const auto& [id, library] : episode->GameOverWinAssetLibraryMap) AddOnce(libraries, library);
    }
    AddOnce(libraries, GameSession::GOLD_LIBRARY);
    for (const auto& skin : content.CharacterSkinDefinitions) AddOnce(libraries, skin->AssetLibrary);
    for (const auto& weapon : content.WeaponDefinitions) AddOnce(libraries, weapon->AssetLibrary);
    for (const auto& collectable : content.CollectableDefinitions)
        AddOnce(libraries, collectable->AssetLibrary);
    if (content.CosmeticsDefinition)
        for (const auto& cosmetic : content.CosmeticsDefinition->Cosmetics)
            AddOnce(libraries, cosmetic->AssetLibrary);
    // Built-in libraries are taken out after collecting, so Register sees only the others, still
    // in the order they were found.
    const std::vector<std::string>& builtIn = GameBuiltInLibraryKeys();
    for (const std::string& library : libraries)
        if (std::find(builtIn.begin(), builtIn.end(), library) == builtIn.end())
            keys.ContentLibraries.push_back(library);

    // Unlike libraries, cues are not checked for repeats: two episodes with the same music key
    // give two entries.
    for (const auto& episode : content.EpisodeDefinitions) {
        if (IsCue(episode->MusicAssetKey)) keys.Cues.push_back({episode->MusicAssetKey, MUSIC_LENGTH});
    }
    for (const std::string& cue : Character::AudioCueKeys()) keys.Cues.push_back({cue, EFFECT_CUE_LENGTH});
    for (const std::string& cue : Minion::AudioCueKeys()) keys.Cues.push_back({cue, EFFECT_CUE_LENGTH});
    for (const std::string& cue : Pickup::AudioCueKeys()) keys.Cues.push_back({cue, EFFECT_CUE_LENGTH});
    for (const std::string& cue : Obstacle::AudioCueKeys()) keys.Cues.push_back({cue, EFFECT_CUE_LENGTH});
    // This walks the whole impact map, whichever bosses the content defines, and drops values
    // without the cue suffix; the four lists above are taken unfiltered.
    for (const auto& [bossID, cues] : BossConstants::BOSS_IMPACT_SFX_MAP)
        for (const auto& [size, cue] : cues)
            if (IsCue(cue)) keys.Cues.push_back({cue, EFFECT_CUE_LENGTH});
    return keys;
}

std::vector<std::string> RunLibraries::AssetKeysOf(const RunAssetKeys& keys, const std::string& libraryKey) {
    std::vector<std::string> assets;
    if (libraryKey == AUDIO_LIBRARY) {
        for (const RunCue& cue : keys.Cues) assets.push_back(cue.Key);
    }
    return assets;
}

void RunLibraries::Register(const RunAssetKeys& keys, platform::Resources& resources) {
    for (const RunCue& cue : keys.Cues) DefineSilentCue(resources, cue.Key, cue.Length);
    for (const std::string& key : keys.ContentLibraries) {
        velmo::LibraryVO library;
        library.Key = key;
        // The lookup id joins both names, so a library "Foo" gets "Foo_PackageCommon", which keeps
        // packages of different libraries apart although they share one package key.
        auto package = std::make_shared<velmo::PackageVO>();
        package->Key = PACKAGE_KEY;
        package->PackageLookupID = key + "_" + PACKAGE_KEY;
        package->Type = velmo::AssetPackageTypeEnum::INTERNAL;
        library.Packages.set(PACKAGE_KEY, package);
        // The path is built from key and not from library.Key, because library is moved in the
        // same call and the order of argument evaluation is not fixed.
        velmo::registerBuiltInLibrary(
            resources, std::string("InitialAssetLibraries/") + velmo::AssetPlatform::ANDROID + "/" + key,
            std::move(library));
    }
}

}  // namespace kvo::zeph
