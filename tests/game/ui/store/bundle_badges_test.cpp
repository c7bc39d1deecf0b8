/*
 * Checks the badges that BundleUtil draws over a store item's preview image. The fixture defines
 * small sprite lookups as templates, registers them as one built-in library and loads it before it
 * creates the preview, since the badges take their sprites from the loaded lookups. Each drawing
 * test applies an item to the preview, then reads the badge children back by name and compares
 * their anchors with expected boxes. The last test needs no drawing and checks which asset
 * libraries a list of items asks for.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/assets/built_in_libraries.hpp"
#include "framework/assets/sprite_atlas_lookup.hpp"
#include "platform/core/object.hpp"
#include "platform/math/rect.hpp"
#include "platform/render/sprite.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "tests/framework/assets/asset_test_fixture.hpp"
#include "tests/game/ui/store/store_test_fixture.hpp"
#include "ui/store/bundle_util.hpp"
#include "util/library_loader.hpp"

namespace kvo::zeph::test {
namespace {

using platform::Vec2;

// The same name serves as the end of the resource path, as the library and its package, and as
// what LibraryLoader is told to load, so these must agree.
constexpr const char* BADGE_LIBRARY = "LibraryBadgeTestSprites";

// The key doubles as the template's key and as both halves of the asset entry in the package.
struct Lookup {
    std::string key;
    std::vector<std::string> sprites;
};

// The sprite lookups the badges read; Nubbo's portrait is missing on purpose.
const std::vector<Lookup>& Lookups() {
    static const std::vector<Lookup> lookups = {
        {"LibraryCoreUIAssets_VUSpriteLookup.template", {"VuzezEdirIcon"}},
        {"LibraryStoreIconsUIAssets_VUSpriteLookup.template", {"IAPIconInkHandful"}},
        {"LibraryGPCharacterNubboUIAssets_VUSpriteLookup.template", {}},
        {"LibraryGPCharacterGrumoUIAssets_VUSpriteLookup.template", {"CharacterPortraitIconGrumo"}},
        {"LibraryGPCharacterVeskaUIAssets_VUSpriteLookup.template", {"CharacterPortraitIconVeska"}},
    };
    return lookups;
}

// A badge's lower left and upper right anchors within the preview, where (0, 0) to (1, 1) is the
// whole preview.
struct Box {
    Vec2 min, max;
};

class BundleBadgeTest : public StoreTest {
protected:
    void registerContent() override {
        StoreTest::registerContent();
        std::vector<std::pair<std::string, std::string>> assets;
        for (const Lookup& lookup : Lookups()) {
            assets.push_back({lookup.key, lookup.key});
            // The lambda holds its own copy of the lookup, because the template is built later,
            // when this loop is over.
            engine().templates().define(
                lookup.key, [lookup](platform::TemplateContext&, platform::Object& root) {
                    auto* atlas = root.add<velmo::SpriteAtlasLookup>();
                    // Sprites without a texture are enough here; their width of 64 tells them from
                    // the preview's own icon of 32.
                    for (const std::string& name : lookup.sprites)
                        atlas->AddSpriteByName(name, platform::render::Sprite::create(
                                                         nullptr, platform::Rect(0.0f, 0.0f, 64.0f, 64.0f)));
                });
        }
        velmo::registerBuiltInLibrary(
            engine().resources(), std::string("InitialAssetLibraries/ANDROID/") + BADGE_LIBRARY,
            *velmo::test::MakeLibrary(BADGE_LIBRARY,
                                      {velmo::test::MakePackage(BADGE_LIBRARY, "PackageCommon", assets)}));
    }

    void SetUp() override {
        StoreTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // checked before going on.
        if (HasFatalFailure()) return;
        loader = std::make_shared<LibraryLoader>(std::vector<std::string>{BADGE_LIBRARY});
        bool loaded = false;
        loader->OnLoadComplete.add([&] { loaded = true; });
        loader->Load();
        ASSERT_TRUE(stepUntil([&] { return loaded; }, 120, "badge sprites loaded"));
        platform::Object* object =
            platform::ui::createUIObject("Preview", &app().GuiContentRoot()->transform());
        preview = object->add<platform::ui::Image>();
        icon = platform::render::Sprite::create(nullptr, platform::Rect(0.0f, 0.0f, 32.0f, 32.0f));
        preview->setSprite(icon);
    }
    void TearDown() override {
        // The loader is still null when SetUp stopped early. It is disposed of before the base
        // tears down the application.
        if (loader) loader->Dispose();
        StoreTest::TearDown();
    }

    std::vector<platform::Object*> Badges() {
        std::vector<platform::Object*> badges;
        platform::Transform& t = preview->object().transform();
        for (int i = 0; i < t.childCount(); ++i) {
            platform::Object& child = t.child(i)->object();
            // Destroyed children are passed over because they can still be listed under the
            // preview; tests count badges right after a second apply, with no frame in between.
            if (!child.isDestroyed() && child.name() == BundleUtil::BADGE_OBJECT_NAME)
                badges.push_back(&child);
        }
        return badges;
    }
    std::vector<Box> Boxes() {
        std::vector<Box> boxes;
        for (platform::Object* badge : Badges()) {
            auto* rect = platform::ui::rectOf(*badge);
            boxes.push_back({rect->anchorMin(), rect->anchorMax()});
        }
        return boxes;
    }
    static void ExpectBoxes(const std::vector<Box>& actual, const std::vector<Box>& expected) {
        // Unequal sizes leave the helper here, before the loop could index past the end of the
        // shorter list.
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE("badge " + std::to_string(i));
            EXPECT_NEAR(actual[i].min.x, expected[i].min.x, 1e-5f);
            EXPECT_NEAR(actual[i].min.y, expected[i].min.y, 1e-5f);
            EXPECT_NEAR(actual[i].max.x, expected[i].max.x, 1e-5f);
            EXPECT_NEAR(actual[i].max.y, expected[i].max.y, 1e-5f);
        }
    }
    // One character and both currencies, which together with the preview's icon make a head and
    // three cluster badges.
    static IAPStoreItemVO CharacterBundle(CharacterType character) {
        IAPStoreItemVO item;
        item.IAPProductType = IAPProductType::BUNDLE;
        item.CharacterUnlocks = {character};
        item.SetInkReward(100);
        item.SetVuzezEdirReward(100);
        item.IconSpriteID = "IAPDefaultImage";
        return item;
    }
    // The cluster: the head, then badge i stepping down and inwards.
    static std::vector<Box> Cluster(size_t n, bool veska) {
        const float h = veska ? 0.1f : 0.0f;
        std::vector<Box> boxes = {{Vec2(h, 0.0f), Vec2(h + 0.9f, 1.0f)}};
        for (size_t i = 0; i < n; ++i) {
            // For three badges x runs 0.58, 0.52, 0.46 and y runs 0.54, 0.28, 0.02, so the first
            // box ends at (1.0, 0.96) and the last at (0.88, 0.44).
            float x = 0.58f - 0.06f * float(i);
            // Mirrors the box around the middle, less its own width of 0.42: 0.58 becomes 0.0 and
            // 0.46 becomes 0.12, so the steps lead inwards from the left.
            if (veska) x = 1.0f - x - 0.42f;
            const float y = float(n - 1 - i) * 0.26f + 0.02f;
            boxes.push_back({Vec2(x, y), Vec2(x + 0.42f, y + 0.42f)});
        }
        return boxes;
    }

    std::shared_ptr<LibraryLoader> loader;
    platform::ui::Image* preview = nullptr;
    std::shared_ptr<platform::render::Sprite> icon;
};

TEST_F(BundleBadgeTest, CurrenciesOnlyShowOneVuzezEdirBadgeAtTheBottomRight) {
    BundleUtil::ApplyContentBadges(preview, Item("zph_bundle_value").get());
    ExpectBoxes(Boxes(), {{Vec2(0.55f, 0.0f), Vec2(1.0f, 0.45f)}});
    EXPECT_TRUE(preview->enabled());
    EXPECT_EQ(preview->sprite(), icon);
}

// The preview's own image is switched off, since its icon moves into the cluster as the first
// badge after the head. That badge must not be a raycast target.
TEST_F(BundleBadgeTest, ACharacterBundleClustersItsBadgesBesideTheHead) {
    const IAPStoreItemVO item = CharacterBundle(CharacterType::GRUMO);
    BundleUtil::ApplyContentBadges(preview, &item);
    EXPECT_FALSE(preview->enabled());
    ExpectBoxes(Boxes(), Cluster(3, false));
    auto badges = Badges();
    EXPECT_EQ(badges[1]->get<platform::ui::Image>()->sprite(), icon);
    EXPECT_FALSE(badges[1]->get<platform::ui::Image>()->raycastTarget());
    EXPECT_EQ(badges[0]->transform().localScale().x, 1.0f);
}

// A negative x scale flips the head, and her boxes are the mirrored ones, with the head starting
// at 0.1 instead of 0.
TEST_F(BundleBadgeTest, VeskaIsMirroredAndShiftedAndHerClusterStepsFromTheLeft) {
    const IAPStoreItemVO item = CharacterBundle(CharacterType::VESKA);
    BundleUtil::ApplyContentBadges(preview, &item);
    ExpectBoxes(Boxes(), Cluster(3, true));
    EXPECT_EQ(Badges()[0]->transform().localScale().x, -1.0f);
}

// With no icon and no currencies there is nothing to cluster, so the portrait goes onto the
// preview itself; the width of 64 shows that it came from the lookup.
TEST_F(BundleBadgeTest, OneCharacterAndNothingElseShowsThePortraitAlone) {
    preview->setSprite(nullptr);
    IAPStoreItemVO item = CharacterBundle(CharacterType::GRUMO);
    item.SetInkReward(0);
    item.SetVuzezEdirReward(0);
    BundleUtil::ApplyContentBadges(preview, &item);
    EXPECT_TRUE(Badges().empty());
    EXPECT_TRUE(preview->enabled());
    ASSERT_NE(preview->sprite(), nullptr);
    EXPECT_EQ(preview->sprite()->rect().width, 64.0f);
}

// The missing portrait leaves no gap: two badges 0.45 wide, aligned right, start at 1 - 2 * 0.45 =
// 0.1. GetBadgeCharacters still names all three, so the skip depends on the sprite and not on the
// list.
TEST_F(BundleBadgeTest, ASkinBundleRowsItsCharactersAndSkipsAMissingSprite) {
    BundleUtil::ApplyContentBadges(preview, Item("zph_bundle_og_skins_1").get());
    EXPECT_TRUE(
        logs().contains("BundleUtil: Unable to load badge sprite 'CharacterPortraitIconNubbo' from "
                        "'LibraryGPCharacterNubboUIAssets_VUSpriteLookup.template'. "));
    // Grumo and Veska: two badges of the largest size, aligned right.
    ExpectBoxes(Boxes(), {{Vec2(0.1f, 0.0f), Vec2(0.55f, 0.45f)}, {Vec2(0.55f, 0.0f), Vec2(1.0f, 0.45f)}});
    EXPECT_EQ(BundleUtil::GetBadgeCharacters(*Item("zph_bundle_og_skins_1")),
              (std::vector<CharacterType>{CharacterType::NUBBO, CharacterType::GRUMO, CharacterType::VESKA}));
}

// Four is the head and its three badges; eight would mean that the first set had stayed.
TEST_F(BundleBadgeTest, ApplyingAgainReplacesTheBadgesAndANonBundleClearsThem) {
    const IAPStoreItemVO item = CharacterBundle(CharacterType::GRUMO);
    BundleUtil::ApplyContentBadges(preview, &item);
    BundleUtil::ApplyContentBadges(preview, &item);
    EXPECT_EQ(Badges().size(), 4u);
    BundleUtil::ApplyContentBadges(preview, Item("zph_ink_tier_1").get());
    EXPECT_TRUE(Badges().empty());
    EXPECT_TRUE(preview->enabled());
}

// Veska's starter comes first, so her library leads. The skin bundle then adds Nubbo and Grumo but
// not Veska again, the value bundle adds none, and Grumo's starter repeats one already listed.
TEST_F(BundleBadgeTest, BadgeLibrariesInFirstOccurrenceOrder) {
    EXPECT_EQ(BundleUtil::GetBadgeLibraries({Item("zph_bundle_veska_starter"), Item("zph_bundle_og_skins_1"),
                                             Item("zph_bundle_value"), Item("zph_bundle_grumo_starter")}),
              (std::vector<std::string>{"LibraryGPCharacterVeskaUIAssets", "LibraryGPCharacterNubboUIAssets",
                                        "LibraryGPCharacterGrumoUIAssets"}));
}

}  // namespace
}  // namespace kvo::zeph::test
