// The main menu's header and side buttons and what they open: the store, settings and roadmap
// modals, the ability upgrade, the character select and the customisation over it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/content/content_manager.hpp"
#include "platform/io/file_system.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "player/persistence/file_path_constants.hpp"
#include "player/persistence/save_manager.hpp"
#include "tests/game/ui/menu/main_menu_test.hpp"
#include "ui/menu/ability_upgrade_control.hpp"
#include "ui/menu/abstract_roadmap_entry_control.hpp"
#include "ui/menu/character_customization_control.hpp"
#include "ui/menu/character_select_control.hpp"
#include "ui/menu/modal_roadmap_controller.hpp"
#include "ui/menu/modal_settings_controller.hpp"
#include "ui/menu/roadmap_data_asset.hpp"
#include "ui/menu/roadmap_divider_control.hpp"
#include "ui/store/modal_store_content.hpp"
#include "ui/store/modal_store_controller.hpp"
#include "ui/store/store_section.hpp"

namespace kvo::zeph::test {
namespace {

// A header button, the group its modal opens in and the modal's close button.
struct HeaderCase {
    const char* name;
    // A path below the menu's Root, whereas close is looked up by name inside the modal's own
    // content.
    const char* button;
    const char* group;
    const char* close;
};

class HeaderModalTest : public MainMenuTest, public ::testing::WithParamInterface<HeaderCase> {};

// One body serves the four buttons: press, wait for the modal, check that the menu refuses input,
// close it and check that the lock count is back to 0. The count has to balance, or the menu would
// stay locked after the modal is gone.
TEST_P(HeaderModalTest, OpensItsModalLockedAndClosesBackToAnIdleMenu) {
    const HeaderCase& c = GetParam();
    ASSERT_TRUE(OpenMenu());
    ASSERT_TRUE(ui.click(Path(std::string("Root/") + c.button)));
    // Checked before waiting for the modal: the lock is taken with the press, not when the modal
    // has played in.
    EXPECT_EQ(Menu()->InteractionDisableCount(), 1);
    std::shared_ptr<velmo::AbstractContentController> modal;
    ASSERT_TRUE(Until(
        [&] {
            modal = Active(c.group);
            return modal && modal->State() == velmo::ContentState::PlayedIn;
        },
        300, "modal played in"));
    step(2);
    // The modals differ in content type, so the button is searched by name from the scene object
    // of their common base.
    platform::Object* close = platform::testkit::findActiveNamed(
        modal->GetContent<velmo::AbstractContent>()->sceneObject(), c.close);
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(ui.click(Path(std::string("Root/") + c.button))) << "the menu is locked meanwhile";
    ASSERT_TRUE(ui.click(close->path()));
    ASSERT_TRUE(Until([&] { return Active(c.group) == nullptr; }, 300, "modal closed"));
    EXPECT_EQ(Menu()->InteractionDisableCount(), 0);
    EXPECT_TRUE(Menu()->Content()->RootCanvasGroup->interactable());
}

// InkButton and StoreButton open the same modal group, so the four rows cover three modals.
INSTANTIATE_TEST_SUITE_P(
    Buttons, HeaderModalTest,
    ::testing::Values(HeaderCase{"Ink", "Header/InkButton", ModalStoreController::CONTENT_GROUP_ID,
                                 ModalStoreContent::CLOSE_BUTTON_NAME},
                      HeaderCase{"Store", "Header/StoreButton", ModalStoreController::CONTENT_GROUP_ID,
                                 ModalStoreContent::CLOSE_BUTTON_NAME},
                      HeaderCase{"Settings", "Header/SettingsButton",
                                 ModalSettingsController::CONTENT_GROUP_ID, "CloseButton"},
                      HeaderCase{"Roadmap", "RoadmapGroup/RoadmapButton",
                                 ModalRoadmapController::CONTENT_GROUP_ID, "CloseButton"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenuTest, StoreButtonsOpenTheirSections) {
    ASSERT_TRUE(OpenMenu());
    ASSERT_TRUE(ui.click(Path("Root/Header/InkButton")));
    // The controller is there right after the press; reading the section it starts with needs no
    // wait for the modal to play in.
    ASSERT_NE(Menu()->StoreModal(), nullptr);
    EXPECT_EQ(Menu()->StoreModal()->InitialSection(), StoreSection::INK);
}

TEST_F(MainMenuTest, OfflineStoreContinueLeavesTheLockAsItWas) {
    ASSERT_TRUE(OpenMenu());
    // Goes offline after the menu has opened, so that it is the store request that meets the
    // missing connection.
    app().IsConnectedToNetwork = false;
    ASSERT_TRUE(ui.click(Path("Root/Header/StoreButton")));
    const std::string group = ZEPHApplication::NO_CONNECTION_DIALOG_GROUP;
    ASSERT_TRUE(Until([&] { return Dialog(group) != nullptr; }, 300, "offline dialog"));
    EXPECT_EQ(Dialog(group)->DataVO()->MessageTitle, "UNABLE TO GO TO THE STORE");
    EXPECT_EQ(Menu()->StoreModal(), nullptr);
    // The lock is taken even though a dialog opens instead of the store, and CONTINUE has to
    // release it: 1 while the dialog shows, 0 afterwards.
    EXPECT_EQ(Menu()->InteractionDisableCount(), 1);
    step(2);
    EXPECT_EQ(ui.text(DialogButton(1, group)), "CONTINUE");
    ASSERT_TRUE(ui.click(DialogButton(1, group)));
    ASSERT_TRUE(UntilInteractable());
    EXPECT_EQ(Menu()->InteractionDisableCount(), 0);
    EXPECT_EQ(Active(ModalStoreController::CONTENT_GROUP_ID), nullptr);
}

TEST_F(MainMenuTest, AbilityUpgradeOpensFromAFreeSlotAndClosingItWarnsOnce) {
    ASSERT_TRUE(OpenMenu());
    ASSERT_TRUE(ui.click(Path(std::string(SELECT) + "/AbilityControls/AbilitySlot0")));
    ASSERT_TRUE(
        Until([&] { return Menu()->AbilityUpgrade() && Menu()->IsInteractable(); }, 300, "upgrade view"));
    EXPECT_FALSE(Menu()->Content()->RoadmapGroup->interactable());
    EXPECT_FALSE(Select().sceneObject().activeSelf());
    const std::string done = Menu()->AbilityUpgrade()->m_DoneButton->object().path();
    ASSERT_TRUE(ui.click(done));
    ASSERT_TRUE(Until([&] { return !Menu()->AbilityUpgrade() && Select().sceneObject().activeSelf(); }, 300,
                      "back to the worlds"));
    ASSERT_TRUE(UntilInteractable());
    // Exactly one such warning is expected from closing this view, so neither silence nor a second
    // one passes.
    EXPECT_EQ(Logged("[ViewMain] EnableInteraction called too many times, counter dropped below zero."), 1u);
    EXPECT_TRUE(Menu()->Content()->RoadmapGroup->interactable());
}

TEST_F(MainMenuTest, CharacterButtonSwapsInTheCharacterSelectAndDoneSwapsBack) {
    ASSERT_TRUE(OpenMenu());
    ASSERT_TRUE(ui.click(Path(std::string(SELECT) + "/CharacterControl")));
    ASSERT_TRUE(Until([&] { return Menu()->CharacterSelect() && Menu()->IsInteractable(); }, 300,
                      "character select"));
    EXPECT_FALSE(Select().sceneObject().activeSelf());
    // The roadmap banner is shut off through blocksRaycasts here, whereas the ability upgrade test
    // looks at interactable.
    EXPECT_FALSE(Menu()->Content()->RoadmapGroup->blocksRaycasts());
    ASSERT_TRUE(ui.click(Menu()->CharacterSelect()->m_DoneButton->object().path()));
    ASSERT_TRUE(Until([&] { return !Menu()->CharacterSelect() && Select().sceneObject().activeSelf(); }, 300,
                      "back to the worlds"));
    ASSERT_TRUE(UntilInteractable());
    EXPECT_TRUE(Menu()->Content()->RoadmapGroup->blocksRaycasts());
}

// Customisation opens over the character select and closes back into it; the roadmap banner
// stays hidden until the character select itself is done.
class CustomizationFromMenuTest : public MainMenuColdStartTest {
protected:
    template <typename View>
    std::string Under(View& view, const std::string& relative) {
        return view.sceneObject().path() + "/" + relative;
    }
    // An ASSERT that fails in here leaves this helper only; the test that called it goes on.
    void OpenCharacterSelect() {
        ASSERT_TRUE(ui.click(Path(std::string(SELECT) + "/CharacterControl")));
        ASSERT_TRUE(Until([&] { return Menu()->CharacterSelect() && Menu()->IsInteractable(); }, 300,
                          "character select"));
    }
    // Needs an open character select, which is dereferenced at once. EXPECT is used because ASSERT
    // cannot leave a function that returns a value; on failure the caller gets whatever the menu
    // holds, possibly null, and has to check it.
    CharacterCustomizationControl* OpenCustomization() {
        CharacterSelectControl& select = *Menu()->CharacterSelect();
        EXPECT_TRUE(ui.click(Under(select, "SelectionRoot/CustomizeButton")));
        EXPECT_TRUE(Until([&] { return Menu()->CharacterCustomization() && Menu()->IsInteractable(); }, 600,
                          "customisation"));
        return Menu()->CharacterCustomization();
    }
    // Steps the costume row with its arrows until the item is centred and the row has settled.
    void ScrollTo(CharacterCustomizationControl& view, int index) {
        stepSeconds(1.1);  // the arrows fade in after their pause
        // The limit of 40 presses keeps a row that does not move from looping for ever.
        for (int presses = 0; presses < 40; ++presses) {
            const int focused = view.ActiveScrollRect()->FocusedIndex();
            // While the row moves, ScrollMarkerTargetIndex tells where it is heading; a negative
            // value means it is at rest and the focused index counts. Going by the heading avoids
            // a press too many: for index 6, a row still sliding from 5 towards 6 already has
            // target 6 and gets no further press.
            const int target = view.ScrollMarkerTargetIndex() >= 0 ? view.ScrollMarkerTargetIndex() : focused;
            if (target == index) {
                // The item may so far be just the heading, so the row is left to come to rest
                // before its focus is checked.
                ASSERT_TRUE(Until([&] { return view.ScrollMarkerTargetIndex() < 0; }, 300, "row settled"));
                ASSERT_EQ(view.ActiveScrollRect()->FocusedIndex(), index);
                stepSeconds(1.1);
                return;
            }
            ASSERT_TRUE(
                ui.click(Under(view, target < index ? "ScrollIndicatorRight" : "ScrollIndicatorLeft")));
        }
        FAIL() << "row never reached " << index;
    }
};

// Takes a costume change the whole way: equip it, leave through both panels, save and read the
// file again. The roadmap banner must stay blocked after the first panel closes and open up only
// after the second.
TEST_F(CustomizationFromMenuTest, EquippedCostumeIsSavedAfterBackingOutThroughBothPanels) {
    ASSERT_TRUE(PlayToInteractiveMenu());
    User().GiveCharacterSkin("nubbo_bonus_2");  // the sixth costume of the row
    OpenCharacterSelect();
    CharacterSelectControl* select = Menu()->CharacterSelect();
    CharacterCustomizationControl* view = OpenCustomization();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Character(), select->ActiveCharacter());
    EXPECT_EQ(view->ActiveTab(), CharacterCustomizationControl::TabType::CHARACTER);
    EXPECT_FALSE(select->sceneObject().activeSelf());
    // The character select is kept under the customisation, merely inactive; the same pointer is
    // used again on the way back.
    EXPECT_EQ(Menu()->CharacterSelect(), select);

    ScrollTo(*view, 6);
    ASSERT_TRUE(ui.isVisible(Under(*view, "DetailsRoot/SelectButton")));
    ASSERT_TRUE(ui.click(Under(*view, "DetailsRoot/SelectButton")));
    EXPECT_EQ(User().GetActiveCharacterSkin(CharacterType::NUBBO), "nubbo_bonus_2");
    ASSERT_TRUE(UntilInteractable());

    const platform::testkit::ClickResult back = ui.click(Under(*view, "BackButton"));
    ASSERT_TRUE(back) << back.toString();
    ASSERT_TRUE(Until([&] { return !Menu()->CharacterCustomization() && select->sceneObject().activeSelf(); },
                      300, "back to the character select"));
    ASSERT_TRUE(UntilInteractable());
    EXPECT_EQ(Menu()->CharacterSelect(), select);
    EXPECT_FALSE(Menu()->Content()->RoadmapGroup->blocksRaycasts());
    EXPECT_TRUE(ui.isVisible(Under(*select, "SelectionRoot/CustomizeButton")));

    ASSERT_TRUE(ui.click(select->m_DoneButton->object().path()));
    ASSERT_TRUE(Until([&] { return !Menu()->CharacterSelect() && Select().sceneObject().activeSelf(); }, 300,
                      "back to the worlds"));
    ASSERT_TRUE(UntilInteractable());
    EXPECT_TRUE(Menu()->Content()->RoadmapGroup->blocksRaycasts());

    bool saved = false;
    // Forces the save and waits for its callback, since reading the file earlier could find old
    // content or none.
    app().m_SaveManager->ForceImmediateUserLocalSave([&] { saved = true; });
    ASSERT_TRUE(Until([&] { return saved; }, 300, "saved"));
    auto bytes = platform::io::files().readAllBytes(FilePathConstants::FILE_PATH_LOCAL_USER_DATA());
    ASSERT_TRUE(bytes);
    // Decoding the bytes on disk gives a separate record, so the last check cannot be met by the
    // one in memory.
    std::shared_ptr<UserData> stored = UserData::DecryptFromLocalPayload(bytes.value(), false);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GetActiveCharacterSkin(CharacterType::NUBBO), "nubbo_bonus_2");
}

// Clears the whole menu while the customisation is open and expects the nested view to go with it.
TEST_F(CustomizationFromMenuTest, OpenCustomizationIsDisposedWithTheView) {
    ASSERT_TRUE(PlayToInteractiveMenu());
    OpenCharacterSelect();
    // A Ref can still be tested once its object is gone, which a plain pointer cannot. The last
    // check relies on this and accepts either an empty Ref or a disposed view.
    platform::Ref<CharacterCustomizationControl> view = OpenCustomization();
    ASSERT_TRUE(view);
    // Holding the controller keeps it alive after its group is cleared, so that IsDisposed can be
    // polled.
    std::shared_ptr<ViewMainController> menu = Menu();
    app().m_ContentManager->Clear(ViewMainController::CONTENT_GROUP_ID);
    ASSERT_TRUE(Until([&] { return menu->IsDisposed(); }, 300, "menu disposed"));
    EXPECT_TRUE(!view || view->IsDisposed());
}

class RoadmapTest : public MainMenuTest {
protected:
    // Opens the menu too, so a test calls this once and first. Its checks are EXPECTs because it
    // returns a value; modal stays null when the wait fails, and callers assert on that.
    std::shared_ptr<ModalRoadmapController> Open() {
        EXPECT_TRUE(OpenMenu());
        EXPECT_TRUE(ui.click(Path("Root/RoadmapGroup/RoadmapButton")));
        std::shared_ptr<ModalRoadmapController> modal;
        EXPECT_TRUE(
            Until([&] { return (modal = PlayedInAs<ModalRoadmapController>("Gui MODAL")) != nullptr; }, 300,
                  "roadmap"));
        return modal;
    }
    static float Alpha(const platform::Ref<AbstractRoadmapEntryControl>& row) {
        return row->sceneObject().get<platform::ui::CanvasGroup>()->alpha();
    }
};

TEST_F(RoadmapTest, RowsFollowTheAssetDividersAlternateAndRiseOneAfterAnother) {
    std::shared_ptr<ModalRoadmapController> modal = Open();
    ASSERT_NE(modal, nullptr);
    const auto& rows = modal->ItemControls();
    const std::shared_ptr<RoadmapDataAsset> asset = RoadmapDataAsset::CreateBuiltIn();
    const std::vector<RoadmapEntry>& items = asset->Items;
    ASSERT_EQ(rows.size(), items.size());
    std::vector<RoadmapDividerControl*> dividers;
    for (size_t i = 0; i < rows.size(); ++i) {
        // The cast gives null for a row of another type; dividers must stand exactly where the
        // asset has a Header entry.
        auto* divider = dynamic_cast<RoadmapDividerControl*>(rows[i].get());
        EXPECT_EQ(divider != nullptr, items[i].Type == RoadmapEntryType::Header) << i;
        if (divider) dividers.push_back(divider);
    }
    ASSERT_GE(dividers.size(), 2u);
    // The first illustration on the right, the next on the left, both lifted out of the list.
    EXPECT_TRUE(dividers[0]->m_RightImage->activeSelf());
    EXPECT_FALSE(dividers[0]->m_LeftImage->activeSelf());
    EXPECT_TRUE(dividers[1]->m_LeftImage->activeSelf());
    EXPECT_FALSE(dividers[1]->m_RightImage->activeSelf());
    const platform::Transform* artRoot =
        &modal->GetContent<ModalRoadmapContent>()->HeaderArtRoot->transform();
    // The image hangs under the modal's HeaderArtRoot and not under its divider's row.
    EXPECT_EQ(dividers[0]->ArtImage()->object().transform().parent(), artRoot);
    // Row i starts rising 0.1 s after row i - 1.
    step(3);
    // The three frames have to stay under 0.1 s in all, so that just the first row has begun. The
    // 0.1 s stepped next takes the total past 0.1 s but not to 0.2 s, where the third row would
    // start.
    EXPECT_GT(Alpha(rows[0]), 0.0f);
    EXPECT_EQ(Alpha(rows[1]), 0.0f);
    stepSeconds(0.1);
    EXPECT_GT(Alpha(rows[1]), 0.0f);
    EXPECT_EQ(Alpha(rows[2]), 0.0f);
    stepSeconds(1.0);
    for (const auto& row : rows) EXPECT_FLOAT_EQ(Alpha(row), 1.0f);
    // The illustration fades with its divider.
    EXPECT_FLOAT_EQ(dividers[0]->ArtImage()->object().get<platform::ui::CanvasGroup>()->alpha(), 1.0f);
}

class RoadmapWithoutAssetTest : public RoadmapTest {
protected:
    void registerContent() override {
        // The base content is registered first, then the asset's key is given a factory that
        // returns an empty pointer, so the modal finds no data.
        RoadmapTest::registerContent();
        engine().resources().defineAsset<RoadmapDataAsset>(
            RoadmapDataAsset::RESOURCE_KEY, [] { return std::shared_ptr<RoadmapDataAsset>(); });
    }
};

// A roadmap without data must not keep the menu locked: it opens with no rows, and closing it
// brings the lock count back to 0.
TEST_F(RoadmapWithoutAssetTest, OpensEmptyWithAWarningAndStillCloses) {
    std::shared_ptr<ModalRoadmapController> modal = Open();
    ASSERT_NE(modal, nullptr);
    EXPECT_TRUE(modal->ItemControls().empty());
    EXPECT_EQ(Logged("[Roadmap] No DataAsset assigned to ModalRoadmapContent!"), 1u);
    step(2);
    ASSERT_TRUE(ui.click(modal->GetContent<ModalRoadmapContent>()->CloseButton->object().path()));
    ASSERT_TRUE(Until([&] { return modal->IsDisposed(); }, 300, "closed"));
    EXPECT_EQ(Menu()->InteractionDisableCount(), 0);
}

}  // namespace
}  // namespace kvo::zeph::test
