/*
 * Checks the rerun card and the modal it opens, from the lock on the card to what confirming or
 * cancelling does. Every test first writes the player's record with Progress and then builds the
 * card with Make, so the card starts from that state. Open presses the card and waits for the
 * modal, whose labels and buttons the tests then use. Outcomes are read from the record, the
 * content group and the log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/assets/asset_manager.hpp"
#include "framework/content/content_group.hpp"
#include "framework/content/content_manager.hpp"
#include "tests/game/ui/widgets/widget_test_fixture.hpp"
#include "ui/menu/modal_rerun_content.hpp"
#include "ui/menu/modal_rerun_controller.hpp"
#include "ui/menu/rerun_card.hpp"
#include "ui/widgets/sfx_button.hpp"

namespace kvo::zeph::test {
namespace {

// The card unlocks in the "all won" cases only if this list covers every world the lock looks at.
// LIBRARY is the one Progress leaves out otherwise.
constexpr EpisodeType WORLDS[] = {EpisodeType::PIRATE, EpisodeType::CITY, EpisodeType::JUNKYARD,
                                  EpisodeType::LIBRARY};

class RerunCardTest : public WidgetTest {
protected:
    // The rerun level, with every world's final act won or all but the last world's.
    void Progress(int level, bool wonAll) {
        // The level is set first because the final act is read from the record afterwards. The
        // modal's text promises an additional act per episode, so the wins must be stored for the
        // act that is final at this level.
        record->SetPrestige(level);
        for (EpisodeType world : WORLDS)
            if (wonAll || world != EpisodeType::LIBRARY)
                record->SetGoalCompleteForEpisodeStage(world, record->GetFinalAct(), EpisodeGoal::WIN);
    }
    RerunCard* Make() {
        auto* card =
            velmo::AssetManager::Instance()->CreateUnmanagedComponent<RerunCard>(RerunCard::TEMPLATE_ID);
        // Null means the template could not be created; the lock test checks for it before using
        // the card.
        if (!card) return nullptr;
        card->transform().setParent(&canvas->transform(), false);
        card->Init([this] { ++selections; });
        step();
        return card;
    }
    // Returns null both when the group does not exist and when it has no active controller, so
    // callers need not tell the two apart.
    std::shared_ptr<velmo::AbstractContentController> Modal() {
        velmo::ContentGroup* group = app().GetContentGroup(ModalRerunController::CONTENT_GROUP_ID);
        return group ? group->ActiveController() : nullptr;
    }
    // Presses the card and waits until the modal takes presses.
    std::shared_ptr<ModalRerunController> Open(RerunCard* card) {
        // EXPECT is used because a function that returns a value cannot contain ASSERT. After a
        // failed wait the result may be null or a modal not yet played in, so callers check it for
        // null.
        EXPECT_TRUE(ui().click(card->m_CardButton->object().path()));
        std::shared_ptr<ModalRerunController> modal;
        EXPECT_TRUE(stepUntil(
            [&] {
                modal = std::dynamic_pointer_cast<ModalRerunController>(Modal());
                return modal && modal->State() == velmo::ContentState::PlayedIn;
            },
            120, "rerun modal played in"));
        step();
        return modal;
    }
    ModalRerunContent& Content(const std::shared_ptr<ModalRerunController>& modal) {
        return *modal->GetContent<ModalRerunContent>();
    }
    std::string Text(const platform::Ref<platform::ui::Text>& label) {
        return ui().text(label->object().path());
    }
    // Lets time pass until the group is empty, so a modal still on its way out counts as closed if
    // it finishes within the limit.
    bool Closed() {
        return stepUntil([&] { return Modal() == nullptr; }, 120, "rerun modal closed");
    }

    int selections = 0;
};

struct LockCase {
    const char* name;
    int level;
    bool wonAll;
    bool locked;
};

class RerunCardLockTest : public RerunCardTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(RerunCardLockTest, LockedUntilEveryFinalActIsWonAndShowsTheLevelsLabel) {
    const LockCase& c = GetParam();
    Progress(c.level, c.wonAll);
    RerunCard* card = Make();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->lockedRoot->activeSelf(), c.locked);
    EXPECT_EQ(Text(card->lockedLabel), "COMPLETE ALL ACTS TO UNLOCK");
    // Exactly the label whose index equals the level is active: at level 2 that is tierLabels[2]
    // and no other.
    for (size_t i = 0; i < card->tierLabels.size(); ++i)
        EXPECT_EQ(card->tierLabels[i]->activeSelf(), int(i) == c.level) << "tier " << i;

    // The press must get through on a locked card too. The lock shows in what follows: no modal
    // appears and the card holds none.
    ASSERT_TRUE(ui().click(card->m_CardButton->object().path()));
    step(5);
    EXPECT_EQ(Modal() != nullptr, !c.locked);
    EXPECT_EQ(card->RerunModal() != nullptr, !c.locked);
    // The callback given to Init stays silent in both cases; opening the modal does not count as a
    // selection.
    EXPECT_EQ(selections, 0);
}

INSTANTIATE_TEST_SUITE_P(Progress, RerunCardLockTest,
                         ::testing::Values(LockCase{"NothingWon", 0, false, true},
                                           LockCase{"OneWorldLeft", 3, false, true},
                                           LockCase{"AllWon", 0, true, false},
                                           LockCase{"AllWonAtLevelTwo", 2, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ModalCase {
    const char* name;
    int level;
    const char* rewardTitle;
};

class RerunModalTextTest : public RerunCardTest, public ::testing::WithParamInterface<ModalCase> {};

TEST_P(RerunModalTextTest, ReadsTheLevelStepAndItsReward) {
    const ModalCase& c = GetParam();
    Progress(c.level, true);
    std::shared_ptr<ModalRerunController> modal = Open(Make());
    ASSERT_NE(modal, nullptr);
    ModalRerunContent& content = Content(modal);
    // The step runs from the current level to the next, while the reward is indexed by the current
    // one: level 4 shows "4" and "5" with the fifth reward active.
    EXPECT_EQ(Text(content.PrevTier), std::to_string(c.level));
    EXPECT_EQ(Text(content.NewTier), std::to_string(c.level + 1));
    EXPECT_EQ(Text(content.CosmeticTitleLbl), c.rewardTitle);
    for (size_t i = 0; i < content.CosmeticRewardTiers.size(); ++i)
        EXPECT_EQ(content.CosmeticRewardTiers[i]->activeSelf(), int(i) == c.level) << "reward " << i;
    EXPECT_EQ(Text(content.HeaderLbl), "You will restart the Gloam Dash anew with:");
    EXPECT_EQ(Text(content.MessageLbl),
              "0 Vuzez Edir\n0 Unlocked ability slots\nAbility skills reset to 0\nUnlocked Characters "
              "locked\nCharacters reset to level 1\nUnlocked Episodes reset\nAn Additional Act per Episode");
    EXPECT_EQ(Text(content.ReceiveLbl), "In return you will receive:");
    EXPECT_EQ(Text(content.YouWillKeepLbl),
              "You will keep your Ink and any cosmetic customizations you've unlocked so far.");
    EXPECT_EQ(content.RerunButton->ButtonText(), "START THE RERUN!");
    EXPECT_EQ(content.CancelButton->ButtonText(), "CANCEL");
}

INSTANTIATE_TEST_SUITE_P(Levels, RerunModalTextTest,
                         ::testing::Values(ModalCase{"First", 0, "Film Strip Trail"},
                                           ModalCase{"Second", 1, "Film Strip II Trail"},
                                           ModalCase{"Last", 4, "Film Strip V Trail"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RerunCardTest, RerunButtonRunsTheRerunClosesAndRestarts) {
    // Level 4 is the last one that allows a rerun: the press raises it to 5, after which
    // CanPrestige must be false.
    Progress(4, true);
    // The restart may take the card with it while the press is still being stepped.
    platform::Ref<RerunCard> card = Make();
    std::shared_ptr<ModalRerunController> modal = Open(card.get());
    ASSERT_NE(modal, nullptr);
    int dismissed = 0;
    modal->OnModalDismissed.add([&] { ++dismissed; });
    ASSERT_TRUE(ui().click(Content(modal).RerunButton->object().path()));
    EXPECT_EQ(record->Prestige(), 5);
    EXPECT_FALSE(record->CanPrestige());
    EXPECT_EQ(dismissed, 1);
    // Either outcome is accepted: the card is already gone, which makes the Ref test false, or it
    // is alive and has let go of its modal.
    EXPECT_TRUE(!card || card->RerunModal() == nullptr);
    // The restart is recognised by its log line and waited for, since it need not have happened
    // when the click returns.
    EXPECT_TRUE(stepUntil([&] { return logs().contains("[ZEPH] Restarting the app"); }, 240, "restart"));
}

TEST_F(RerunCardTest, CancelClosesWithoutARerunAndTheCardOpensItAgain) {
    Progress(1, true);
    RerunCard* card = Make();
    std::shared_ptr<ModalRerunController> modal = Open(card);
    ASSERT_NE(modal, nullptr);
    ASSERT_TRUE(ui().click(Content(modal).CancelButton->object().path()));
    // The card drops its modal with the press, while the modal's own clearing is waited for on the
    // next line.
    EXPECT_EQ(card->RerunModal(), nullptr);
    EXPECT_TRUE(Closed());
    EXPECT_EQ(record->Prestige(), 1);

    // Opening once more shows that the cancelled modal leaves nothing behind that keeps the card
    // from answering.
    EXPECT_NE(Open(card), nullptr);
    EXPECT_FALSE(logs().contains("[ZEPH] Restarting the app"));
}

TEST_F(RerunCardTest, ButtonsAnswerOnlyAfterThePlayIn) {
    Progress(0, true);
    RerunCard* card = Make();
    ASSERT_TRUE(ui().click(card->m_CardButton->object().path()));
    std::shared_ptr<ModalRerunController> modal;
    // Waits only until the content is loaded, not for the play-in as Open does, because the button
    // must exist but not answer yet.
    ASSERT_TRUE(stepUntil(
        [&] {
            modal = std::dynamic_pointer_cast<ModalRerunController>(Modal());
            return modal && modal->GetContent<ModalRerunContent>();
        },
        120, "rerun modal loaded"));
    // Without this the test would prove nothing, as a modal already played in is allowed to
    // answer.
    ASSERT_NE(modal->State(), velmo::ContentState::PlayedIn);
    // Whether or not the press gets through, nothing answers it yet.
    ui().click(Content(modal).RerunButton->object().path());
    EXPECT_EQ(record->Prestige(), 0);
    EXPECT_NE(card->RerunModal(), nullptr);
}

TEST_F(RerunCardTest, DisposingTheCardClearsItsOpenModal) {
    Progress(0, true);
    RerunCard* card = Make();
    ASSERT_NE(Open(card), nullptr);
    // The card pointer is invalid from here on, so the checks below use only the content group and
    // the record.
    platform::destroy(&card->object());
    EXPECT_TRUE(Closed());
    EXPECT_EQ(record->Prestige(), 0);
}

}  // namespace
}  // namespace kvo::zeph::test
