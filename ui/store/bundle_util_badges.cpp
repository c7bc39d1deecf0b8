// The content badges laid over a bundle's picture.
#include <algorithm>
#include <exception>

#include "app/app_data.hpp"
#include "app/zeph_application.hpp"
#include "framework/assets/asset_manager.hpp"
#include "framework/assets/sprite_atlas_lookup.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "run/constants/character_constants.hpp"
#include "run/definitions/character_definition.hpp"
#include "run/definitions/character_skin_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "ui/store/bundle_util.hpp"
#include "ui/store/iap_store_item_vo.hpp"

namespace kvo::zeph {

namespace {

std::shared_ptr<GameDefinition> Definition() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    std::shared_ptr<AppData> appData = app ? app->AppData() : nullptr;
    return appData ? appData->GameDefinition : nullptr;
}

// Turns a failed lookup into null, so one character without a definition is left out and the other
// badges still appear.
std::shared_ptr<CharacterDefinition> CharacterOf(CharacterType character) {
    auto definition = Definition();
    if (!definition) return nullptr;
    try {
        return definition->GetCharacterDefinitionByType(character);
    } catch (const std::exception&) {
        return nullptr;
    }
}

constexpr const char* VUZEZ_EDIR_BADGE_ATLAS = "LibraryCoreUIAssets_VUSpriteLookup.template";
constexpr const char* VUZEZ_EDIR_BADGE_SPRITE = "VuzezEdirIcon";
constexpr const char* INK_BADGE_ATLAS = "LibraryStoreIconsUIAssets_VUSpriteLookup.template";
constexpr const char* INK_BADGE_SPRITE = "IAPIconInkHandful";
constexpr const char* GOLD_VUZEZ_EDIR_ICON = "IAPIconGoldVuzezEdir";

}  // namespace

std::vector<CharacterType> BundleUtil::GetBadgeCharacters(const IAPStoreItemVO& item) {
    // Unlocked characters take precedence; skins are looked at just when the bundle unlocks no
    // character.
    if (!item.CharacterUnlocks.empty()) return item.CharacterUnlocks;
    std::vector<CharacterType> characters;
    auto definition = Definition();
    if (item.CharacterSkinUnlocks.empty() || !definition) return characters;
    // Going through the characters and not the skins gives the fixed character order and names
    // each character once, even if the bundle has several skins for it.
    for (CharacterType character : CharacterConstants::CHARACTER_ORDER) {
        const bool hasSkin = std::any_of(
            item.CharacterSkinUnlocks.begin(), item.CharacterSkinUnlocks.end(), [&](const std::string& id) {
                // The existence test has to come first, as the result of the lookup after it is
                // dereferenced at once.
                return !id.empty() && definition->SkinExists(id) &&
                       definition->GetCharacterSkinDefinitionByID(id)->Character == character;
            });
        if (hasSkin) characters.push_back(character);
    }
    return characters;
}

std::vector<std::shared_ptr<platform::render::Sprite>> BundleUtil::GetCharacterSprites(
    const IAPStoreItemVO& item) {
    std::vector<std::shared_ptr<platform::render::Sprite>> sprites;
    for (CharacterType character : GetBadgeCharacters(item)) {
        // A character without a definition or a loadable portrait adds nothing, so the result can
        // be shorter than the character list and its positions don't match it.
        if (auto definition = CharacterOf(character))
            AddSprite(sprites, definition->CharacterUIAssetLookup, definition->CharacterPortraitIconName);
    }
    return sprites;
}

void BundleUtil::AddSprite(std::vector<std::shared_ptr<platform::render::Sprite>>& sprites,
                           const std::string& atlasID, const std::string& spriteName) {
    const std::string warning =
        "BundleUtil: Unable to load badge sprite '" + spriteName + "' from '" + atlasID + "'. ";
    // The failures are thrown and caught within this method, so they end in one warning with the
    // reason, and the list stays as it was. A missing badge never stops the others.
    try {
        if (!velmo::AssetManager::HasInstance()) throw std::runtime_error("no asset manager");
        auto* lookup =
            velmo::AssetManager::Instance()->GetManagedComponent<velmo::SpriteAtlasLookup>(atlasID);
        if (!lookup) throw std::runtime_error("no sprite lookup");
        if (!lookup->HasSpriteByName(spriteName)) throw std::runtime_error("no such sprite");
        std::shared_ptr<platform::render::Sprite> sprite = lookup->GetSpriteByName(spriteName);
        if (!sprite) throw std::runtime_error("no such sprite");
        sprites.push_back(std::move(sprite));
    } catch (const std::exception& e) {
        platform::log::warning(warning + e.what());
    }
}

std::vector<std::string> BundleUtil::GetBadgeLibraries(
    const std::vector<std::shared_ptr<IAPStoreItemVO>>& bundles) {
    std::vector<std::string> libraries;
    for (const auto& bundle : bundles) {
        if (!bundle) continue;
        for (CharacterType character : GetBadgeCharacters(*bundle)) {
            auto definition = CharacterOf(character);
            if (!definition || definition->CharacterUIAssetLibrary.empty()) continue;
            // The linear search keeps the order of first occurrence, which a set would lose.
            if (std::find(libraries.begin(), libraries.end(), definition->CharacterUIAssetLibrary) ==
                libraries.end())
                libraries.push_back(definition->CharacterUIAssetLibrary);
        }
    }
    return libraries;
}

platform::ui::RectTransform* BundleUtil::CreateBadge(platform::ui::Image& previewImage,
                                                     std::shared_ptr<platform::render::Sprite> sprite,
                                                     platform::Vec2 anchorMin, platform::Vec2 anchorMax) {
    platform::Object& preview = previewImage.object();
    platform::Object* badge = platform::ui::createUIObject(BADGE_OBJECT_NAME, &preview.transform());
    badge->setLayer(preview.layer());
    platform::ui::RectTransform* rect = platform::ui::rectOf(*badge);
    // The anchors are fractions of the picture's size. With both offsets at zero the badge fills
    // exactly the area between them and follows the picture when it is resized.
    rect->setAnchorMin(anchorMin);
    rect->setAnchorMax(anchorMax);
    rect->setOffsetMin(platform::Vec2(0.0f, 0.0f));
    rect->setOffsetMax(platform::Vec2(0.0f, 0.0f));
    auto* image = badge->add<platform::ui::Image>();
    image->setSprite(std::move(sprite));
    image->setPreserveAspect(true);
    // Lets taps pass through the badge to what lies under it.
    image->setRaycastTarget(false);
    return rect;
}

void BundleUtil::ApplyContentBadges(platform::ui::Image* previewImage, const IAPStoreItemVO* item) {
    using platform::Vec2;
    if (!previewImage) return;
    platform::Transform& parent = previewImage->object().transform();
    // Runs backwards because detaching a child moves the later ones down by one; a forward loop
    // would skip the neighbour of each removed badge.
    for (int i = parent.childCount() - 1; i >= 0; --i) {
        platform::Transform* child = parent.child(i);
        if (!child || child->object().isDestroyed() || child->object().name() != BADGE_OBJECT_NAME) continue;
        platform::Object* badge = &child->object();
        // Detached first, so the picture's child list is free of the old badge no matter when the
        // destruction takes effect.
        badge->transform().setParent(nullptr, false);
        platform::destroy(badge);
    }
    // Undoes the disabling done by the cluster layout further down. It must come before the
    // return, or a picture reused for a plain item would stay hidden.
    previewImage->setEnabled(true);
    if (!item || !item->IsBundle()) return;

    std::vector<std::shared_ptr<platform::render::Sprite>> characterSprites = GetCharacterSprites(*item);
    std::vector<std::shared_ptr<platform::render::Sprite>> badges;
    // Both parts are needed: a bundle with skins alone keeps its own icon as the main picture and
    // shows the characters as badges.
    const bool hasCharacters = !item->CharacterUnlocks.empty() && !characterSprites.empty();
    if (hasCharacters) {
        // Saves the bundle's icon before the portrait replaces it, to show it as the first badge.
        // The caller has to set that icon before each call, since after a call the picture may
        // hold a portrait.
        std::shared_ptr<platform::render::Sprite> icon = previewImage->sprite();
        previewImage->setSprite(characterSprites.front());
        previewImage->setPreserveAspect(true);
        if (icon) badges.push_back(icon);
        // Skips the first portrait, which is now the main picture; hasCharacters guarantees that
        // there is one.
        badges.insert(badges.end(), characterSprites.begin() + 1, characterSprites.end());
    } else {
        badges = characterSprites;
    }
    // Leaves the currency badge out when the bundle's icon, already among the badges, shows the
    // same thing.
    if (item->AwardedVuzezEdir() > 0 && !(hasCharacters && item->IconSpriteID == GOLD_VUZEZ_EDIR_ICON))
        AddSprite(badges, VUZEZ_EDIR_BADGE_ATLAS, VUZEZ_EDIR_BADGE_SPRITE);
    // Ink gets a badge in the character layout alone, and not when the icon, by its name prefix,
    // already is an ink icon.
    if (hasCharacters && item->AwardedInk() > 0 && !item->IconSpriteID.starts_with(INK_ICON_PREFIX))
        AddSprite(badges, INK_BADGE_ATLAS, INK_BADGE_SPRITE);

    const size_t n = badges.size();
    if (hasCharacters && n > 1) {
        // Stops the picture from drawing itself; a child with the portrait takes its place. The
        // portrait can so be narrowed and mirrored without moving the badges, which are children
        // of the same picture. With a single badge this branch is skipped and the portrait stays
        // full size.
        previewImage->setEnabled(false);
        const bool veska = item->CharacterUnlocks.front() == CharacterType::VESKA;
        // The head takes 0.9 of the width: from 0 to 0.9, or for VESKA from 0.1 to 1, which leaves
        // the free edge on the side of her badges.
        const float headX = veska ? 0.1f : 0.0f;
        platform::ui::RectTransform* head =
            CreateBadge(*previewImage, characterSprites.front(), Vec2(headX, 0.0f),
                        Vec2(headX + CHARACTER_HEAD_WIDTH, 1.0f));
        if (veska) head->setLocalScale(platform::Vec3(-1.0f, 1.0f, 1.0f));
        for (size_t i = 0; i < n; ++i) {
            // Stacks the badges from the top down, each a little further left. With three, x is
            // 0.58, 0.52 and 0.46 and y is 0.54, 0.28 and 0.02. For VESKA the x values are
            // mirrored to 0, 0.06 and 0.12.
            float x = 0.58f - CLUSTER_STEP_X * float(i);
            if (veska) x = 1.0f - x - CLUSTER_BADGE_SIZE;
            const float y = float(n - 1 - i) * CLUSTER_STEP_Y + CLUSTER_BOTTOM;
            CreateBadge(*previewImage, badges[i], Vec2(x, y),
                        Vec2(x + CLUSTER_BADGE_SIZE, y + CLUSTER_BADGE_SIZE));
        }
    } else if (n > 0) {
        // Lays the badges in a row along the bottom, against the right edge. One badge is 0.45
        // wide and starts at 0.55; two start at 0.1 and 0.55; from three on they share the full
        // width, a third each for three.
        const float w = std::min(1.0f / float(n), MAX_BADGE_SIZE);
        const float left = 1.0f - w * float(n);
        for (size_t i = 0; i < n; ++i) {
            CreateBadge(*previewImage, badges[i], Vec2(left + w * float(i), 0.0f),
                        Vec2(left + w * float(i + 1), w));
        }
    }
}

}  // namespace kvo::zeph
