#include "run/definitions/game_definition.hpp"

namespace kvo::zeph {

// Construction and the finds by id and by type are in game_definition_finds.cpp, apart from the
// member codecs compiled here.

void GameDefinition::describe(platform::codec::json::Schema<GameDefinition>& s) {
    using G = GameDefinition;
    s.field("InitialSetup", &G::InitialSetup);
    s.field("SpawnDefinition", &G::SpawnDefinition);
    s.field("XPDefinition", &G::XPDefinition);
    s.field("SkinDataDefinition", &G::SkinDataDefinition);
    s.field("GoalDataDefinition", &G::GoalDataDefinition);
    s.field("CosmeticsDefinition", &G::CosmeticsDefinition);
    s.field("BombDefinition", &G::BombDefinition);
    s.field("BossDefinitions", &G::BossDefinitions);
    s.field("CharacterDefinitions", &G::CharacterDefinitions);
    s.field("CharacterSkinDefinitions", &G::CharacterSkinDefinitions);
    s.field("EpisodeDefinitions", &G::EpisodeDefinitions);
    s.field("StageDefinitions", &G::StageDefinitions);
    s.field("AbilityDefinitions", &G::AbilityDefinitions);
    s.field("ObstacleDefinitions", &G::ObstacleDefinitions);
    s.field("PlatformDefinitions", &G::PlatformDefinitions);
    s.field("DangerDefinitions", &G::DangerDefinitions);
    s.field("SegmentDefinitions", &G::SegmentDefinitions);
    s.field("PickupCollectableDefinitions", &G::PickupCollectableDefinitions);
    s.field("CollectableDefinitions", &G::CollectableDefinitions);
    s.field("PickupWeaponDefinitions", &G::PickupWeaponDefinitions);
    s.field("WeaponDefinitions", &G::WeaponDefinitions);
    s.field("EffectDefinitions", &G::EffectDefinitions);
    s.field("GameActorDefinitions", &G::GameActorDefinitions);
    s.field("BeamWeaponDefinitions", &G::BeamWeaponDefinitions);
    s.field("ProjectileWeaponDefinitions", &G::ProjectileWeaponDefinitions);
    s.field("ProjectileDefinitions", &G::ProjectileDefinitions);
    s.field("MinionDefinitions", &G::MinionDefinitions);
}

}  // namespace kvo::zeph
