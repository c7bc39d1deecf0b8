#include "util/cosmetic_preview_logic.hpp"

#include "run/sessions/game_data_manager.hpp"

namespace kvo::zeph {

void CosmeticPreviewLogic::onEnable() {
    // A run is in progress while its registry exists.
    if (GameDataManager::Instance()) return;
    OnPreview.raiseIfAny();
}

void CosmeticPreviewLogic::NotifyDisplayMenuPreview() {
    OnPreview.raiseIfAny();
}

}  // namespace kvo::zeph
