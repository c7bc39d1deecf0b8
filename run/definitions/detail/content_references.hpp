#pragma once
// The check that every id a content record names exists: episodes (boss, obstacles, platforms,
// routes, next routes, the decoratives of their segments), segments (followers), characters
// (skins), pickups and weapons (each other) and the weapon skin sets. Empty ids name nothing and
// are not checked.
#include "run/definitions/boss_definition.hpp"
#include "run/definitions/character_skin_definition.hpp"
#include "run/definitions/detail/lookup.hpp"
#include "run/definitions/obstacle_definition.hpp"
#include "run/definitions/pickup_definition.hpp"
#include "run/definitions/platform_definition.hpp"
#include "run/definitions/segment_definition.hpp"
#include "run/definitions/weapon_definition.hpp"

namespace kvo::zeph {
class GameDefinition;
}

namespace kvo::zeph::detail {

// The lookups being built, which the references are checked against.
struct ContentIndex {
    const IdLookup<BossDefinition>& bosses;
    const IdLookup<CharacterSkinDefinition>& characterSkins;
    const IdLookup<ObstacleDefinition>& obstacles;
    const IdLookup<PlatformDefinition>& platforms;
    const IdLookup<SegmentDefinition>& segments;
    const IdLookup<PickupDefinition>& pickupWeapons;
    const IdLookup<WeaponDefinition>& weapons;
};

// Fails (FailContent) at the first id that does not exist, naming the list, the index and the field.
void CheckContentReferences(const GameDefinition& definition, const ContentIndex& index);

}  // namespace kvo::zeph::detail
