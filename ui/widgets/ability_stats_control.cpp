/*
 * Fills the title, icons and use counts of the end-of-run ability statistics. Init walks the
 * template's cells rather than the passed pairs, so the number of cells sets the limit, and hands
 * each pair to the cell at the same position.
 */
#include "ui/widgets/ability_stats_control.hpp"

#include "app/app_data.hpp"
#include "app/zeph_application.hpp"
#include "framework/assets/asset_manager.hpp"
#include "framework/assets/sprite_atlas_lookup.hpp"
#include "framework/locale/locale_manager.hpp"
#include "platform/base/format.hpp"
#include "platform/core/object.hpp"
#include "run/definitions/ability_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "ui/widgets/ability_control.hpp"

namespace kvo::zeph {

void AbilityStatsControl::Init(const std::vector<std::pair<AbilityType, int32_t>>& abilityUses) {
    if (m_TitleText)
        m_TitleText->setText(
            ZEPHApplication::Instance()->m_LocaleManager->GetCopy("CP_GAME_OVER_STAT_NAME_ABILITIES_USED"));
    for (size_t i = 0; i < m_AbilityStatSlots.size(); ++i) {
        // With three cells and two pairs, cells 0 and 1 show their pairs and cell 2 is hidden;
        // with five pairs, the last two are never read.
        if (i < abilityUses.size())
            m_AbilityStatSlots[i].Show(abilityUses[i].first, abilityUses[i].second);
        else
            m_AbilityStatSlots[i].Hide();
    }
}

void AbilityStatsControl::AbilityStatSlot::Show(AbilityType abilityType, int32_t count) {
    ZEPHApplication* app = ZEPHApplication::Instance();
    const std::shared_ptr<AbilityDefinition>& ability =
        app->AppData()->GameDefinition->GetAbilityDefinitionByType(abilityType);
    // This is the lookup AbilityControl takes its icons from, so both find an ability's sprite by
    // the same name in the same place.
    auto* lookup = velmo::AssetManager::Instance()->GetManagedComponent<velmo::SpriteAtlasLookup>(
        AbilityControl::ICON_LOOKUP);
    // A missing lookup or definition gives an empty sprite, and the count below is still written.
    if (Icon) Icon->setSprite(lookup && ability ? lookup->GetSpriteByName(ability->IconName) : nullptr);
    if (CountText)
        CountText->setText(platform::base::format(app->m_LocaleManager->GetCopy("CP_STAT_COUNT"), count));
}

void AbilityStatsControl::AbilityStatSlot::Hide() {
    if (Icon) Icon->object().setActive(false);
    if (CountText) CountText->setText("");
}

}  // namespace kvo::zeph
