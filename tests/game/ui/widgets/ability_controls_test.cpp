/*
 * Drives the ability buttons of the game's interface: the plain button, the one used during a run,
 * the loadout slot, the list entry and the row of use counts. Make builds a control with its child
 * objects on an inactive object, lets the test wire the rest, and then switches it on. Tests
 * change the player record or call the control, step frames where something moves over time, and
 * read back sprites, texts, colours and active flags. The record and the DeltaTimeManager
 * singleton are shared state: the first decides levels, locks and loadout, the second whether run
 * time passes.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/app_data.hpp"
#include "framework/locale/locale_manager.hpp"
#include "platform/base/format.hpp"
#include "run/constants/ability_constants.hpp"
#include "run/definitions/ability_definition.hpp"
#include "run/definitions/ability_definition_extensions.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "run/timing/delta_time_manager.hpp"
#include "tests/game/ui/widgets/widget_test_fixture.hpp"
#include "ui/widgets/ability_activation_control.hpp"
#include "ui/widgets/ability_loadout_control.hpp"
#include "ui/widgets/ability_selection_control.hpp"
#include "ui/widgets/ability_stats_control.hpp"
#include "ui/widgets/sfx_button.hpp"
#include "util/quantity_util.hpp"

namespace kvo::zeph::test {
namespace {

using RoundState = AbstractRoundButtonControl::State;
using Activation = AbilityActivationControl::ActivationState;
const platform::Color WHITE(1.0f, 1.0f, 1.0f, 1.0f);
const platform::Color GREY(0.5f, 0.5f, 0.5f, 1.0f);

class AbilityControlsTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        if (HasFatalFailure()) return;
        LoadSprites();
        // The manager is a singleton, so a value of 0 left by a paused run would freeze the meters
        // here. At 1 the run clock keeps pace with the stepped seconds.
        DeltaTimeManager::Instance()->UpdateAnimationDeltaTime(1.0f);
    }

    // A round ability button with its icon and level line; fill sets the rest up before creation.
    template <typename T, typename Fill>
    T* Make(const std::string& name, Fill fill) {
        // The object stays inactive while its parts are added and fill runs. Switching it on comes
        // last, so the control starts with its fields already wired.
        platform::Object* object = UIObject(name, nullptr, platform::Vec2(160.0f, 160.0f));
        object->setActive(false);
        object->add<platform::ui::Image>();
        object->add<SFXButton>();
        T* control = object->add<T>();
        control->m_Icon = UIObject("Icon", object)->add<platform::ui::Image>();
        control->m_LevelText = UIObject("Level", object)->add<platform::ui::Text>();
        fill(*control, *object);
        object->setActive(true);
        return control;
    }
    template <typename T>
    T* Make(const std::string& name) {
        // For controls that need no more than the icon and the level line.
        return Make<T>(name, [](T&, platform::Object&) {});
    }

    AbilityActivationControl* MakeActivation(const std::string& name = "AbilityButton") {
        return Make<AbilityActivationControl>(name, [this](AbilityActivationControl& c, platform::Object& o) {
            // The background is the image on the button's own object, the same one that
            // Background() reads.
            c.m_AbilityButtonBackground = o.get<platform::ui::Image>();
            c.m_DisabledOverlay = UIObject("Disabled", &o);
            c.m_CoolDownOverlay = UIObject("CoolDown", &o)->add<platform::ui::Image>();
            c.m_ActivationMeter = UIObject("Meter", &o)->add<platform::ui::Image>();
            // Both images lie over the button. As raycast targets they could take the clicks meant
            // for it, and the press counts would fail for the wrong reason.
            c.m_CoolDownOverlay->setRaycastTarget(false);
            c.m_ActivationMeter->setRaycastTarget(false);
        });
    }

    std::string Copy(const std::string& key) { return app().m_LocaleManager->GetCopy(key); }
    GameDefinition& Content() { return *app().AppData()->GameDefinition; }
    std::string Background(const AbstractRoundButtonControl& c) {
        return NameOf(c.object().get<platform::ui::Image>()->sprite());
    }
    void SetLevel(AbilityType type, int32_t level) { record->SetAbilityLevel(type, level); }
    // The order matters. The first read of the slot count uses up the forced unlock; if it came
    // after the count was set to 2, it would open every slot again and no slot would be locked.
    void AfterARerunWithTwoSlots() {
        record->SetPrestige(1);
        record->UnlockedAbilitySlotCount();  // the record's one-time forced unlock of every slot
        record->SetUnlockedAbilitySlotCount(2);
    }
};

TEST_F(AbilityControlsTest, ButtonShowsIconAndLevelAndFollowsLevelChanges) {
    AbilityControl* control = Make<AbilityControl>("Ability");
    // Before an ability is set the button has level 0, a disabled icon without a sprite, and no
    // level text.
    EXPECT_EQ(control->Level(), 0);
    EXPECT_FALSE(control->m_Icon->enabled());
    EXPECT_EQ(control->m_Icon->sprite(), nullptr);
    EXPECT_EQ(control->m_LevelText->text(), "");

    const int32_t max = Content().InitialSetup->AbilityMaxLevel;
    record->UnlockAbility(AbilityType::SHIELD);
    // One below the maximum is the highest level still shown as a number; the maximum itself has a
    // fixed text.
    SetLevel(AbilityType::SHIELD, max - 1);
    control->SetAbility(AbilityType::SHIELD);
    EXPECT_TRUE(control->m_Icon->enabled());
    EXPECT_EQ(NameOf(control->m_Icon->sprite()),
              Content().GetAbilityDefinitionByType(AbilityType::SHIELD)->IconName);
    EXPECT_EQ(control->m_LevelText->text(), platform::base::format(Copy("CP_LEVEL"), max - 1));

    // SetAbility is not called again: the button has to pick the new level up from the record by
    // itself.
    SetLevel(AbilityType::SHIELD, max);
    EXPECT_EQ(control->Level(), max);
    EXPECT_EQ(control->m_LevelText->text(), Copy("CP_MAX_LEVEL"));

    AbilityControl* pressed = nullptr;
    // The event passes the button that was pressed, so one listener can serve several buttons.
    control->OnPress.add([&](AbilityControl* c) { pressed = c; });
    ASSERT_TRUE(ui().click(control->object().path()));
    EXPECT_EQ(pressed, control);
}

TEST_F(AbilityControlsTest, ActivationDrainsTheMeterThenTheCoolDownOnTheRunClock) {
    record->UnlockAbility(AbilityType::MAGNET);
    SetLevel(AbilityType::MAGNET, 1);
    AbilityActivationControl* button = MakeActivation();
    EXPECT_FLOAT_EQ(button->ActivationDuration(), 0.0f);
    EXPECT_FALSE(button->m_DisabledOverlay->activeSelf());
    button->SetAbility(AbilityType::MAGNET);
    const AbilityDefinition& magnet = *Content().GetAbilityDefinitionByType(AbilityType::MAGNET);
    const float duration = AbilityDefinitionExtensions::GetDurationForLevel(magnet, 1);
    const float coolDown = AbilityDefinitionExtensions::GetCoolDownForLevel(magnet, 1);
    // The steps below rely on these lengths. With a cool-down over 0.5 s, running 0.1 s into it
    // uses less than a fifth, so its overlay is still above 0.8.
    ASSERT_GT(duration, 0.5f);
    ASSERT_GT(coolDown, 0.5f);
    EXPECT_FLOAT_EQ(button->ActivationDuration(), duration);
    // Durations are taken only when the ability is set.
    SetLevel(AbilityType::MAGNET, 5);
    EXPECT_FLOAT_EQ(button->ActivationDuration(), duration);

    int presses = 0;
    button->OnPress.add([&](AbilityControl*) { ++presses; });
    ASSERT_TRUE(ui().click(button->object().path()));
    EXPECT_EQ(presses, 1);
    // The click is counted through OnPress; the ability is started by this separate call.
    button->Activate();
    EXPECT_EQ(button->State(), Activation::ACTIVE);
    EXPECT_EQ(Background(*button), "ButtonRoundSimpleBlack");
    EXPECT_FLOAT_EQ(button->m_ActivationMeter->fillAmount(), 1.0f);

    stepSeconds(duration / 2);
    // The tolerance leaves room for the stepped time not landing exactly on half the duration.
    EXPECT_NEAR(button->m_ActivationMeter->fillAmount(), 0.5f, 0.05f);
    // A paused run freezes the meter.
    DeltaTimeManager::Instance()->UpdateAnimationDeltaTime(0.0f);
    // The fill is read after the clock is stopped, so the two idle seconds have to leave exactly
    // this value.
    const float frozen = button->m_ActivationMeter->fillAmount();
    stepSeconds(2.0);
    EXPECT_FLOAT_EQ(button->m_ActivationMeter->fillAmount(), frozen);
    // The click itself goes through, but an active ability raises no OnPress, so the count stays
    // at 1.
    ASSERT_TRUE(ui().click(button->object().path()));
    EXPECT_EQ(presses, 1);
    DeltaTimeManager::Instance()->UpdateAnimationDeltaTime(1.0f);

    // Half the duration was used before the pause and the paused seconds do not count. The other
    // half plus 0.1 s therefore ends just inside the cool-down.
    stepSeconds(duration / 2 + 0.1);
    EXPECT_EQ(button->State(), Activation::COOL_DOWN);
    EXPECT_TRUE(button->m_DisabledOverlay->activeSelf());
    EXPECT_GT(button->m_CoolDownOverlay->fillAmount(), 0.8f);
    ASSERT_TRUE(ui().click(button->object().path()));
    EXPECT_EQ(presses, 1);

    // 0.1 s of the cool-down has already run, so stepping its full length passes the end.
    stepSeconds(coolDown);
    EXPECT_EQ(button->State(), Activation::NORMAL);
    EXPECT_EQ(Background(*button), "ButtonRoundHighlightBlack");
    EXPECT_FALSE(button->m_DisabledOverlay->activeSelf());
    EXPECT_FLOAT_EQ(button->m_CoolDownOverlay->fillAmount(), 0.0f);
    ASSERT_TRUE(ui().click(button->object().path()));
    EXPECT_EQ(presses, 2);
}

TEST_F(AbilityControlsTest, ActivateAgainRestartsFromAFullMeter) {
    record->UnlockAbility(AbilityType::MAGNET);
    SetLevel(AbilityType::MAGNET, 1);
    AbilityActivationControl* button = MakeActivation();
    button->SetAbility(AbilityType::MAGNET);
    button->Activate();
    // Three quarters are used up before the second call. Without a restart the next half would
    // bring the total to 1.25 durations and the button would be in its cool-down, not active with
    // half a meter.
    stepSeconds(button->ActivationDuration() * 0.75);
    button->Activate();
    EXPECT_FLOAT_EQ(button->m_ActivationMeter->fillAmount(), 1.0f);
    stepSeconds(button->ActivationDuration() * 0.5);
    EXPECT_EQ(button->State(), Activation::ACTIVE);
    EXPECT_NEAR(button->m_ActivationMeter->fillAmount(), 0.5f, 0.05f);
}

TEST_F(AbilityControlsTest, OtherAbilityShrinksTheButtonAndShowsTheOverlayUntilItEnds) {
    AbilityActivationControl* button = MakeActivation();
    platform::Transform& t = button->object().transform();
    // Never marked: nothing happens.
    button->OtherAbilityEnded();
    step(3);
    EXPECT_FLOAT_EQ(t.localScale().x, 1.0f);

    int presses = 0;
    button->OnPress.add([&](AbilityControl*) { ++presses; });
    // The overlay shows within one frame, while the shrinking takes longer.
    button->OtherAbilityActivated();
    step();
    EXPECT_TRUE(button->m_DisabledOverlay->activeSelf());
    stepSeconds(0.05);
    // A second call in the middle of the shrinking must not add to it: the scale still ends at
    // 0.75, not at 0.75 x 0.75 = 0.5625.
    button->OtherAbilityActivated();
    stepSeconds(0.15);
    EXPECT_FLOAT_EQ(t.localScale().x, 0.75f);
    // A button marked by another ability takes the click but raises no press.
    ASSERT_TRUE(ui().click(button->object().path()));
    EXPECT_EQ(presses, 0);

    button->OtherAbilityEnded();
    stepSeconds(0.05);
    EXPECT_TRUE(button->m_DisabledOverlay->activeSelf());  // only after it has grown back
    stepSeconds(0.1);
    EXPECT_FLOAT_EQ(t.localScale().x, 1.0f);
    EXPECT_FALSE(button->m_DisabledOverlay->activeSelf());
}

// Two things hold the same overlay up: the button's own cool-down and another active ability. The
// end of one must not remove it while the other still lasts.
TEST_F(AbilityControlsTest, OverlayOfACoolDownOutlastsTheOtherAbility) {
    record->UnlockAbility(AbilityType::MAGNET);
    SetLevel(AbilityType::MAGNET, 1);
    AbilityActivationControl* button = MakeActivation();
    button->SetAbility(AbilityType::MAGNET);
    button->Activate();
    stepSeconds(button->ActivationDuration() + 0.1);
    ASSERT_EQ(button->State(), Activation::COOL_DOWN);
    button->OtherAbilityActivated();
    stepSeconds(0.2);
    button->OtherAbilityEnded();
    stepSeconds(0.2);
    // About 0.5 s of the cool-down has passed, so the level 1 ability needs a longer one than that
    // for this check to mean anything.
    EXPECT_TRUE(button->m_DisabledOverlay->activeSelf());
    // More than the rest of the cool-down, so the last reason for the overlay is gone.
    stepSeconds(button->CoolDownDuration());
    EXPECT_FALSE(button->m_DisabledOverlay->activeSelf());
}

TEST_F(AbilityControlsTest, InactiveButtonShowsTheDisabledBackgroundFaintly) {
    AbilityActivationControl* button = MakeActivation();
    button->SetInactive();
    EXPECT_EQ(Background(*button), "ButtonRoundDisabledBlack");
    EXPECT_FLOAT_EQ(button->m_AbilityButtonBackground->color().a, 0.2f);
    // Being inactive is a matter of looks here: State() stays NORMAL and cannot be used to tell
    // it.
    EXPECT_EQ(button->State(), Activation::NORMAL);
}

// One loadout slot and the look expected of it.
struct SlotCase {
    const char* name;
    int32_t index;  // after a rerun, with two slots unlocked
    bool withAbility;
    RoundState state;
    const char* background;
    bool greyBackground;
    // Compared only when the slot holds an ability, since the icon is disabled without one.
    bool lockedIcon;
    // Whether the root with the add text shows. It does for a slot that is both unlocked and free.
    bool prompt;
    // Whether the root with the cost shows. A locked slot also keeps its cover, even with an
    // ability in it.
    bool lock;
};

class LoadoutSlotTest : public AbilityControlsTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(LoadoutSlotTest, SlotLooks) {
    const SlotCase& c = GetParam();
    AfterARerunWithTwoSlots();
    auto* slot = Make<AbilityLoadoutControl>("Slot", [this](AbilityLoadoutControl& s, platform::Object& o) {
        s.m_EmptyOverlay = UIObject("Cover", &o)->add<platform::ui::Image>();
        s.m_EmptySlotRoot = UIObject("Add", &o);
        s.m_AddAbilityText = UIObject("AddText", s.m_EmptySlotRoot.get())->add<platform::ui::Text>();
        s.m_LockedSlotRoot = UIObject("Lock", &o);
        s.m_UnlockCostText = UIObject("Cost", s.m_LockedSlotRoot.get())->add<platform::ui::Text>();
    });
    // Init tells the slot its index, from which its lock state and cost follow, so it comes before
    // SetAbility.
    slot->Init(c.index);
    EXPECT_EQ(slot->m_AddAbilityText->text(), Copy("CP_ABILITY_ADD_ABILITY_BUTTON"));
    // The cost is filled in for unlocked slots too; their lock root merely hides it.
    EXPECT_EQ(slot->m_UnlockCostText->text(),
              QuantityUtil::FormatQuantityShortForm(AbilityConstants::GetCostForSlot(c.index), 1));
    // A null definition is how a slot is told that it is free; the cast-like empty pointer picks
    // that overload.
    if (c.withAbility)
        slot->SetAbility(AbilityType::BOMB);
    else
        slot->SetAbility(std::shared_ptr<AbilityDefinition>());

    EXPECT_EQ(slot->CurrentState(), c.state);
    EXPECT_EQ(Background(*slot), c.background);
    EXPECT_EQ(slot->object().get<platform::ui::Image>()->color(), c.greyBackground ? GREY : WHITE);
    EXPECT_EQ(slot->m_Icon->enabled(), c.withAbility);
    if (c.withAbility) {
        EXPECT_EQ(slot->m_Icon->color(), c.lockedIcon ? AbilityControl::ICON_COLOR_LOCKED : WHITE);
    }
    EXPECT_EQ(slot->m_EmptySlotRoot->activeSelf(), c.prompt);
    EXPECT_EQ(slot->m_LockedSlotRoot->activeSelf(), c.lock);
    // The cover goes away only for an unlocked slot that holds an ability.
    EXPECT_EQ(slot->m_EmptyOverlay->object().activeSelf(), c.lock || !c.withAbility);
    EXPECT_EQ(slot->m_EmptyOverlay->color(), GREY);
}

// With two slots unlocked, indexes 0 and 1 are open and 2 is the first locked one. A lock greys
// the background of a free slot, but tints the icon when there is an ability and leaves the
// background white. The function at the end names each test after its case.
INSTANTIATE_TEST_SUITE_P(Cases, LoadoutSlotTest,
                         ::testing::Values(SlotCase{"UnlockedWithAbility", 0, true, RoundState::DEFAULT,
                                                    "ButtonRound", false, false, false, false},
                                           SlotCase{"UnlockedFree", 1, false, RoundState::EMPTY,
                                                    "ButtonRoundEmpty", false, false, true, false},
                                           SlotCase{"LockedFree", 2, false, RoundState::LOCKED, "ButtonRound",
                                                    true, false, false, true},
                                           SlotCase{"LockedWithAbility", 2, true, RoundState::LOCKED,
                                                    "ButtonRound", false, true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AbilityControlsTest, LoadoutSlotUnlocksWhenTheSlotCountRises) {
    AfterARerunWithTwoSlots();
    // This slot has neither of the two texts, so Init and the updates below run with them unset.
    auto* slot = Make<AbilityLoadoutControl>("Slot", [this](AbilityLoadoutControl& s, platform::Object& o) {
        s.m_EmptyOverlay = UIObject("Cover", &o)->add<platform::ui::Image>();
        s.m_EmptySlotRoot = UIObject("Add", &o);
        s.m_LockedSlotRoot = UIObject("Lock", &o);
    });
    // Index 2 is the third slot, locked while the count is 2. Raising the count to 3 opens it,
    // with no further call on the slot.
    slot->Init(2);
    slot->UpdateState();
    EXPECT_TRUE(slot->IsLocked());
    record->SetUnlockedAbilitySlotCount(3);
    EXPECT_FALSE(slot->IsLocked());
    EXPECT_TRUE(slot->m_EmptySlotRoot->activeSelf());
    // Selected and free: the prompt goes, the cover stays.
    slot->SetIsSelected(true);
    EXPECT_FALSE(slot->m_EmptySlotRoot->activeSelf());
    EXPECT_TRUE(slot->m_EmptyOverlay->object().activeSelf());
}

TEST_F(AbilityControlsTest, ListEntryMarksEquippedLockedAndSelectedAbilities) {
    // Each entry gets its own name, so several can stand in the scene at once.
    auto make = [this](const std::string& name) {
        return Make<AbilitySelectionControl>(name, [this](AbilitySelectionControl& s, platform::Object& o) {
            s.m_RemoveRoot = UIObject("Remove", &o);
            s.m_LockedRoot = UIObject("Locked", &o);
            s.m_CostText = UIObject("Cost", &o)->add<platform::ui::Text>();
            s.m_EquippedOverlay = UIObject("Equipped", &o);
        });
    };
    AbilitySelectionControl* none = make("None");
    none->SetAbility(std::shared_ptr<AbilityDefinition>());
    // Without an ability the entry counts as locked but has no cost to show.
    EXPECT_TRUE(none->IsLocked());
    EXPECT_FALSE(none->IsEquipped());
    EXPECT_EQ(none->m_CostText->text(), "");
    EXPECT_FALSE(none->m_RemoveRoot->activeSelf());

    record->SetPrestige(1);  // before a rerun every ability is unlocked
    // The lock is set after the prestige, because before a rerun it would not show.
    record->LockAbility(AbilityType::DAZE);
    AbilitySelectionControl* locked = make("Locked");
    locked->SetAbility(AbilityType::DAZE);
    EXPECT_TRUE(locked->m_LockedRoot->activeSelf());
    // A locked entry shows its price in place of the level and tints its icon.
    EXPECT_FALSE(locked->m_LevelText->enabled());
    EXPECT_EQ(locked->m_Icon->color(), AbilityControl::ICON_COLOR_LOCKED);
    EXPECT_EQ(locked->m_CostText->text(),
              QuantityUtil::FormatQuantityShortForm(
                  Content().GetAbilityDefinitionByType(AbilityType::DAZE)->Cost, 1));

    record->UnlockAbility(AbilityType::HEAL);
    const std::vector<AbilityType> loadout = {AbilityType::HEAL};
    // The loadout in the record decides whether an entry is equipped, so it is stored before the
    // entry is given its ability.
    record->SetAbilityLoadout(loadout);
    AbilitySelectionControl* equipped = make("Equipped");
    equipped->SetAbility(AbilityType::HEAL);
    EXPECT_TRUE(equipped->IsEquipped());
    EXPECT_TRUE(equipped->m_EquippedOverlay->activeSelf());
    EXPECT_FALSE(equipped->m_LockedRoot->activeSelf());
    EXPECT_TRUE(equipped->m_LevelText->enabled());
    // The entry shows its remove mark when the selected ability is its own; nullopt stands for no
    // selection and takes the mark away.
    equipped->UpdateSelectedAbility(AbilityType::HEAL);
    EXPECT_TRUE(equipped->m_RemoveRoot->activeSelf());
    equipped->UpdateSelectedAbility(std::nullopt);
    EXPECT_FALSE(equipped->m_RemoveRoot->activeSelf());
}

TEST_F(AbilityControlsTest, StatsRowFillsOneCellPerPairAndHidesTheRest) {
    struct Case {
        std::vector<std::pair<AbilityType, int32_t>> uses;
        std::vector<bool> shown;
    };
    // The row has two cells. Three pairs fill both and the third is dropped; one pair leaves the
    // second cell hidden.
    const Case cases[] = {
        {{{AbilityType::BOMB, 3}, {AbilityType::HEAL, 1}, {AbilityType::DAZE, 2}}, {true, true}},
        {{{AbilityType::MAGNET, 7}}, {true, false}},
    };
    for (const Case& c : cases) {
        platform::Object* object = UIObject("Stats");
        auto* stats = object->add<AbilityStatsControl>();
        stats->m_TitleText = UIObject("Title", object)->add<platform::ui::Text>();
        for (int i = 0; i < 2; ++i) {
            platform::Object* cell = UIObject("Cell" + std::to_string(i), object);
            // The icon sits on the cell itself and the count on a child, so switching the icon's
            // object off hides both.
            stats->m_AbilityStatSlots.push_back(
                {cell->add<platform::ui::Image>(), UIObject("Count", cell)->add<platform::ui::Text>()});
        }
        stats->Init(c.uses);
        EXPECT_EQ(stats->m_TitleText->text(), Copy("CP_GAME_OVER_STAT_NAME_ABILITIES_USED"));
        for (size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            const auto& slot = stats->m_AbilityStatSlots[i];
            EXPECT_EQ(slot.Icon->object().activeSelf(), c.shown[i]);
            // A hidden cell may have no pair behind it, as cell 1 in the second case, so the loop
            // must go on before it reads uses[i].
            if (!c.shown[i]) {
                EXPECT_EQ(slot.CountText->text(), "");
                continue;
            }
            EXPECT_EQ(NameOf(slot.Icon->sprite()),
                      Content().GetAbilityDefinitionByType(c.uses[i].first)->IconName);
            EXPECT_EQ(slot.CountText->text(),
                      platform::base::format(Copy("CP_STAT_COUNT"), c.uses[i].second));
        }
        // The next case builds a row under the same names, so this one is removed first.
        platform::destroy(object);
    }
    // The loop builds its expected text from the same copy and would not notice a change in it.
    // This line pins the wording: a smaller x, then the count.
    EXPECT_EQ(platform::base::format(Copy("CP_STAT_COUNT"), 3), "<size=70%>x</size>3");
}

}  // namespace
}  // namespace kvo::zeph::test
