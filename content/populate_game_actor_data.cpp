/*
 * Appends one fixed actor record to the caller's list; every further call appends another with the
 * same ID.
 */
#include "content/populate_game_actor_data.hpp"

namespace kvo::zeph {

void PopulateGameActorData::Populate(std::vector<std::shared_ptr<GameActorDefinition>>& list) {
    auto vo = std::make_shared<GameActorDefinition>();
    vo->ID = "game_actor";
    vo->VisualTemplateID = "Visual_GameActor.template";
    list.push_back(vo);
}

}  // namespace kvo::zeph
