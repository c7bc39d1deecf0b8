/*
 * Takes the character customization panel through its costume, weapon, hat and effect tabs and
 * checks the lists, the details of the item in focus and the player record. Tests mostly prepare
 * record and definitions, open the panel with OpenPanel, move with ScrollTo and then press a
 * button in the details. A purchase runs from that button through a confirmation dialog to the
 * record, and the panel must then update its existing placeholders and previews in place.
 * Equipping plays an animation that holds a lock, so several tests wait for locks to reach 0
 * before they scroll on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dialogs/error_generic_data_vo.hpp"
#include "platform/core/transform.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/render_texture.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_group.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "run/constants/enum_member_name.hpp"
#include "run/definitions/character_definition.hpp"
#include "run/definitions/character_definition_extensions.hpp"
#include "run/definitions/character_skin_definition.hpp"
#include "run/definitions/cosmetic_definition.hpp"
#include "run/definitions/cosmetics_definition.hpp"
#include "run/definitions/skin_data_definition.hpp"
#include "run/definitions/skin_data_definition_extensions.hpp"
#include "run/definitions/weapon_definition.hpp"
#include "tests/game/ui/menu/menu_panel_fixture.hpp"
#include "ui/menu/character_customization_control.hpp"
#include "ui/menu/character_skin_dummy_control.hpp"
#include "ui/menu/character_skin_ui_model_list.hpp"
#include "ui/menu/ui_model.hpp"
#include "ui/menu/weapon_size_button_control.hpp"
#include "ui/menu/weapon_skin_dummy_control.hpp"
#include "ui/menu/weapon_skin_ui_model_list.hpp"
#include "ui/widgets/element_snap_scroll_rect.hpp"
#include "ui/widgets/scroll_indicator.hpp"
#include "util/cosmetic_util.hpp"

namespace kvo::zeph::test {
namespace {

using TabType = CharacterCustomizationControl::TabType;

// Nubbo's costumes: the default look, four episode and four bonus skins, gold, studio glow.
constexpr int GOLD_INDEX = 9;
// Positions count from 0: the default look is 0, episode skins are 1 to 4, bonus skins 5 to 8, and
// these two end a list of eleven.
constexpr int STUDIO_GLOW_INDEX = 10;

class CharacterCustomizationTest : public MenuPanelTest {
protected:
    CharacterCustomizationControl* view = nullptr;
    int closes = 0;

    void SetUp() override {
        MenuPanelTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so it has to be
        // checked here before host is used.
        if (HasFatalFailure()) return;
        // Behind the dialogs, as the main menu's view is.
        host->get<platform::ui::Canvas>()->setSortingOrder(-10000);
    }

    CharacterCustomizationControl* OpenPanel(CharacterType character = CharacterType::NUBBO,
                                             TabType tab = TabType::CHARACTER) {
        // Character and tab are captured by value, so the callback doesn't depend on the arguments
        // of this call. The close handler is added before Init runs.
        view = Open<CharacterCustomizationControl>(CharacterCustomizationControl::TEMPLATE_ID,
                                                   [this, character, tab](CharacterCustomizationControl& v) {
                                                       v.OnClose.add([this] { ++closes; });
                                                       v.Init(character, tab);
                                                   });
        return view;
    }
    // A hat on sale in every season, so the hats list has something to buy.
    std::shared_ptr<CosmeticDefinition> AddTestHat() {
        // Has to run before the hats tab is opened, so that its list is built with the hat in it.
        auto hat = std::make_shared<CosmeticDefinition>();
        hat->ID = "test_cap";
        hat->Category = CosmeticCategory::HAT;
        hat->NameKey = "CP_COSMETIC_NAME_WITCH_HAT_1";
        hat->PriceTierID = "standard";
        hat->AssetLibrary = "LibraryGPCharacterWitchHat1";
        hat->TemplateID = "WitchHat1.template";
        auto& catalogue = *Definitions().CosmeticsDefinition;
        // The catalogue and the caller share this one object, which lets a test compare a
        // preview's Hat with it by pointer.
        catalogue.Cosmetics.push_back(hat);
        // The hat joined the list by hand and not through decoding, so the step that follows
        // decoding is run again after the push.
        catalogue.HandleAfterJSONDecode();
        return hat;
    }

    std::string Details(const std::string& child) { return Text(*view, "DetailsRoot/" + child); }
    bool Shown(const std::string& child) { return Visible(*view, "DetailsRoot/" + child); }
    // Looked up anew on each call, so Focused and ScrollTo work on whichever tab is open at that
    // moment.
    ElementSnapScrollRect& List() { return *view->ActiveScrollRect(); }
    int Focused() { return List().FocusedIndex(); }
    void PressArrow(const std::string& name) { Click(*view, name); }
    // Steps the active list with the arrows and waits for it to settle there.
    void ScrollTo(int index) {
        stepSeconds(1.1);  // the arrows fade in after their pause
        // Done only when the wanted item has the focus and no arrow press is still being carried
        // out. Focus alone isn't enough, because the list may just be passing the item.
        while (Focused() != index || view->ScrollMarkerTargetIndex() >= 0) {
            // While the list is moving, the next press is judged by where it is heading and not by
            // the focus, which lags behind. From 0 to 3 this presses right three times, with
            // targets 1, 2 and 3, and after that only lets frames pass.
            const int target =
                view->ScrollMarkerTargetIndex() >= 0 ? view->ScrollMarkerTargetIndex() : Focused();
            if (target == index) {
                step();
                continue;
            }
            PressArrow(target < index ? "ScrollIndicatorRight" : "ScrollIndicatorLeft");
            // A click that fails would never change the target, and the loop would run for ever.
            if (HasFatalFailure()) return;
        }
        // Leaves the list at rest long enough for the arrows to come back before the test goes on.
        stepSeconds(1.1);
    }
    std::vector<bool> Loaded(const std::vector<std::shared_ptr<UIModel>>& models) {
        std::vector<bool> loaded;
        for (const auto& model : models) loaded.push_back(model->IsLoaded());
        return loaded;
    }
    WeaponSizeButtonControl& SizeButton(WeaponSize size) {
        for (const auto& button : view->WeaponSizeButtons())
            if (button->GetWeaponSize() == size) return *button;
        // A reference can't stand for a missing button, so a size without one ends the test with
        // an exception.
        throw std::logic_error("no size button");
    }
    // Keeps the order of the definitions. Tests use position 1 here and the second item of the
    // panel's list as the same skin.
    std::vector<std::string> WeaponIDs(WeaponSize size) {
        std::vector<std::string> ids;
        for (const std::string& id : SkinDataDefinitionExtensions::GetAllWeaponSkinIDsForSize(
                 *Definitions().SkinDataDefinition, size))
            ids.push_back(id);
        return ids;
    }
    // Only the insufficient-funds dialog of the currency is open; it is closed with its first button.
    void ExpectOnlyInsufficient(bool ink, int64_t price) {
        // This dialog is looked up in the currency group, while purchase confirmations are read
        // from the default one. Finding the default group empty below shows that no confirmation
        // was opened as well.
        auto dialog = OpenDialogData(ZEPHApplication::CURRENCY_DIALOG_GROUP);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(ink ? dialog->InkAmount : dialog->VuzezEdirAmount, price);
        EXPECT_EQ(app().OpenDialog(), nullptr);
        // Presses the first button whatever its text, so the dialog is gone before the test
        // continues.
        EXPECT_EQ(Answer(dialog->Buttons.front()->Text, ZEPHApplication::CURRENCY_DIALOG_GROUP), "");
    }
};

TEST_F(CharacterCustomizationTest, OpensOnTheEquippedCostumeWithItsPreviewRowAndOnlyItsTab) {
    record->GiveCharacterSkin("nubbo_bonus_1");
    record->SetActiveCharacterSkin(CharacterType::NUBBO, "nubbo_bonus_1");
    OpenPanel();
    EXPECT_EQ(view->ActiveTab(), TabType::CHARACTER);
    // The first bonus skin comes after the default look and four episode skins, hence index 5.
    EXPECT_EQ(Focused(), 5);
    EXPECT_EQ(view->CharacterSkinDummies().size(), 11u);
    EXPECT_EQ(Details("SkinNameText"), "Explorer");
    EXPECT_TRUE(Shown("EquippedText"));
    EXPECT_FALSE(Shown("SelectButton"));
    EXPECT_FALSE(Shown("PurchaseButton"));
    // The open tab's button is hidden, the others are offered.
    EXPECT_FALSE(Visible(*view, "TabBar/CostumesTab/CostumesTabButton"));
    for (const char* tab : {"Weapons", "Hats", "Effects"})
        EXPECT_TRUE(Visible(*view, std::string("TabBar/") + tab + "Tab/" + tab + "TabButton")) << tab;
    EXPECT_FALSE(Visible(*view, "WeaponScrollRect"));
    EXPECT_FALSE(Visible(*view, "CosmeticScrollRect"));
    // The weapon previews are not built before their tab is opened.
    EXPECT_EQ(view->WeaponUIModelList(), nullptr);

    // The row: one preview per costume, spaced by the texture's aspect; the texture matches the
    // target's pixel size.
    CharacterSkinUIModelList& row = *view->CharacterUIModelList();
    ASSERT_EQ(row.Models().size(), 11u);
    const auto& texture = view->m_CharacterUIModelTarget->texture();
    ASSERT_NE(texture, nullptr);
    const platform::Rect rect = view->m_CharacterUIModelTarget->rectTransform()->rect();
    const float scale = view->m_CharacterUIModelTarget->canvas()->scaleFactor();
    // Adding 0.5 before the cut to int rounds to the nearest pixel: a width of 333 at scale 1.5 is
    // 499.5 and gives 500.
    EXPECT_EQ(texture->width(), int(rect.width * scale + 0.5f));
    EXPECT_EQ(texture->height(), int(rect.height * scale + 0.5f));
    EXPECT_EQ(row.m_Camera->targetTexture(), texture);
    // The gap is the texture's width over its height, times 1.25. A texture of 800 by 1000 would
    // give 0.8 x 1.25 = 1.0.
    EXPECT_FLOAT_EQ(row.ModelSpacing(), float(texture->width()) / float(texture->height()) * 1.25f);
    EXPECT_FLOAT_EQ(row.Models()[3]->Root->localPosition().x, 3.0f * row.ModelSpacing());
    // The camera rail follows the list: centred on preview 5.
    EXPECT_NEAR(row.m_CameraRail->localPosition().x, 5.0f * row.ModelSpacing(), 0.01f);
    // The extra camera that clears a strip of the screen.
    platform::Transform* fix = row.m_CameraRail->find(CharacterSkinUIModelList::RENDER_FIX_CAMERA_NAME);
    ASSERT_NE(fix, nullptr);
    auto* fixCamera = fix->object().get<platform::render::Camera>();
    EXPECT_EQ(fixCamera->depth(), -100.0f);
    // The viewport is in fractions of the screen: the whole width and a tenth of the height. With
    // no target texture the camera draws to the screen and not into the preview row's texture.
    EXPECT_EQ(fixCamera->viewport(), platform::Rect(0.0f, 0.0f, 1.0f, 0.1f));
    EXPECT_EQ(fixCamera->backgroundColor(), platform::Color(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(fixCamera->targetTexture(), nullptr);
}

TEST_F(CharacterCustomizationTest, CostumeDetailsFollowTheItemInFocus) {
    // With nothing to spend, the purchase buttons must still be offered; the balance matters only
    // once one is pressed.
    record->SetVuzezEdir(0);
    OpenPanel();
    // A null requirement means that some text must show without fixing its words, while an empty
    // one means that none may show. An empty button skips the button check.
    struct Row {
        int index;
        const char* name;
        const char* requirement;  // empty: none shown
        const char* button;       // the one button shown, or the equipped text
    };
    const Row rows[] = {
        {0, "Nubbo", "", "EquippedText"},
        {1, "Deckhand", nullptr, ""},  // episode skin not yet earned: its requirement
        {GOLD_INDEX, "Gold Nubbo", "", "GoldDetailsRoot/GoldPurchaseButton"},
        {STUDIO_GLOW_INDEX, "Studio Glow", "", "PurchaseButton"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScrollTo(row.index);
        EXPECT_EQ(Details("SkinNameText"), row.name);
        if (!row.requirement)
            EXPECT_TRUE(Shown("RequirementText"));
        else
            EXPECT_EQ(Shown("RequirementText"), std::string(row.requirement) != "");
        if (std::string(row.button) != "") {
            EXPECT_TRUE(Shown(row.button));
        }
        // Studio glow isn't owned either, yet the background stays off for it because it can be
        // bought straight away. It marks the unearned episode skin and the gold skin, which
        // carries a lock.
        EXPECT_EQ(view->m_UnownedBackground->enabled(), row.index == 1 || row.index == GOLD_INDEX);
    }
    // The gold skin's long-form price; studio glow is priced in Ink.
    ScrollTo(GOLD_INDEX);
    EXPECT_EQ(Details("GoldDetailsRoot/GoldPurchaseButton/GoldCostText"), "80,000");
    ScrollTo(STUDIO_GLOW_INDEX);
    EXPECT_EQ(Details("PurchaseButton/CostText"), "200");
    EXPECT_TRUE(Shown("PurchaseButton/InkIcon"));
    EXPECT_FALSE(Shown("PurchaseButton/VuzezEdirIcon"));
}

// The studio glow is always on sale for Ink; the gold skin is never earned here and is bought
// with Vuzez Edir through its own button, which also lifts its lock.
struct CostumePurchase {
    const char* name;
    const char* skin;
    int index;
    // True when the price is in Ink, false when it is in Vuzez Edir. It selects the balance to
    // set, the dialog amount to read and the balance to check.
    bool ink;
    const char* button;
    // Whether the placeholder shows a lock and the preview is grey before the purchase.
    bool lockedBefore;
};

class CostumePurchaseTest : public CharacterCustomizationTest,
                            public ::testing::WithParamInterface<CostumePurchase> {};

TEST_P(CostumePurchaseTest, SpendsGrantsAndEquipsOnlyWithEnough) {
    const CostumePurchase& c = GetParam();
    const int64_t price = Definitions().GetCharacterSkinDefinitionByID(c.skin)->Cost();
    // The order matters, since both rounds share one record: the balance that falls short by 1
    // comes first, while the costume is still unowned.
    for (const int64_t balance : {price - 1, price}) {
        SCOPED_TRACE(balance);
        const bool enough = balance >= price;
        if (c.ink)
            record->SetInk(balance);
        else
            record->SetVuzezEdir(balance);
        OpenPanel();
        ScrollTo(c.index);
        // Placeholder and preview are held by reference across the purchase. The placeholder's
        // address is compared afterwards, to show that the list still uses the same object.
        CharacterSkinDummyControl& dummy = *view->CharacterSkinDummies()[size_t(c.index)];
        const UIModel& preview = *view->CharacterUIModelList()->Models()[size_t(c.index)];
        EXPECT_EQ(dummy.m_LockIcon->activeSelf(), c.lockedBefore);
        EXPECT_EQ(preview.IsGreyed, c.lockedBefore);
        Click(*view, std::string("DetailsRoot/") + c.button);
        if (enough) {
            auto dialog = OpenDialogData();
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->Header, "Unlock Costume");
            EXPECT_EQ(dialog->MessageBody, "Would you like to purchase this costume?");
            EXPECT_EQ(c.ink ? dialog->InkAmount : dialog->VuzezEdirAmount, price);
            EXPECT_EQ(Answer("YES"), "");
            // A successful purchase also equips the costume, which plays the select animation. Its
            // lock must be released within 300 frames.
            ASSERT_TRUE(stepUntil([&] { return locks == 0; }, 300, "select animation"));
        } else {
            ExpectOnlyInsufficient(c.ink, price);
        }
        EXPECT_EQ(record->IsCharacterSkinOwned(c.skin), enough);
        // An empty ID stands for the default look, so the failed round has to leave it in place.
        EXPECT_EQ(record->GetActiveCharacterSkin(CharacterType::NUBBO), enough ? c.skin : "");
        EXPECT_EQ(c.ink ? record->Ink() : record->VuzezEdir(), enough ? 0 : balance);
        // Unlocked in place, without rebuilding the row.
        EXPECT_EQ(&dummy, view->CharacterSkinDummies()[size_t(c.index)].get());
        // Once the costume is bought, the lock must be gone. In the failed round this holds
        // whatever the icon shows, so only the successful round really tests it.
        EXPECT_FALSE(dummy.m_LockIcon->activeSelf() && enough);
        EXPECT_FALSE(preview.IsGreyed && enough);
        EXPECT_EQ(Shown("EquippedText"), enough);
        EXPECT_EQ(locks, 0);
        // The second round opens its own panel, so this one is disposed first.
        view->Dispose();
        step(2);
    }
}

// Studio glow covers Ink and an item without a lock, gold covers Vuzez Edir and a locked one, so
// the two cases differ in each field.
INSTANTIATE_TEST_SUITE_P(Costumes, CostumePurchaseTest,
                         ::testing::Values(CostumePurchase{"StudioGlow", "nubbo_studio_glow",
                                                           STUDIO_GLOW_INDEX, true, "PurchaseButton", false},
                                           CostumePurchase{"Gold", "nubbo_gold", GOLD_INDEX, false,
                                                           "GoldDetailsRoot/GoldPurchaseButton", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterCustomizationTest, SelectingAnOwnedCostumeEquipsIt) {
    record->GiveCharacterSkin("nubbo_bonus_2");
    OpenPanel();
    // The second bonus skin sits right after the first, at index 6.
    ScrollTo(6);
    EXPECT_TRUE(Shown("SelectButton"));
    Click(*view, "DetailsRoot/SelectButton");
    EXPECT_EQ(record->GetActiveCharacterSkin(CharacterType::NUBBO), "nubbo_bonus_2");
    EXPECT_TRUE(Shown("EquippedText"));
    // The animation's lock has to be gone before the arrows are used again.
    ASSERT_TRUE(stepUntil([&] { return locks == 0; }, 300, "select animation"));
    // Back to the default look.
    ScrollTo(0);
    Click(*view, "DetailsRoot/SelectButton");
    EXPECT_EQ(record->GetActiveCharacterSkin(CharacterType::NUBBO), "");
}

TEST_F(CharacterCustomizationTest, ArrowPressesAddUpBeforeTheListSettles) {
    OpenPanel();
    stepSeconds(1.1);
    // At the first item there is nothing to the left, so only the right arrow is offered.
    EXPECT_FALSE(view->m_ScrollIndicatorLeft->IsActive());
    EXPECT_TRUE(view->m_ScrollIndicatorRight->IsActive());
    // The second press counts on from the pending target 1 and not from the focus, which gives
    // target 2. Counting from the focus at 0 would leave it at 1.
    PressArrow("ScrollIndicatorRight");
    PressArrow("ScrollIndicatorRight");
    EXPECT_EQ(view->ScrollMarkerTargetIndex(), 2);
    EXPECT_TRUE(view->m_ScrollIndicatorLeft->IsActive());
    ASSERT_TRUE(stepUntil([&] { return view->ScrollMarkerTargetIndex() < 0; }, 300, "settled"));
    EXPECT_EQ(Focused(), 2);
    // -1 is the marker's resting value and means that no arrow press is pending; ScrollTo relies
    // on it through its test for values below 0.
    EXPECT_EQ(view->ScrollMarkerTargetIndex(), -1);
    // Aiming at the last item hides the right arrow at once.
    ScrollTo(STUDIO_GLOW_INDEX - 1);
    PressArrow("ScrollIndicatorRight");
    EXPECT_EQ(view->ScrollMarkerTargetIndex(), STUDIO_GLOW_INDEX);
    EXPECT_FALSE(view->m_ScrollIndicatorRight->IsActive());
    // A drag resets the markers; the list settles on an element.
    stepSeconds(1.5);
    // Pulling the list 300 to the right brings earlier items into view, so it comes to rest before
    // the last one and the right arrow returns. The exact item is left open.
    platform::testkit::ClickResult dragged =
        ui.drag(Path(*view, "CharacterScrollRect"), platform::Vec2(300.0f, 0.0f), 10);
    ASSERT_TRUE(dragged.ok()) << dragged.toString();
    EXPECT_EQ(view->ScrollMarkerTargetIndex(), -1);
    stepSeconds(2.0);
    EXPECT_LT(Focused(), STUDIO_GLOW_INDEX);
    EXPECT_TRUE(view->m_ScrollIndicatorRight->IsActive());
}

TEST_F(CharacterCustomizationTest, OnlyPreviewsNearTheFocusAreLoaded) {
    OpenPanel();
    CharacterSkinUIModelList& row = *view->CharacterUIModelList();
    // Preview 2 is the far edge of the first window, so the comparison waits until it has loaded.
    ASSERT_TRUE(stepUntil([&] { return row.Models()[2]->IsLoaded(); }, 300, "first window"));
    // The window reaches two items to each side of the focus and is cut off at the ends of the
    // list. At focus 0 that is 0 to 2; at focus 5 it is 3 to 7, so the first three must have been
    // unloaded again.
    std::vector<bool> expected(11, false);
    for (int i = 0; i <= 2; ++i) expected[size_t(i)] = true;
    EXPECT_EQ(Loaded(row.Models()), expected);
    ScrollTo(5);
    ASSERT_TRUE(stepUntil([&] { return row.Models()[7]->IsLoaded(); }, 300, "second window"));
    expected.assign(11, false);
    for (int i = 3; i <= 7; ++i) expected[size_t(i)] = true;
    EXPECT_EQ(Loaded(row.Models()), expected);
    // The rail follows the list's offset to within the last frame's step.
    EXPECT_NEAR(row.m_CameraRail->localPosition().x, 5.0f * row.ModelSpacing(), 0.05f * row.ModelSpacing());
}

TEST_F(CharacterCustomizationTest, OfflineWithoutAPreviewsDataOnlyItsPlaceholderSaysSo) {
    // Naming a library that doesn't exist takes the data away from this one costume. It is done
    // before the panel opens, so the preview never had a chance to load.
    Definitions().GetCharacterSkinDefinitionByID("nubbo_episode_1")->AssetLibrary = "LibraryNowhere";
    app().IsConnectedToNetwork = false;
    OpenPanel();
    ScrollTo(1);
    const auto& dummies = view->CharacterSkinDummies();
    for (size_t i = 0; i < dummies.size(); ++i)
        EXPECT_EQ(dummies[i]->m_PreviewUnavailbleLbl->object().activeSelf(), i == 1) << i;
    EXPECT_EQ(ui.text(dummies[1]->m_PreviewUnavailbleLbl->object().path()),
              "PREVIEW UNAVAILABLE\n\nNETWORK CONNECTION REQUIRED TO DOWNLOAD MISSING DATA");
    EXPECT_FALSE(dummies[1]->IsAssetPreviewAvailable());
    // Earned but not bought: the purchase waits for the connection.
    record->MakeEpisodeSkinAvailable(CharacterType::NUBBO, "nubbo_episode_1");
    // The skin became available while it was in focus. Leaving it and coming back fills the
    // details again from the changed record.
    ScrollTo(2);
    ScrollTo(1);
    // The skin could be bought now, but offline without its data the button stays hidden and the
    // text gives the reason.
    EXPECT_FALSE(Shown("PurchaseButton"));
    EXPECT_EQ(Details("RequirementText"), "Available for purchase once your network connection is restored.");
}

TEST_F(CharacterCustomizationTest, ALockedCharacterShowsTheRequirementOnEveryTabAndGreysEveryPreview) {
    // Without a hat on sale the hats tab would hold only its none entry, and the grey check would
    // have no real hat to look at.
    AddTestHat();
    OpenPanel(CharacterType::GRUMO);
    // The button is empty for the costumes tab because the panel already opens there; the other
    // tabs are reached with a click.
    const struct {
        TabType tab;
        const char* button;
        const char* requirement;
    } tabs[] = {
        {TabType::CHARACTER, "", "Unlock Grumo to find out how to get this costume!"},
        {TabType::WEAPONS, "TabBar/WeaponsTab/WeaponsTabButton", "Unlock Grumo\nto select weapons!"},
        {TabType::HATS, "TabBar/HatsTab/HatsTabButton", "UNLOCK GRUMO\nTO USE COSMETICS!"},
    };
    for (const auto& tab : tabs) {
        SCOPED_TRACE(int(tab.tab));
        if (std::string(tab.button) != "") Click(*view, tab.button);
        EXPECT_EQ(view->ActiveTab(), tab.tab);
        EXPECT_EQ(Details("RequirementText"), tab.requirement);
        EXPECT_TRUE(view->m_UnownedBackground->enabled());
    }
    // Each tab's previews stay in existence after another tab is opened, so the three lists can be
    // checked together at the end.
    for (const auto& model : view->CharacterUIModelList()->Models()) EXPECT_TRUE(model->IsGreyed);
    for (const auto& model : view->WeaponUIModelList()->Models(WeaponSize::SMALL))
        EXPECT_TRUE(model->IsGreyed);
    for (const auto& model : view->CosmeticUIModelList()->Models()) EXPECT_TRUE(model->IsGreyed);
}

TEST_F(CharacterCustomizationTest, WeaponSizesKeepTheirPreviewsAndFocusAndEquipPerSize) {
    // Owned before the panel opens, so the medium list has a second skin that can be selected
    // without buying it.
    record->GiveWeaponSkin("weapon_sword");
    OpenPanel();
    Click(*view, "TabBar/WeaponsTab/WeaponsTabButton");
    ASSERT_EQ(view->WeaponSizeButtons().size(), 3u);
    // The label on each size button is the plain enum member name.
    for (WeaponSize size : {WeaponSize::SMALL, WeaponSize::MEDIUM, WeaponSize::LARGE})
        EXPECT_EQ(ui.text(SizeButton(size).m_SizeText->object().path()), EnumMemberName(size));
    EXPECT_TRUE(SizeButton(WeaponSize::SMALL).IsSelected());
    EXPECT_EQ(view->ActiveWeaponSize(), WeaponSize::SMALL);
    EXPECT_EQ(Details("SkinNameText"), "Brick");
    EXPECT_TRUE(Shown("EquippedText"));
    EXPECT_TRUE(Visible(*view, "WeaponSizeButtonsRoot"));
    EXPECT_FALSE(Visible(*view, "CharacterScrollRect"));
    // The size's placeholders, one per skin; an unearned one shows its lock and requirement.
    ASSERT_EQ(view->WeaponSkinDummies().size(), WeaponIDs(WeaponSize::SMALL).size());
    // The second small skin is neither owned nor available yet, so it has to be shown as locked
    // and grey.
    ScrollTo(1);
    EXPECT_TRUE(view->WeaponSkinDummies()[1]->m_LockIcon->activeSelf());
    EXPECT_TRUE(view->WeaponUIModelList()->Models(WeaponSize::SMALL)[1]->IsGreyed);
    EXPECT_TRUE(Shown("RequirementText"));
    // A skin given while the tab is open loses its lock in place.
    record->GiveWeaponSkin(view->WeaponSkinDummies()[1]->SkinID());
    EXPECT_FALSE(view->WeaponSkinDummies()[1]->m_LockIcon->activeSelf());
    EXPECT_FALSE(view->WeaponUIModelList()->Models(WeaponSize::SMALL)[1]->IsGreyed);
    // Kept to show, after the trip to the medium size, that the same preview object is used again
    // and still loaded.
    const UIModel* smallPreview = view->WeaponUIModelList()->Models(WeaponSize::SMALL)[0].get();
    ASSERT_TRUE(stepUntil([&] { return smallPreview->IsLoaded(); }, 300, "small previews"));

    // Medium: the owned sword (the pirate skin, second in the list) is selected and saved for
    // that size only; the size button shows its icon.
    Click(*view, "WeaponSizeButtonsRoot/" + SizeButton(WeaponSize::MEDIUM).object().name());
    EXPECT_TRUE(SizeButton(WeaponSize::MEDIUM).IsSelected());
    EXPECT_FALSE(SizeButton(WeaponSize::SMALL).IsSelected());
    EXPECT_EQ(view->ActiveWeaponSize(), WeaponSize::MEDIUM);
    // The small previews are switched off while another size is shown, not destroyed.
    EXPECT_FALSE(view->WeaponUIModelList()->Models(WeaponSize::SMALL)[0]->Root->object().activeInHierarchy());
    // Each size has its own focus: medium starts at its first item although the small list stands
    // at 1.
    EXPECT_EQ(Focused(), 0);
    ScrollTo(1);
    EXPECT_EQ(view->ActiveWeaponSkinID(), "weapon_sword");
    Click(*view, "DetailsRoot/SelectButton");
    EXPECT_EQ(record->GetActiveWeaponSkin(CharacterType::NUBBO, WeaponSize::MEDIUM), "weapon_sword");
    // Equipping for one size must leave the weapon chosen for the others as it was.
    EXPECT_EQ(record->GetActiveWeaponSkin(CharacterType::NUBBO, WeaponSize::SMALL), "weapon_brick");
    EXPECT_TRUE(Shown("EquippedText"));
    EXPECT_EQ(SizeButton(WeaponSize::MEDIUM).ActiveWeapon()->ID, "weapon_sword");
    // The button's icon isn't opaque at once, so this waits until its alpha reaches 1.
    ASSERT_TRUE(stepUntil([&] { return SizeButton(WeaponSize::MEDIUM).m_WeaponIcon->color().a == 1.0f; }, 300,
                          "icon"));

    // Back to small: its focus and its previews are as they were.
    Click(*view, "WeaponSizeButtonsRoot/" + SizeButton(WeaponSize::SMALL).object().name());
    // Position 1 comes from the scroll made before the size was changed, so it was kept and not
    // reset.
    EXPECT_EQ(Focused(), 1);
    EXPECT_EQ(view->WeaponUIModelList()->Models(WeaponSize::SMALL)[0].get(), smallPreview);
    EXPECT_TRUE(smallPreview->IsLoaded());
    Click(*view, "WeaponSizeButtonsRoot/" + SizeButton(WeaponSize::MEDIUM).object().name());
    EXPECT_EQ(Focused(), 1);
    // Leaving the tab keeps its size.
    Click(*view, "TabBar/CostumesTab/CostumesTabButton");
    Click(*view, "TabBar/WeaponsTab/WeaponsTabButton");
    EXPECT_EQ(view->ActiveWeaponSize(), WeaponSize::MEDIUM);
    EXPECT_EQ(Focused(), 1);
}

TEST_F(CharacterCustomizationTest, BuyingAnAvailableWeaponSkinOnlyWithEnough) {
    const std::string skin = WeaponIDs(WeaponSize::SMALL)[1];
    const int64_t price = Definitions().GetWeaponDefinitionByID(skin)->Cost;
    // With a price of 0 the lower balance would be -1 and the two rounds would no longer stand for
    // too little and enough.
    ASSERT_GT(price, 0);
    // Makes the skin purchasable without giving it; until then the item would show a requirement
    // and no purchase button.
    record->MakeWeaponSkinAvailable(skin);
    // The round that falls short comes first because both use one record, and after a purchase the
    // skin would already be owned.
    for (const int64_t balance : {price - 1, price}) {
        SCOPED_TRACE(balance);
        const bool enough = balance >= price;
        record->SetVuzezEdir(balance);
        OpenPanel(CharacterType::NUBBO, TabType::WEAPONS);
        ScrollTo(1);
        EXPECT_TRUE(Shown("PurchaseButton/VuzezEdirIcon"));
        Click(*view, "DetailsRoot/PurchaseButton");
        if (enough) {
            auto dialog = OpenDialogData();
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->Header, "Unlock Weapon");
            EXPECT_EQ(dialog->MessageBody, "Would you like to purchase this weapon?");
            EXPECT_EQ(dialog->VuzezEdirAmount, price);
            EXPECT_EQ(Answer("YES"), "");
        } else {
            ExpectOnlyInsufficient(false, price);
        }
        EXPECT_EQ(record->IsWeaponSkinOwned(skin), enough);
        // The small size starts with the brick, which has to stay equipped when the purchase is
        // refused.
        EXPECT_EQ(record->GetActiveWeaponSkin(CharacterType::NUBBO, WeaponSize::SMALL),
                  enough ? skin : "weapon_brick");
        EXPECT_EQ(record->VuzezEdir(), enough ? 0 : balance);
        EXPECT_EQ(Shown("EquippedText"), enough);
        view->Dispose();
        step(2);
    }
}

TEST_F(CharacterCustomizationTest, ASpendThatFailsAtConfirmationGrantsNothing) {
    const std::string skin = WeaponIDs(WeaponSize::SMALL)[1];
    const int64_t price = Definitions().GetWeaponDefinitionByID(skin)->Cost;
    record->MakeWeaponSkinAvailable(skin);
    record->SetVuzezEdir(price);
    OpenPanel(CharacterType::NUBBO, TabType::WEAPONS);
    ScrollTo(1);
    Click(*view, "DetailsRoot/PurchaseButton");
    ASSERT_NE(OpenDialogData(), nullptr);
    // The balance was enough when the button was pressed and falls short by 1 while the dialog is
    // open. The spend made on YES must therefore check it again.
    record->SetVuzezEdir(price - 1);
    EXPECT_EQ(Answer("YES"), "");
    ExpectOnlyInsufficient(false, price);
    EXPECT_FALSE(record->IsWeaponSkinOwned(skin));
    EXPECT_EQ(record->GetActiveWeaponSkin(CharacterType::NUBBO, WeaponSize::SMALL), "weapon_brick");
    // The reduced balance is still whole, so the failed spend took nothing.
    EXPECT_EQ(record->VuzezEdir(), price - 1);
}

TEST_F(CharacterCustomizationTest, HatsAreBoughtForEveryCharacterEquippedAndTakenOff) {
    auto hat = AddTestHat();
    // Taken from the price helper once and then expected in three places: on the button, in the
    // dialog and as the amount spent, since the balance is set to exactly this and must end at 0.
    const int64_t price = CosmeticUtil::GetCurrentPrice(*hat);
    record->SetInk(price);
    OpenPanel();
    Click(*view, "TabBar/HatsTab/HatsTabButton");
    EXPECT_EQ(view->ActiveTab(), TabType::HATS);
    // The none entry comes first and the added hat second.
    ASSERT_EQ(view->CosmeticDummies().size(), 2u);
    EXPECT_EQ(Details("SkinNameText"), "NO HAT");
    EXPECT_TRUE(Shown("EquippedText"));
    ScrollTo(1);
    EXPECT_EQ(Details("SkinNameText"), "WITCH HAT");
    // On sale, so not locked.
    EXPECT_FALSE(view->CosmeticDummies()[1]->m_LockIcon->activeSelf());
    EXPECT_EQ(Details("PurchaseButton/CostText"), std::to_string(price));
    EXPECT_TRUE(Shown("PurchaseButton/InkIcon"));
    // The only hat on sale is today's deal.
    EXPECT_EQ(Details("DailyDealText"), "DAILY DEAL! 25 INK OFF");
    Click(*view, "DetailsRoot/PurchaseButton");
    auto dialog = OpenDialogData();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Header, "UNLOCK COSMETIC");
    EXPECT_EQ(dialog->InkAmount, price);
    EXPECT_EQ(Answer("YES"), "");
    EXPECT_EQ(record->Ink(), 0);
    // The hat is bought from Nubbo's panel, but ownership is granted to the other characters as
    // well, while the equip check below is made for Nubbo alone.
    for (CharacterType character : {CharacterType::NUBBO, CharacterType::GRUMO, CharacterType::VESKA})
        EXPECT_TRUE(record->IsCosmeticOwned(character, "test_cap")) << EnumMemberName(character);
    EXPECT_EQ(record->GetEquippedCosmetic(CharacterType::NUBBO, CosmeticCategory::HAT), "test_cap");
    EXPECT_TRUE(Shown("EquippedText"));
    // Compares pointers, so the previews must hold the catalogue's own hat object. These are the
    // costume previews, which have to follow a choice made on another tab.
    for (const auto& model : view->CharacterUIModelList()->Models()) EXPECT_EQ(model->Hat, hat);
    ASSERT_TRUE(stepUntil([&] { return locks == 0; }, 300, "select animation"));

    // The none entry takes it off.
    ScrollTo(0);
    Click(*view, "DetailsRoot/SelectButton");
    // No hat may be stored either as a missing value or as an empty ID; value_or makes both count.
    EXPECT_EQ(record->GetEquippedCosmetic(CharacterType::NUBBO, CosmeticCategory::HAT).value_or(""), "");
    EXPECT_TRUE(Shown("EquippedText"));
    for (const auto& model : view->CharacterUIModelList()->Models()) EXPECT_EQ(model->Hat, nullptr);
}

TEST_F(CharacterCustomizationTest, CosmeticTabsShowWhatEarnsOrLacksTheirItems) {
    // No hat in season: only the none entry.
    OpenPanel();
    Click(*view, "TabBar/HatsTab/HatsTabButton");
    // AddTestHat isn't called here, so no hat joins the none entry.
    EXPECT_EQ(view->CosmeticDummies().size(), 1u);
    EXPECT_EQ(Details("RequirementText"), "COMING SOON!");
    EXPECT_FALSE(view->m_UnownedBackground->enabled());
    // The effects list is rebuilt for its category; the film strips come with rerun levels.
    Click(*view, "TabBar/EffectsTab/EffectsTabButton");
    EXPECT_EQ(Details("SkinNameText"), "NO EFFECT");
    // Guards the uses of position 1 below, which would otherwise read past the end of the list.
    ASSERT_GT(view->CosmeticDummies().size(), 1u);
    ScrollTo(1);
    EXPECT_EQ(Details("RequirementText"), "REACH RERUN LEVEL 1 TO UNLOCK!");
    EXPECT_TRUE(view->CosmeticDummies()[1]->m_LockIcon->activeSelf());
    EXPECT_TRUE(view->CosmeticUIModelList()->Models()[1]->IsGreyed);
    // Earned while the tab is open: unlocked in place.
    record->GiveCosmetic(view->CosmeticDummies()[1]->Cosmetic()->ID);
    EXPECT_FALSE(view->CosmeticDummies()[1]->m_LockIcon->activeSelf());
    EXPECT_FALSE(view->CosmeticUIModelList()->Models()[1]->IsGreyed);
    // The effect was given and not bought, so as an owned item it must not offer a purchase.
    EXPECT_FALSE(Shown("PurchaseButton"));
    // Kept to compare after the trip to the costumes tab. The same address means that the list was
    // reused, and the focus at 1 that its position was too.
    CharacterSkinUIModelList* effects = view->CosmeticUIModelList();
    // The same category again keeps the list.
    Click(*view, "TabBar/CostumesTab/CostumesTabButton");
    Click(*view, "TabBar/EffectsTab/EffectsTabButton");
    EXPECT_EQ(view->CosmeticUIModelList(), effects);
    EXPECT_EQ(Focused(), 1);
}

TEST_F(CharacterCustomizationTest, UnknownCharacterFailsNamingItAndChangesNothing) {
    // The whole record is kept as text, so a change to any stored value would show in the
    // comparison at the end.
    const std::string before = record->ToJSON();
    // Created directly and not through OpenPanel, so that the exception from Init arrives in the
    // try block below.
    auto* panel = velmo::AssetManager::Instance()->CreateUnmanagedComponent<CharacterCustomizationControl>(
        CharacterCustomizationControl::TEMPLATE_ID);
    try {
        // The cast makes a value that no named character has.
        panel->Init(static_cast<CharacterType>(9), TabType::CHARACTER);
        FAIL() << "no error";
    } catch (const std::exception& e) {
        // Only the digit is looked for, which leaves the wording of the message free.
        EXPECT_NE(std::string(e.what()).find('9'), std::string::npos) << e.what();
    }
    // Init has to fail before it adds any placeholder, and the panel must still accept Dispose
    // afterwards.
    EXPECT_TRUE(panel->CharacterSkinDummies().empty());
    EXPECT_EQ(record->ToJSON(), before);
    panel->Dispose();
}

TEST_F(CharacterCustomizationTest, UnknownWeaponSizeHasNoName) {
    OpenPanel(CharacterType::NUBBO, TabType::WEAPONS);
    try {
        // Init is called again on a button that already works, this time with a size no enum
        // member has. Here the full message is compared.
        SizeButton(WeaponSize::SMALL).Init(CharacterType::NUBBO, static_cast<WeaponSize>(7));
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Failed to get name for weapon size 7");
    }
}

TEST_F(CharacterCustomizationTest, SelectAnimationOutsideTheRowLogsAndCompletes) {
    OpenPanel();
    CharacterSkinUIModelList& row = *view->CharacterUIModelList();
    // Moves the row's focus to 20 while it has only 11 previews, so the animation finds no model
    // to play on.
    row.UpdateStreamingRange(20);
    int completed = 0;
    row.PlaySelectAnimation([&] { ++completed; });
    // The callback must run once and at once, even though nothing was played; whoever waits for it
    // would otherwise wait for ever.
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(logs().contains(
        "Unable to play the select animation, focused index 20 is outside the model list of size 11"));
}

// The costume and cosmetic lists widen on screens wider than 9:16; the weapon list stays.
struct AspectCase {
    const char* name;
    int width;
    int height;
    // How much wider than the base spacing the list must be on this screen.
    float factor;
};

class CustomizationAspectTest : public CharacterCustomizationTest,
                                public ::testing::WithParamInterface<AspectCase> {
protected:
    // The screen size is set in the constructor because gtest runs it before SetUp; the parameter
    // can already be read here.
    CustomizationAspectTest() {
        config().device.screenWidth = GetParam().width;
        config().device.screenHeight = GetParam().height;
    }
};

// The spacing belongs to the horizontal layout on the list's content object, not to the scroll
// rect itself.
float ContentSpacing(ElementSnapScrollRect* scroll) {
    return scroll->content()->object().get<platform::ui::HorizontalLayout>()->spacing();
}

TEST_P(CustomizationAspectTest, ListSpacingGrowsWithTheAspect) {
    OpenPanel();
    const float factor = GetParam().factor;
    EXPECT_FLOAT_EQ(ContentSpacing(view->m_CharacterScrollRect.get()), 420.0f * factor);
    EXPECT_FLOAT_EQ(ContentSpacing(view->m_CosmeticScrollRect.get()), 420.0f * factor);
    EXPECT_FLOAT_EQ(ContentSpacing(view->m_WeaponScrollRect.get()), 300.0f);
    // The active list's own idea of the distance between items has to agree with the layout's, or
    // it would snap beside the items.
    EXPECT_FLOAT_EQ(List().ElementSpacing(), 420.0f * factor);
}

// The base aspect is 9:16, or 0.5625. The tablet's 0.75 gives a factor of about 1.333, so 420
// becomes about 560. The narrower screen is at 0.45 and stays at 1, so the spacing never shrinks
// below the base there.
INSTANTIATE_TEST_SUITE_P(Screens, CustomizationAspectTest,
                         ::testing::Values(AspectCase{"Portrait9x16", 1080, 1920, 1.0f},
                                           AspectCase{"Narrower", 1080, 2400, 1.0f},
                                           AspectCase{"Tablet3x4", 1440, 1920, 0.75f / 0.5625f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kvo::zeph::test
