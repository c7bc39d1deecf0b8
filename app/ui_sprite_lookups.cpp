/*
 * Collects which sprite names each lookup template must hold, then turns that table into templates
 * of blank sprites. Names walks fixed control constants and the content's definitions and passes
 * each pair through Add, which drops gaps and repeats. Register takes the finished table and
 * defines one template per key, so Names has to run first. LibraryOf goes the other way, from a
 * template key back to its library name. No state is kept between calls; the table is the one
 * thing handed on.
 */
#include "app/ui_sprite_lookups.hpp"

#include <algorithm>
#include <memory>
#include <optional>

#include "framework/assets/sprite_atlas_lookup.hpp"
#include "platform/core/object.hpp"
#include "platform/core/templates.hpp"
#include "platform/render/sprite.hpp"
#include "run/constants/ability_constants.hpp"
#include "run/constants/ability_stat_type.hpp"
#include "run/definitions/ability_definition.hpp"
#include "run/definitions/boss_definition.hpp"
#include "run/definitions/character_definition.hpp"
#include "run/definitions/episode_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/weapon_definition.hpp"
#include "ui/menu/ability_upgrade_control.hpp"
#include "ui/menu/episode_select_control.hpp"
#include "ui/menu/roadmap_divider_control.hpp"
#include "ui/run/episode_intro_control.hpp"
#include "ui/run/view_game_controller.hpp"
#include "ui/widgets/ability_activation_control.hpp"
#include "ui/widgets/ability_control.hpp"
#include "ui/widgets/abstract_round_button_control.hpp"

namespace kvo::zeph {

namespace {

// Records that a lookup must hold a name. The linear search keeps the names unique while
// preserving the order first asked, which a sorted set would lose.
void Add(UISpriteLookups::NameTable& table, const std::string& lookup, const std::string& name) {
    // Content may leave a lookup or a name blank. This check has to precede table[lookup], which
    // creates the key and would leave a template without sprites.
    if (lookup.empty() || name.empty()) return;
    std::vector<std::string>& names = table[lookup];
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

}  // namespace

UISpriteLookups::NameTable UISpriteLookups::Names(const GameDefinition& content) {
    NameTable table;
    for (const char* name : ViewGameController::COUNTDOWN_SPRITE_NAMES)
        Add(table, ViewGameController::COUNTDOWN_LOOKUP, name);
    for (const char* name : {AbilityActivationControl::READY_ABILITY_BACKGROUND_NAME,
                             AbilityActivationControl::USED_ABILITY_BACKGROUND_NAME,
                             AbilityActivationControl::INACTIVE_BACKGROUND_NAME})
        Add(table, AbilityActivationControl::HUD_LOOKUP, name);
    for (const char* name : {AbstractRoundButtonControl::BACKGROUND_SPRITE_DEFAULT,
                             AbstractRoundButtonControl::BACKGROUND_SPRITE_EMPTY,
                             AbstractRoundButtonControl::BACKGROUND_SPRITE_SELECTED})
        Add(table, AbstractRoundButtonControl::BACKGROUND_LOOKUP, name);
    for (const auto& ability : content.AbilityDefinitions)
        Add(table, AbilityControl::ICON_LOOKUP, ability->IconName);
    for (AbilityStatType stat : {AbilityStatType::DURATION, AbilityStatType::DAMAGE, AbilityStatType::HEAL})
        Add(table, AbilityUpgradeControl::STAT_ICON_LOOKUP, AbilityConstants::GetIconName(stat));
    // Bosses that share a lookup merge into one entry. Two bosses with different portraits on the
    // same lookup give five names: the title once, then both portraits of each boss.
    for (const auto& boss : content.BossDefinitions) {
        Add(table, boss->BossUIAssetLibraryLookup, EpisodeIntroControl::TITLE_SPRITE_NAME);
        Add(table, boss->BossUIAssetLibraryLookup, boss->BossPortraitIconName);
        Add(table, boss->BossUIAssetLibraryLookup, boss->BossPortraitIconNameHurt);
    }
    for (const auto& character : content.CharacterDefinitions) {
        Add(table, character->CharacterUIAssetLookup, character->CharacterPortraitIconName);
        Add(table, character->CharacterUIAssetLookup, character->CharacterPortraitIconNameHurt);
    }
    for (const auto& weapon : content.WeaponDefinitions) Add(table, weapon->IconLookup, weapon->IconName);
    for (const auto& episode : content.EpisodeDefinitions)
        Add(table, episode->PromoAssetLibraryLookUp, EpisodeSelectControl::STAGE_CARD_BACKGROUND_NAME);
    // Header art without a lookup name yields an empty optional and adds nothing to the table.
    for (RoadmapHeaderArt art : {RoadmapHeaderArt::Nubbo, RoadmapHeaderArt::Veska, RoadmapHeaderArt::Grumo})
        if (std::optional<std::string> key = RoadmapDividerControl::GetArtLookupName(art))
            Add(table, *key, RoadmapDividerControl::ART_SPRITE_NAME);
    return table;
}

std::string UISpriteLookups::LibraryOf(const std::string& lookupKey) {
    const std::string suffix = LOOKUP_SUFFIX;
    // A key no longer than the suffix has no library part, so the bare suffix also gives an empty
    // result. Testing the length first keeps the unsigned subtraction from wrapping.
    // "Boss_VUSpriteLookup.template" has 28 characters and the suffix 24, which leaves "Boss".
    if (lookupKey.size() <= suffix.size() ||
        lookupKey.compare(lookupKey.size() - suffix.size(), suffix.size(), suffix) != 0)
        return "";
    return lookupKey.substr(0, lookupKey.size() - suffix.size());
}

void UISpriteLookups::Register(const NameTable& names, platform::Templates& templates) {
    for (const auto& [key, spriteNames] : names) {
        // The names are captured by copy, so the builder does not depend on the table outliving
        // this call.
        templates.define(key, [spriteNames](platform::TemplateContext&, platform::Object& root) {
            auto* lookup = root.add<velmo::SpriteAtlasLookup>();
            for (const std::string& name : spriteNames)
                lookup->AddSpriteByName(name,
                                        platform::render::Sprite::create(
                                            nullptr, platform::Rect(0.0f, 0.0f, SPRITE_SIZE, SPRITE_SIZE)));
        });
    }
}

}  // namespace kvo::zeph
