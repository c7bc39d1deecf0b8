#pragma once
// A run of the built-in content ended by its own rules, and the game-over prompt it opens: its
// buttons, its revive offer and its cards by object path, and the events tracked.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "actors/boss.hpp"
#include "actors/run_host.hpp"
#include "framework/content/content_group.hpp"
#include "player/analytics/analytics_client.hpp"
#include "player/analytics/tracking_manager.hpp"
#include "player/data/user_data.hpp"
#include "run/director/gameplay_director.hpp"
#include "tests/game/ui/run/view_game_test.hpp"
#include "ui/run/abstract_game_over_card.hpp"
#include "ui/run/prompt_game_over_content.hpp"
#include "ui/run/prompt_game_over_controller.hpp"

namespace kvo::zeph::test {

class PromptGameOverTest : public ViewGameTest {
protected:
    std::shared_ptr<PromptGameOverController> Prompt() {
        velmo::ContentGroup* group = app().GetContentGroup(PromptGameOverController::CONTENT_GROUP_ID);
        return group ? std::dynamic_pointer_cast<PromptGameOverController>(group->ActiveController())
                     : nullptr;
    }
    std::string Button(const std::string& name) {
        return Prompt()->GetContent<PromptGameOverContent>()->sceneObject().path() + "/ButtonsGroup/" + name;
    }
    bool Shown(const std::string& name) { return ui().isVisible(Button(name)); }
    bool PromptPlayedIn() {
        auto prompt = Prompt();
        return prompt && prompt->State() == velmo::ContentState::PlayedIn;
    }
    UserData& User() { return *app().UserData(); }

    // Ends the run the way its rules do: the boss's hit points to 0 (the director opens the
    // prompt), or the character's death (the boss's victory opens it).
    std::shared_ptr<IGameOverPrompt> EndRun(bool win) {
        std::shared_ptr<IGameOverPrompt> prompt;
        if (win) {
            registry().Boss->ApplyDamage(Boss().TotalHitPoints() + 10);
        } else {
            Character().SetCurrentHitPoints(0);
            registry().GameplayDirector->CharacterDeathTriggered(nullptr);
            prompt = RunHost::Current()->ShowGameOverPrompt({.DidPlayerWin = false});
        }
        EXPECT_TRUE(stepUntil([&] { return PromptPlayedIn(); }, 200, "prompt played in"));
        return prompt;
    }
    // The ending has played: the run's rules start the cards.
    void EndingPlayed(bool win, const std::shared_ptr<IGameOverPrompt>& prompt) {
        if (win)
            registry().GameplayDirector->ShowGameOver();
        else
            prompt->BeginShowingCards();
    }
    // Presses NEXT until the end buttons show; the names of the cards' templates, in order.
    std::vector<std::string> PressNextToTheEnd() {
        for (int i = 0; i < 20 && !Shown("BackToMenuButton"); ++i) {
            step(Frames(0.7));
            if (Shown("NextCardButton")) {
                EXPECT_TRUE(ui().click(Button("NextCardButton")));
            }
        }
        step(Frames(0.7));
        std::vector<std::string> names;
        for (const auto& card : Prompt()->CardList())
            if (card) names.push_back(card->sceneObject().name());
        return names;
    }
    // Events of that name the tracking service has recorded or holds until it starts.
    size_t Tracked(const std::string& name) {
        size_t count = 0;
        for (const auto& record : app().m_TrackingManager->PendingRecords())
            if (record.value("name", "") == name) ++count;
        for (const std::string& line : app().m_TrackingManager->Client().Queue())
            if (line.find("\"name\":\"" + name + "\"") != std::string::npos) ++count;
        return count;
    }
    static int Frames(double seconds) { return int(seconds * 60.0 + 0.5); }

    // The path of a part of the revive offer.
    std::string RevivePath(const std::string& relative) {
        return Prompt()->GetContent<PromptGameOverContent>()->sceneObject().path() +
               "/ReviveContainer/ReviveInkBlobCard/" + relative;
    }
    bool ReviveOffered() { return Prompt() && ui().isVisible(RevivePath("SkipButton")); }
    // Waits for the revive offer after a loss and skips it; the loss's cards follow.
    void RefuseRevive() {
        ASSERT_TRUE(stepUntil([&] { return ReviveOffered(); }, 120, "revive offered"));
        ASSERT_TRUE(ui().click(RevivePath("SkipButton")));
        ASSERT_TRUE(stepUntil([&] { return Shown("NextCardButton"); }, 120, "the loss's cards"));
    }
};

}  // namespace kvo::zeph::test
