#include "run/definitions/detail/content_references.hpp"

#include <set>
#include <string>

#include "run/definitions/game_definition.hpp"

namespace kvo::zeph::detail {

namespace {

const std::string kPrefix = "[GameDefinition] - ";

std::string At(const char* list, size_t i) {
    return std::string(list) + "[" + std::to_string(i) + "]";
}

std::string Index(size_t i) {
    return "[" + std::to_string(i) + "]";
}

template <typename T>
void Require(const IdLookup<T>& lookup, const std::string& id, const std::string& path, const char* kind) {
    if (id.empty() || lookup.contains(id)) return;
    FailContent(kPrefix + path + ": no " + kind + " has the id \"" + id + "\"");
}

template <typename T>
void RequireAll(const IdLookup<T>& lookup, const std::vector<std::string>& ids, const std::string& path,
                const char* kind) {
    for (size_t k = 0; k < ids.size(); ++k) Require(lookup, ids[k], path + Index(k), kind);
}

void CheckSegments(const GameDefinition& definition, const ContentIndex& index) {
    for (size_t i = 0; i < definition.SegmentDefinitions.size(); ++i) {
        const SegmentDefinition& segment = *definition.SegmentDefinitions[i];
        const std::string at = At("SegmentDefinitions", i);
        RequireAll(index.segments, segment.ValidNextSegments, at + ".ValidNextSegments", "SegmentDefinition");
        for (const auto& [slotID, slot] : segment.DecorativeSlots) {
            if (!slot) FailContent(kPrefix + at + ".DecorativeSlots." + slotID + ": null record");
        }
    }
}

// The decoratives of the segments an episode's routes use must be the episode's own.
void CheckSegmentDecoratives(const GameDefinition& definition, const EpisodeDefinition& episode,
                             const std::set<std::string>& routeSegments) {
    std::set<std::string, std::less<>> decoratives;
    for (const auto& decorative : episode.DecorativeDefinitions) {
        if (decorative) decoratives.insert(decorative->ID);
    }
    for (size_t i = 0; i < definition.SegmentDefinitions.size(); ++i) {
        const SegmentDefinition& segment = *definition.SegmentDefinitions[i];
        if (!routeSegments.contains(segment.ID)) continue;
        for (const auto& [slotID, slot] : segment.DecorativeSlots) {
            for (size_t k = 0; k < slot->ValidDecoratives.size(); ++k) {
                const std::string& id = slot->ValidDecoratives[k];
                if (id.empty() || decoratives.contains(id)) continue;
                FailContent(kPrefix + At("SegmentDefinitions", i) + ".DecorativeSlots." + slotID +
                            ".ValidDecoratives" + Index(k) + ": no decorative of " + episode.ID() +
                            " has the id \"" + id + "\"");
            }
        }
    }
}

void CheckEpisodes(const GameDefinition& definition, const ContentIndex& index) {
    for (size_t i = 0; i < definition.EpisodeDefinitions.size(); ++i) {
        const EpisodeDefinition& episode = *definition.EpisodeDefinitions[i];
        const std::string at = At("EpisodeDefinitions", i);
        Require(index.bosses, episode.BossID, at + ".BossID", "BossDefinition");
        for (const auto& [size, obstacleID] : episode.ValidObstacles) {
            Require(index.obstacles, obstacleID, at + ".ValidObstacles." + size, "ObstacleDefinition");
        }
        Require(index.platforms, episode.PlatformID, at + ".PlatformID", "PlatformDefinition");
        Require(index.platforms, episode.PlatformRampID, at + ".PlatformRampID", "PlatformDefinition");

        std::set<std::string, std::less<>> routeIDs;
        for (size_t j = 0; j < episode.RouteDefinitions.size(); ++j) {
            if (!episode.RouteDefinitions[j])
                FailContent(kPrefix + at + ".Routes" + Index(j) + ": null record");
            routeIDs.insert(episode.RouteDefinitions[j]->ID);
        }
        for (size_t j = 0; j < episode.DecorativeDefinitions.size(); ++j) {
            if (!episode.DecorativeDefinitions[j]) {
                FailContent(kPrefix + at + ".Decoratives" + Index(j) + ": null record");
            }
        }
        std::set<std::string> routeSegments;
        for (size_t j = 0; j < episode.RouteDefinitions.size(); ++j) {
            const RouteDefinition& route = *episode.RouteDefinitions[j];
            const std::string routeAt = at + ".Routes" + Index(j);
            RequireAll(index.segments, route.EntrySegmentIDs, routeAt + ".EntrySegmentIDs",
                       "SegmentDefinition");
            RequireAll(index.segments, route.ExitSegmentIDs, routeAt + ".ExitSegmentIDs",
                       "SegmentDefinition");
            RequireAll(index.segments, route.BodySegmentIDs, routeAt + ".BodySegmentIDs",
                       "SegmentDefinition");
            for (size_t k = 0; k < route.ValidNextRoutes.size(); ++k) {
                const std::string& id = route.ValidNextRoutes[k];
                if (id.empty() || routeIDs.contains(id)) continue;
                FailContent(kPrefix + routeAt + ".ValidNextRoutes" + Index(k) + ": no route of " +
                            episode.ID() + " has the id \"" + id + "\"");
            }
            for (const auto* ids : {&route.EntrySegmentIDs, &route.ExitSegmentIDs, &route.BodySegmentIDs}) {
                routeSegments.insert(ids->begin(), ids->end());
            }
        }
        CheckSegmentDecoratives(definition, episode, routeSegments);
    }
}

void CheckCharacters(const GameDefinition& definition, const ContentIndex& index) {
    for (size_t i = 0; i < definition.CharacterDefinitions.size(); ++i) {
        const CharacterDefinition& character = *definition.CharacterDefinitions[i];
        const std::string at = At("CharacterDefinitions", i);
        const char* kind = "CharacterSkinDefinition";
        for (const auto& [episodeID, skinID] : character.EpisodeSkinIDs) {
            Require(index.characterSkins, skinID, at + ".EpisodeSkinIDs." + episodeID, kind);
        }
        RequireAll(index.characterSkins, character.BonusSkinIDs, at + ".BonusSkinIDs", kind);
        Require(index.characterSkins, character.GoldSkinID, at + ".GoldSkinID", kind);
        RequireAll(index.characterSkins, character.PremiumSkinIDs, at + ".PremiumSkinIDs", kind);
        RequireAll(index.characterSkins, character.PremiumMaterialSkinIDs, at + ".PremiumMaterialSkinIDs",
                   kind);
    }
}

void CheckWeapons(const GameDefinition& definition, const ContentIndex& index) {
    for (const auto& [list, name] :
         {std::pair{&definition.PickupCollectableDefinitions, "PickupCollectableDefinitions"},
          std::pair{&definition.PickupWeaponDefinitions, "PickupWeaponDefinitions"}}) {
        for (size_t i = 0; i < list->size(); ++i) {
            Require(index.weapons, (*list)[i]->WeaponID, At(name, i) + ".WeaponID", "WeaponDefinition");
        }
    }
    for (size_t i = 0; i < definition.WeaponDefinitions.size(); ++i) {
        Require(index.pickupWeapons, definition.WeaponDefinitions[i]->PickupID,
                At("WeaponDefinitions", i) + ".PickupID", "weapon pickup");
    }
    if (const auto& skins = definition.SkinDataDefinition) {
        auto checkSet = [&](const std::shared_ptr<WeaponSkinSetVO>& set, const std::string& path) {
            if (!set) return;
            for (const auto& [size, weaponID] : set->SizeMap) {
                Require(index.weapons, weaponID, path + ".SizeMap." + size, "WeaponDefinition");
            }
        };
        checkSet(skins->DefaultWeaponSet, "SkinDataDefinition.DefaultWeaponSet");
        for (const auto& [episodeID, set] : skins->EpisodeWeaponSets) {
            checkSet(set, "SkinDataDefinition.WeaponSizeData." + episodeID);
        }
    }
}

}  // namespace

void CheckContentReferences(const GameDefinition& definition, const ContentIndex& index) {
    CheckSegments(definition, index);
    CheckEpisodes(definition, index);
    CheckCharacters(definition, index);
    CheckWeapons(definition, index);
}

}  // namespace kvo::zeph::detail
