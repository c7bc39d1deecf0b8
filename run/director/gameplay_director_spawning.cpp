// The director's spawn handlers: the actors the pattern spawner asks for, from the pools.
#include <algorithm>
#include <exception>
#include <stdexcept>

#include "actors/danger.hpp"
#include "actors/obstacle.hpp"
#include "actors/pickup.hpp"
#include "actors/platform.hpp"
#include "platform/core/log.hpp"
#include "player/data/user_data.hpp"
#include "player/player_host.hpp"
#include "run/constants/danger_constants.hpp"
#include "run/constants/enum_member_name.hpp"
#include "run/definitions/character_definition.hpp"
#include "run/definitions/danger_definition.hpp"
#include "run/definitions/episode_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/obstacle_definition.hpp"
#include "run/definitions/pickup_definition.hpp"
#include "run/definitions/platform_definition.hpp"
#include "run/definitions/weapon_definition.hpp"
#include "run/director/gameplay_director.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "run/sessions/character_session.hpp"
#include "run/sessions/danger_session.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/game_session.hpp"
#include "run/sessions/obstacle_session.hpp"
#include "run/sessions/pickup_session.hpp"
#include "run/sessions/platform_session.hpp"
#include "run/spawning/luck_poof_manager.hpp"

namespace kvo::zeph {

namespace {
// The handlers below look these IDs up without a fallback, so they have to match the entries in
// the game definition.
constexpr const char* HEALTH_PICKUP_ID = "pickup_health";
constexpr const char* ENERGY_PICKUP_ID = "pickup_energy";

// Folds a missing host and user data that is not yet initialised into one null, so callers have a
// single test to make.
std::shared_ptr<UserData> CurrentUserData() {
    PlayerHost* host = PlayerHost::Current();
    return host && host->UserDataIsInitialized() ? host->UserData() : nullptr;
}
}  // namespace

// Without a default case the compiler can warn when the enum gains a member. A value outside the
// four cases falls out of the switch and reaches the throw.
std::string GameplayDirector::GetPickupIDForVuzezEdirType(VuzezEdirType type) {
    switch (type) {
        case VuzezEdirType::X1:
            return "pickup_vuzez_edir_x1";
        case VuzezEdirType::X2:
            return "pickup_vuzez_edir_x2";
        case VuzezEdirType::X4:
            return "pickup_vuzez_edir_x4";
        case VuzezEdirType::X6:
            return "pickup_vuzez_edir_x6";
    }
    throw std::invalid_argument("Tried to find pickup ID for vuzez edir type " + EnumMemberName(type) +
                                ", but no code path satisfies!");
}

// The shared last step of the spawn handlers. The position is set before the event, because
// Environment::AddActor listens to it and the actor must already be in place when it goes live.
void GameplayDirector::SpawnActor(AbstractActor* actor, platform::Vec3 position) {
    if (!actor) return;
    actor->SetVirtualPosition(position);
    OnAddActorToEnvironment.raise(actor);
}

// The quantity is written to the session before the pool sees it. If the pool gives no pickup,
// SpawnActor skips it and the caller gets the null back.
Pickup* GameplayDirector::SpawnPickup(const std::shared_ptr<PickupDefinition>& definition,
                                      platform::Vec3 position, int32_t quantity) {
    auto session = std::make_shared<PickupSession>(definition);
    session->Quantity = quantity;
    Pickup* pickup = GameAssetManager::Instance()->GetPickup(session);
    SpawnActor(pickup, position);
    return pickup;
}

// The enumerator's numeric value becomes the pickup's quantity, so changing the enum's values
// changes what a pickup is worth. A luck spawn places a second pickup on the same spot and hands
// both to a LuckPoofManager.
void GameplayDirector::HandleOnSpawnVuzezEdirPickup(platform::Vec3 position, VuzezEdirType type,
                                                    bool isLuckSpawn) {
    const GameDefinition& content = *m_GameDataManager->GameSession->Definition;
    Pickup* multi = SpawnPickup(content.GetPickupCollectableDefinitionByID(GetPickupIDForVuzezEdirType(type)),
                                position, static_cast<int32_t>(type));
    if (!isLuckSpawn) return;
    // The x1 stands in for the bigger pickup until the character comes near.
    Pickup* normal = SpawnPickup(
        content.GetPickupCollectableDefinitionByID(GetPickupIDForVuzezEdirType(VuzezEdirType::X1)), position,
        0);
    auto luckPoof = std::make_shared<LuckPoofManager>(normal, multi);
    m_LuckPoofList.push_back(luckPoof);
    luckPoof->OnComplete.add(this, &GameplayDirector::HandleOnLuckPoofComplete);
}

void GameplayDirector::HandleOnLuckPoofComplete(LuckPoofManager* luckPoof) {
    // The event passes a plain pointer while the list holds shared ones, so the entry is found by
    // address.
    auto it = std::find_if(
        m_LuckPoofList.begin(), m_LuckPoofList.end(),
        [luckPoof](const std::shared_ptr<LuckPoofManager>& entry) { return entry.get() == luckPoof; });
    if (it == m_LuckPoofList.end()) return;
    // Moving the pointer out keeps the manager alive for the two calls after the erase. Erasing
    // alone could drop the last reference and leave luckPoof dangling.
    std::shared_ptr<LuckPoofManager> done = std::move(*it);
    m_LuckPoofList.erase(it);
    done->OnComplete.remove(this, &GameplayDirector::HandleOnLuckPoofComplete);
    done->Dispose();
}

void GameplayDirector::HandleOnSpawnWeaponPickup(platform::Vec3 position, WeaponSize size) {
    const GameSession& session = *m_GameDataManager->GameSession;
    std::shared_ptr<UserData> user = CurrentUserData();
    const std::shared_ptr<CharacterDefinition> character =
        session.CharacterSession ? session.CharacterSession->Definition() : nullptr;
    // Without user data or a character there is no skin to look up, so nothing spawns.
    if (!user || !character) return;
    // The lookup is a chain: character type and size give the player's active skin, the skin names
    // the weapon definition, and that definition names the pickup. The pattern spawner thus asks
    // only for a size.
    const std::string skin = user->GetActiveWeaponSkin(character->Type, size);
    const GameDefinition& content = *session.Definition;
    const std::shared_ptr<WeaponDefinition>& weapon = content.GetWeaponDefinitionByID(skin);
    SpawnPickup(content.GetPickupWeaponDefinitionByID(weapon->PickupID), position);
}

// Leaves out the quantity, so the default in SpawnPickup's declaration applies; the energy, weapon
// and collectable handlers do the same.
void GameplayDirector::HandleOnSpawnHealthPickup(platform::Vec3 position) {
    SpawnPickup(
        m_GameDataManager->GameSession->Definition->GetPickupCollectableDefinitionByID(HEALTH_PICKUP_ID),
        position);
}

void GameplayDirector::HandleOnSpawnEnergyPickup(platform::Vec3 position) {
    SpawnPickup(
        m_GameDataManager->GameSession->Definition->GetPickupCollectableDefinitionByID(ENERGY_PICKUP_ID),
        position);
}

void GameplayDirector::HandleOnSpawnCollectablePickup(platform::Vec3 position) {
    std::shared_ptr<UserData> user = CurrentUserData();
    // An empty ID means that no drop is pending, which ends quietly and without a log entry. The
    // ID is only read here; this handler does not clear it.
    if (!user || user->PendingCollectableDrop().empty()) return;
    const std::string& id = user->PendingCollectableDrop();
    std::shared_ptr<PickupDefinition> definition;
    try {
        definition = m_GameDataManager->GameSession->Definition->GetPickupCollectableDefinitionByID(id);
    } catch (const std::exception&) {
        // The id comes from the player's save: an unknown one drops nothing instead of stopping
        // every later track advance.
        platform::log::error("[GameplayDirector] - The pending collectable drop '" + id +
                             "' names no collectable pickup; nothing spawns.");
        return;
    }
    // Kept outside the try block, so a failure while spawning is not mistaken for an unknown ID.
    SpawnPickup(definition, position);
}

void GameplayDirector::HandleOnSpawnObstacle(platform::Vec3 position, ObstacleSize size) {
    const std::string sizeName = EnumMemberName(size);
    // The episode maps size names to obstacle IDs, and the enumerator's own name is the key.
    // Renaming an ObstacleSize member therefore breaks the lookup unless the episode data changes
    // with it.
    const std::string* id = m_ActiveEpisode->ValidObstacles.find(sizeName);
    if (!id) {
        platform::log::error("No obstacle of size " + sizeName + " defined for episode " +
                             m_ActiveEpisode->ID());
        return;
    }
    auto session = std::make_shared<ObstacleSession>(
        m_GameDataManager->GameSession->Definition->GetObstacleDefinitionByID(*id));
    Obstacle* obstacle = GameAssetManager::Instance()->GetObstacle(session);
    // Set before SpawnActor, so that the obstacle already has its size when it is added to the
    // world.
    obstacle->SetObstacleSize(size);
    SpawnActor(obstacle, position);
}

void GameplayDirector::HandleOnSpawnPlatform(platform::Vec3 position, bool isRamp) {
    // A ramp is not a class of its own: it uses the same session and pool as a flat platform and
    // differs only in its definition ID.
    const std::string& id = isRamp ? m_ActiveEpisode->PlatformRampID : m_ActiveEpisode->PlatformID;
    auto session = std::make_shared<PlatformSession>(
        m_GameDataManager->GameSession->Definition->GetPlatformDefinitionByID(id));
    SpawnActor(GameAssetManager::Instance()->GetPlatform(session), position);
}

void GameplayDirector::HandleOnSpawnDanger(platform::Vec3 position) {
    // Spikes are the one danger spawned here, whatever the episode; there is no per-episode table
    // as there is for obstacles.
    auto session =
        std::make_shared<DangerSession>(m_GameDataManager->GameSession->Definition->GetDangerDefinitionByID(
            DangerConstants::ID_DANGER_SPIKES));
    SpawnActor(GameAssetManager::Instance()->GetDanger(session), position);
}

}  // namespace kvo::zeph
