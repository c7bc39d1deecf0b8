// The main menu's world carousel and the stages of a world: locked worlds, the ability slots and
// loadout, the rerun card, world art missing offline and the nightmare reveal.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/content/content_manager.hpp"
#include "platform/core/resources.hpp"
#include "run/constants/ability_constants.hpp"
#include "run/constants/episode_goal.hpp"
#include "run/definitions/episode_definition.hpp"
#include "tests/framework/assets/asset_test_fixture.hpp"
#include "tests/game/ui/menu/main_menu_test.hpp"
#include "ui/menu/ability_upgrade_control.hpp"
#include "ui/menu/modal_rerun_content.hpp"
#include "ui/menu/modal_rerun_controller.hpp"
#include "ui/menu/rerun_card.hpp"
#include "ui/widgets/ability_loadout_control.hpp"

namespace kvo::zeph::test {
namespace {

// Tries the unlock button one short of the price and then with exactly the price, so both sides of
// the limit are covered. Buying leaves the player in the carousel; the stages open only with
// OpenWorld at the end.
TEST_F(EpisodeSelectTest, LockedWorldAsksForItsPriceAndOpensOnlyOnTheNextPress) {
    ASSERT_TRUE(OpenMenu());
    ASSERT_NO_FATAL_FAILURE(DragWorlds(1));
    ASSERT_EQ(FocusedWorld(), 1);
    EpisodeCard& city = *Select().EpisodeCards()[1];
    ASSERT_TRUE(city.IsLocked());
    const int64_t price = city.Episode()->Cost();
    const std::string unlock = World(EpisodeType::CITY) + "/Root/LockedOverlay/UnlockButton";

    // Too little: the insufficient-funds dialog, nothing spent.
    User().SetVuzezEdir(price - 1);
    ASSERT_TRUE(ui.click(unlock));
    const std::string currency = ZEPHApplication::CURRENCY_DIALOG_GROUP;
    ASSERT_TRUE(Until([&] { return Dialog(currency) != nullptr; }, 300, "insufficient funds"));
    // The dialog is removed by clearing its group, and the wait makes sure it is gone before the
    // next press.
    app().m_ContentManager->Clear(currency);
    ASSERT_TRUE(Until([&] { return Active(currency) == nullptr; }, 300, "closed"));
    EXPECT_EQ(User().VuzezEdir(), price - 1);
    EXPECT_TRUE(city.IsLocked());

    // Enough: "Unlock Episode", then the unlock animation under the lock.
    User().SetVuzezEdir(price);
    ASSERT_TRUE(ui.click(unlock));
    ASSERT_TRUE(Until([&] { return Dialog() != nullptr; }, 300, "confirmation"));
    EXPECT_EQ(Dialog()->DataVO()->Header, "Unlock Episode");
    ASSERT_NO_FATAL_FAILURE(PressYes());
    // The spend and the unlock are checked before waiting for the animation: the record changes
    // first and the card follows.
    EXPECT_EQ(User().VuzezEdir(), 0);
    EXPECT_TRUE(User().IsEpisodeUnlocked(EpisodeType::CITY));
    EXPECT_TRUE(TrackedItem(app(), "episodestr"));
    ASSERT_TRUE(Until([&] { return city.IsUnlocking(); }, 60, "unlocking"));
    // Input is locked while the animation runs, so the overlay is checked once the menu is
    // interactable again.
    EXPECT_FALSE(Menu()->IsInteractable());
    ASSERT_TRUE(UntilInteractable(200));
    EXPECT_FALSE(city.m_LockedOverlay->object().activeSelf());
    EXPECT_EQ(Select().SelectedCard(), nullptr) << "the purchase does not open the stages";
    ASSERT_NO_FATAL_FAILURE(OpenWorld(EpisodeType::CITY));
    EXPECT_EQ(Select().SelectedCard(), &city);
}

// Follows the back button out of a world: the stages fly home, the menu unlocks, and the stage
// cards end up in the pool instead of being destroyed.
TEST_F(EpisodeSelectTest, BackFliesTheStagesHomeAndPoolsThem) {
    ASSERT_TRUE(OpenMenu());
    ASSERT_NO_FATAL_FAILURE(OpenWorld(EpisodeType::PIRATE));
    EXPECT_FALSE(Select().m_EpisodeCardScrollRect->object().activeSelf());
    EXPECT_FLOAT_EQ(Select().m_BackButtonGroup->alpha(), 1.0f);
    ASSERT_TRUE(ui.click(Path(std::string(SELECT) + "/BackButtonGroup/BackButton")));
    EXPECT_FALSE(Menu()->IsInteractable());
    // Both conditions count: no card may be selected and the flight must have ended before the
    // carousel is judged.
    ASSERT_TRUE(Until([&] { return !Select().SelectedCard() && !Select().IsFlying(); }, 200, "worlds"));
    ASSERT_TRUE(UntilInteractable());
    EXPECT_TRUE(Select().StageCards().empty());
    EXPECT_TRUE(Select().m_EpisodeCardScrollRect->object().activeSelf());
    EXPECT_FALSE(ui.click(Path(std::string(SELECT) + "/BackButtonGroup/BackButton")))
        << "no back without a world";
    // The cards went back to the pool, their goal rows with them.
    platform::Object* pool = platform::testkit::findActiveNamed(Menu()->Content()->sceneObject(),
                                                                ViewMainController::POOL_ROOT_NAME);
    step(2);
    size_t cards = 0;
    // The filter counts direct children with an EpisodeStageCard, so anything else pooled there
    // does not disturb the six expected.
    for (platform::Transform* child : pool->transform().children())
        if (child->object().get<EpisodeStageCard>()) ++cards;
    EXPECT_EQ(cards, 6u);
}

// The slot purchase names the slot by its ordinal and the spend by the next slot's number.
struct SlotCase {
    const char* name;
    // Serves as both the number of open slots and the zero-based index of the next one: with 1
    // open, AbilitySlot1 is pressed and the text says "a Second". The ordinal brings its own
    // article, as the wording differs between the slots.
    int32_t unlocked;
    const char* ordinal;
};

class SlotPurchaseTest : public EpisodeSelectTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(SlotPurchaseTest, AsksForTheSlotByOrdinalAndUnlocksIt) {
    const SlotCase& c = GetParam();
    // Slots close only after a rerun.
    User().SetPrestige(1);
    User().UnlockedAbilitySlotCount();
    User().SetUnlockedAbilitySlotCount(c.unlocked);
    ASSERT_TRUE(OpenMenu());
    const int64_t cost = AbilityConstants::GetNextSlotCost();
    User().SetVuzezEdir(cost);
    ASSERT_TRUE(
        ui.click(Path(std::string(SELECT) + "/AbilityControls/AbilitySlot" + std::to_string(c.unlocked))));
    ASSERT_TRUE(Until([&] { return Dialog() != nullptr; }, 300, "confirmation"));
    EXPECT_EQ(Dialog()->DataVO()->Header, "Unlock Slot");
    EXPECT_EQ(Dialog()->DataVO()->MessageBody,
              std::string("Would you like to unlock ") + c.ordinal + " ability slot?");
    ASSERT_NO_FATAL_FAILURE(PressYes());
    EXPECT_EQ(User().UnlockedAbilitySlotCount(), c.unlocked + 1);
    EXPECT_EQ(User().VuzezEdir(), 0);
    // With 0 open before, the count is now 1 and the next slot is number 2, so the name tracked is
    // ABILITY_SLOT_2.
    EXPECT_TRUE(TrackedItem(app(), "ABILITY_SLOT_" + std::to_string(c.unlocked + 2)));
    EXPECT_FALSE(Select().m_AbilityControls[size_t(c.unlocked)]->IsLocked());
}

INSTANTIATE_TEST_SUITE_P(Slots, SlotPurchaseTest,
                         ::testing::Values(SlotCase{"First", 0, "your First"},
                                           SlotCase{"Second", 1, "a Second"},
                                           SlotCase{"Third", 2, "the Third and Final"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Starts from an empty loadout with slot 1 as the pressed one, then raises one toggle after
// another. Each step builds on the list left by the one before, so their order matters.
TEST_F(EpisodeSelectTest, EquipTogglesAnAbilityInTheLoadout) {
    User().SetAbilityLoadout({});
    ASSERT_TRUE(OpenMenu());
    ASSERT_TRUE(ui.click(Path(std::string(SELECT) + "/AbilityControls/AbilitySlot1")));
    ASSERT_TRUE(Until([&] { return Menu()->AbilityUpgrade() != nullptr; }, 300, "upgrade view"));
    const auto loadout = [&] {
        return std::vector<AbilityType>(User().GetAbilityLoadout().begin(), User().GetAbilityLoadout().end());
    };
    using A = AbilityType;
    // The pressed slot first, then the first free one; every slot full: the pressed slot's is
    // replaced; an ability already held is taken off.
    const std::pair<A, std::vector<A>> steps[] = {{A::MAGNET, {A::MAGNET}},
                                                  {A::SHIELD, {A::SHIELD, A::MAGNET}},
                                                  {A::BOMB, {A::SHIELD, A::MAGNET, A::BOMB}},
                                                  {A::DAZE, {A::SHIELD, A::DAZE, A::BOMB}},
                                                  {A::SHIELD, {A::DAZE, A::BOMB}}};
    for (const auto& [ability, expected] : steps) {
        // Raised straight on the view's event, so no ability has to be clicked in the view. MAGNET
        // goes to slot 1, SHIELD to free slot 0 and BOMB to slot 2; DAZE then finds no room and
        // replaces MAGNET in slot 1. The second SHIELD takes that ability off again.
        Menu()->AbilityUpgrade()->OnToggleAbilityEquipped.raise(ability);
        EXPECT_EQ(loadout(), expected) << EnumMemberName(ability);
    }
}

TEST_F(EpisodeSelectTest, RerunCardOpensAndClosesTheRerunModal) {
    // The wins in the final act of these four worlds are recorded before the menu opens, as the
    // state the rerun card is tried in.
    for (EpisodeType world :
         {EpisodeType::PIRATE, EpisodeType::CITY, EpisodeType::JUNKYARD, EpisodeType::LIBRARY})
        User().SetGoalCompleteForEpisodeStage(world, User().GetFinalAct(), EpisodeGoal::WIN);
    ASSERT_TRUE(OpenMenu());
    // Four drags, checked one at a time, move the focus from index 0 past the worlds to index 4,
    // where the rerun card sits. A drag that slips fails at its own step.
    for (int card = 1; card <= 4; ++card) {
        ASSERT_NO_FATAL_FAILURE(DragWorlds(1));
        ASSERT_EQ(FocusedWorld(), card);
    }
    const platform::testkit::ClickResult pressed = ui.click(Select().Rerun()->m_CardButton->object().path());
    ASSERT_TRUE(pressed) << pressed.toString();
    std::shared_ptr<ModalRerunController> modal;
    // The lambda stores what it finds, so a successful wait also leaves modal set for the lines
    // below.
    ASSERT_TRUE(Until([&] { return (modal = PlayedInAs<ModalRerunController>("Gui MODAL")) != nullptr; }, 300,
                      "rerun modal"));
    step(2);
    ASSERT_TRUE(ui.click(modal->GetContent<ModalRerunContent>()->CancelButton->object().path()));
    ASSERT_TRUE(Until([&] { return modal->IsDisposed(); }, 300, "closed"));
    // Cancelling must not count as a rerun.
    EXPECT_EQ(User().Prestige(), 0);
}

// The first world's art is not shipped with the application: offline it cannot be fetched.
class MissingWorldArtTest : public EpisodeSelectTest {
protected:
    static constexpr const char* PROMO = "LibraryGPEpisodePiratePromoUIAssets";
    // The base content is registered first; then the promo library is registered with its one
    // package marked EXTERNAL, so the art has to be fetched.
    void registerContent() override {
        EpisodeSelectTest::registerContent();
        velmo::registerBuiltInLibrary(
            engine().resources(), std::string("InitialAssetLibraries/ANDROID/") + PROMO,
            *velmo::test::MakeLibrary(PROMO,
                                      {velmo::test::MakePackage(PROMO, "PackageCommon", {},
                                                                velmo::AssetPackageTypeEnum::EXTERNAL)}));
    }
};

TEST_F(MissingWorldArtTest, OfflineCardShowsItsOverlayAndTheCarouselStillMoves) {
    // Set before the menu opens, because the cards begin to load with it.
    app().IsConnectedToNetwork = false;
    ASSERT_TRUE(OpenMenu());
    EpisodeCard& pirate = *Select().EpisodeCards()[0];
    // Without its art the card stays in LOADING, while the next card is ready and dragging still
    // works.
    EXPECT_EQ(pirate.LoadState(), EpisodeCardLoadState::LOADING);
    EXPECT_TRUE(ui.isVisible(World(EpisodeType::PIRATE) + "/Root/NoConnection"));
    EXPECT_EQ(ui.text(World(EpisodeType::PIRATE) + "/Root/NoConnection/NoConnectionLbl"),
              "MISSING DATA\n\nNETWORK CONNECTION REQUIRED");
    EXPECT_EQ(Select().EpisodeCards()[1]->LoadState(), EpisodeCardLoadState::INITIALIZED);
    ASSERT_NO_FATAL_FAILURE(DragWorlds(1));
    EXPECT_EQ(FocusedWorld(), 1);
}

TEST_F(EpisodeSelectTest, StoredNightmareRevealFliesToItsWorldAndRevealsTheNightmareCard) {
    // Only a stored record carries the flag; its world is the first one here.
    User().IsNightmareRevealEpisodeSet = true;
    ASSERT_TRUE(OpenMenu());
    // Opening the menu uses up the flag, so the reveal does not start again next time. No wait
    // follows OpenMenu: the flight and the reveal are expected to be over when it returns.
    EXPECT_FALSE(User().IsNightmareRevealEpisodeSet);
    ASSERT_NE(Select().SelectedCard(), nullptr);
    EXPECT_EQ(Select().SelectedCard()->World(), User().NightmareRevealEpisode());
    // The nightmare stage is the last card of its world.
    EpisodeStageCard& nightmare = *Select().StageCards().back();
    EXPECT_EQ(nightmare.Stage(), EpisodeStageType::NIGHTMARE);
    EXPECT_FALSE(nightmare.IsRevealing());
    EXPECT_FLOAT_EQ(nightmare.m_RootGroup->alpha(), 1.0f);
    // Any lock taken for the flight or the reveal has to be given back.
    EXPECT_EQ(Menu()->InteractionDisableCount(), 0);
}

}  // namespace
}  // namespace kvo::zeph::test
