#include "actors/bomb.hpp"

#include <cmath>

#include "player/data/user_data.hpp"
#include "player/player_host.hpp"
#include "run/constants/ability_type.hpp"
#include "run/definitions/ability_definition_extensions.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/sessions/game_session.hpp"

namespace kvo::zeph {

int32_t Bomb::GetDamage() const {
    const kvo::zeph::GameDataManager* registry = GameDataManager();
    if (!registry) registry = GameDataManager::Instance();
    if (!registry || !registry->GameSession || !registry->GameSession->Definition) return 0;
    const std::shared_ptr<AbilityDefinition>& bomb =
        registry->GameSession->Definition->GetAbilityDefinitionByType(AbilityType::BOMB);
    if (!bomb) return 0;
    PlayerHost* player = PlayerHost::Current();
    const int32_t level = player && player->UserDataIsInitialized()
                              ? player->UserData()->GetAbilityLevel(AbilityType::BOMB)
                              : 0;
    return int32_t(std::nearbyint(AbilityDefinitionExtensions::GetStatForLevel(*bomb, level)));
}

}  // namespace kvo::zeph
