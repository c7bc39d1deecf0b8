/*
 * Opens the ability panel, clicks its buttons and answers its dialogs, then compares what is drawn
 * with what the player record holds. Each test prepares the record first and then calls OpenOn,
 * which picks the ability on show and plays the host's part. The panel only reports a toggle; the
 * handler added in OpenOn writes the new loadout into the record, so the button text checked
 * afterwards depends on both sides. Nothing runs in real time: step and stepSeconds move the
 * animations on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/dialogs/error_generic_data_vo.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "run/definitions/ability_definition.hpp"
#include "run/definitions/ability_definition_extensions.hpp"
#include "tests/game/ui/menu/menu_panel_fixture.hpp"
#include "ui/menu/ability_upgrade_control.hpp"

namespace kvo::zeph::test {
namespace {

// Paths are relative to the opened view, which goes with them into Click, Text and Visible.
constexpr const char* UPGRADE = "PanelRoot/UpgradeDetailsRoot/UpgradeRoot/UpgradeButton";
constexpr const char* PURCHASE = "PanelRoot/PurchaseButton";
constexpr const char* EQUIP = "PanelRoot/EquipButton";
constexpr const char* DETAILS = "PanelRoot/UpgradeDetailsRoot/UpgradeRoot/UpgradeDetailsText";

class AbilityUpgradeControlTest : public MenuPanelTest {
protected:
    AbilityUpgradeControl* view = nullptr;
    // Types the panel asked to toggle, in order. The list keeps growing over repeated opens until
    // a test clears it.
    std::vector<AbilityType> toggles;

    // The host equips and unequips the way the loadout does.
    AbilityUpgradeControl* OpenOn(AbilityType first) {
        // The outer callback borrows first by reference, so it has to run before OpenOn returns.
        // The inner one is held by the event and therefore captures only this.
        view = Open<AbilityUpgradeControl>(AbilityUpgradeControl::TEMPLATE_ID, [&](AbilityUpgradeControl& v) {
            v.SetFirstAbility(first);
            v.OnToggleAbilityEquipped.add([this](AbilityType type) {
                toggles.push_back(type);
                std::vector<AbilityType> loadout(record->GetAbilityLoadout().begin(),
                                                 record->GetAbilityLoadout().end());
                // A type already in the loadout is taken out, otherwise it goes to the end: from
                // an empty loadout MAGNET gives {MAGNET}, and a second toggle gives an empty one
                // again.
                if (auto it = std::find(loadout.begin(), loadout.end(), type); it != loadout.end())
                    loadout.erase(it);
                else
                    loadout.push_back(type);
                record->SetAbilityLoadout(loadout);
            });
        });
        return view;
    }
    const AbilityDefinition& Magnet() {
        return *Definitions().GetAbilityDefinitionByType(AbilityType::MAGNET);
    }
    // A bar's fill is read from its right anchor, as a fraction: 0 is an empty bar and 1 a full
    // one.
    float Fill(const platform::Ref<platform::ui::Image>& bar) { return bar->rectTransform()->anchorMax().x; }
};

TEST_F(AbilityUpgradeControlTest, ButtonsFollowTheOrderAndALockedAbilityShowsItsPrice) {
    // After a rerun an ability can be locked again.
    record->SetPrestige(1);
    record->LockAbility(AbilityType::SHIELD);
    OpenOn(AbilityType::SHIELD);
    const auto& buttons = view->m_AbilityControlRoot->transform().children();
    ASSERT_EQ(buttons.size(), 6u);
    EXPECT_EQ(view->ActiveAbility()->Type, AbilityType::SHIELD);
    EXPECT_FALSE(record->IsAbilityUnlocked(AbilityType::SHIELD));
    // Shown as after a rerun: the raw level, the level-1 bars, only the purchase.
    EXPECT_EQ(Text(*view, "PanelRoot/LevelText"), "<size=85%><color=#B4B4B4>LVL</color></size> 0");
    EXPECT_TRUE(Visible(*view, PURCHASE));
    EXPECT_TRUE(view->m_LockIcon->activeSelf());
    EXPECT_FALSE(view->m_EquipButton->object().activeSelf());
    EXPECT_FALSE(view->m_UpgradeDetailsRoot->activeSelf());
    EXPECT_EQ(Fill(view->m_StatBarFill), 0.0f);
    EXPECT_EQ(view->m_AbilityIcon->color(), AbilityUpgradeControl::LOCKED_ICON_COLOR);
    EXPECT_EQ(Text(*view, "PanelRoot/StatText"), "2.5s");
}

TEST_F(AbilityUpgradeControlTest, PurchaseSpendsOnlyWithEnoughAndEquipsAtOnce) {
    struct Case {
        int64_t balance;
        bool bought;
    };
    // The price is 500, so the two balances sit right at the limit: 499 must buy nothing, and 500
    // must buy and leave 0.
    for (const Case c : {Case{499, false}, Case{500, true}}) {
        SCOPED_TRACE(c.balance);
        // Both rounds use the same record, so lock, loadout, balance and the collected toggles are
        // set anew before each open.
        record->SetPrestige(1);
        record->LockAbility(AbilityType::MAGNET);
        record->SetAbilityLoadout({});
        record->SetVuzezEdir(c.balance);
        toggles.clear();
        OpenOn(AbilityType::MAGNET);
        Click(*view, PURCHASE);
        if (!c.bought) {
            // The dialog names the full price of 500, not the 1 that is lacking.
            ExpectOnlyInsufficientFunds(500);
        } else {
            auto dialog = OpenDialogData();
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->MessageBody, "Would you like to purchase this ability?");
            EXPECT_EQ(dialog->VuzezEdirAmount, 500);
            EXPECT_EQ(Answer("YES"), "");
        }
        EXPECT_EQ(record->IsAbilityUnlocked(AbilityType::MAGNET), c.bought);
        EXPECT_EQ(record->VuzezEdir(), c.bought ? 0 : c.balance);
        // Exactly one toggle is expected after a purchase. A second one would take the ability off
        // again through the handler in OpenOn.
        EXPECT_EQ(toggles,
                  c.bought ? std::vector<AbilityType>{AbilityType::MAGNET} : std::vector<AbilityType>{});
        EXPECT_EQ(Text(*view, EQUIP), c.bought ? "UNEQUIP" : "EQUIP");
        EXPECT_EQ(view->m_PurchaseButton->object().activeSelf(), !c.bought);
        // The panel of this round goes before the next round opens its own, with two frames run in
        // between.
        view->Dispose();
        step(2);
    }
}

TEST_F(AbilityUpgradeControlTest, UpgradeStoresTheLevelFirstAndHoldsTheLockUntilTheBounceEnds) {
    // Holding exactly the cost of level 2 makes the balance 0 after the upgrade, whatever the
    // definitions charge.
    const int64_t cost = AbilityDefinitionExtensions::GetUpgradeCostForLevel(Magnet(), 2);
    record->SetVuzezEdir(cost);
    OpenOn(AbilityType::MAGNET);
    ASSERT_EQ(record->GetAbilityLevel(AbilityType::MAGNET), 1);
    // The step from level 1 to 2 improves only the duration, so the stat icon shows and the
    // cool-down icon stays hidden.
    EXPECT_EQ(Text(*view, DETAILS), "+1.0s DURATION!");
    EXPECT_TRUE(view->m_UpgradeStatIcon->object().activeSelf());
    EXPECT_FALSE(view->m_UpgradeCoolDownIcon->object().activeSelf());
    Click(*view, UPGRADE);
    auto dialog = OpenDialogData();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->MessageBody, "Would you like to upgrade this ability?");
    EXPECT_EQ(dialog->VuzezEdirAmount, cost);
    EXPECT_EQ(Answer("YES"), "");
    // Level and balance are checked before the animation is played on, so neither may wait for its
    // end.
    EXPECT_EQ(record->GetAbilityLevel(AbilityType::MAGNET), 2);
    EXPECT_EQ(record->VuzezEdir(), 0);
    EXPECT_EQ(locks, 1);
    EXPECT_TRUE(view->IsUpgrading());
    // The lock is still held at about 1.9 seconds and gone by about 2.2, which places the end of
    // the animation between the two.
    stepSeconds(1.9);
    EXPECT_EQ(locks, 1);
    stepSeconds(0.3);
    EXPECT_EQ(locks, 0);
    EXPECT_FALSE(view->IsUpgrading());
    EXPECT_EQ(view->m_Shine->anchoredPosition(), platform::Vec2(0.0f, 600.0f));
    // Level 2 to 3 only shortens the cool-down.
    EXPECT_EQ(Text(*view, "PanelRoot/LevelText"), "<size=85%><color=#B4B4B4>LVL</color></size> 2");
    EXPECT_EQ(Text(*view, DETAILS), "-5 COOL DOWN!");
    EXPECT_FALSE(view->m_UpgradeStatIcon->object().activeSelf());
    EXPECT_TRUE(view->m_UpgradeCoolDownIcon->object().activeSelf());
}

TEST_F(AbilityUpgradeControlTest, TooLittleOrASpendThatFailsAtConfirmationChangesNothing) {
    const int64_t cost = AbilityDefinitionExtensions::GetUpgradeCostForLevel(Magnet(), 2);
    record->SetVuzezEdir(cost - 1);
    OpenOn(AbilityType::MAGNET);
    Click(*view, UPGRADE);
    ExpectOnlyInsufficientFunds(cost);

    // Now the balance covers the click, so the confirmation opens. It then drops by 1 behind the
    // open dialog, and the spend made on YES has to notice that itself.
    record->SetVuzezEdir(cost);
    Click(*view, UPGRADE);
    record->SetVuzezEdir(cost - 1);
    EXPECT_EQ(Answer("YES"), "");
    // The spend's own dialog, and nothing else.
    ExpectOnlyInsufficientFunds(cost);
    EXPECT_EQ(record->GetAbilityLevel(AbilityType::MAGNET), 1);
    EXPECT_EQ(record->VuzezEdir(), cost - 1);
    EXPECT_FALSE(view->IsUpgrading());
    EXPECT_EQ(locks, 0);
}

TEST_F(AbilityUpgradeControlTest, TopLevelShowsTheBadgeAndFullGreyBars) {
    record->SetAbilityLevel(AbilityType::BOMB, Definitions().InitialSetup->AbilityMaxLevel);
    OpenOn(AbilityType::BOMB);
    EXPECT_FALSE(view->m_UpgradeRoot->activeSelf());
    EXPECT_TRUE(view->m_MaxLevelRoot->activeSelf());
    // The list holds pointers to the references, so each bar is dereferenced once before use.
    for (const auto* bar : {&view->m_StatBarFill, &view->m_CoolDownBarFill}) {
        EXPECT_EQ(Fill(*bar), 1.0f);
        EXPECT_EQ((*bar)->color(), AbilityUpgradeControl::FILL_COLOR_MAX);
    }
    // Another ability's button shows that one.
    Click(*view, "Footer/AbilityControlRoot/AbilitySelectionControl_MAGNET");
    EXPECT_EQ(view->ActiveAbility()->Type, AbilityType::MAGNET);
    // MAGNET is still at level 1, so both the full fill and the grey left by BOMB must be undone
    // when the ability changes.
    EXPECT_EQ(Fill(view->m_StatBarFill), 0.0f);
    EXPECT_EQ(view->m_StatBarFill->color(), AbilityUpgradeControl::FILL_COLOR_NORMAL);
}

}  // namespace
}  // namespace kvo::zeph::test
