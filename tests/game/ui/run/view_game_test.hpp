#pragma once
// A run of the built-in content through ZEPHApplication::GoToGame with its in-run screen: helpers
// to reach the screen's parts by object path, to step until the intro or the countdown ends and to
// count the sound cues the interface plays.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "framework/assets/asset_manager.hpp"
#include "framework/assets/sprite_atlas_lookup.hpp"
#include "framework/content/content_group.hpp"
#include "run/game/game_main_controller.hpp"
#include "run/input/character_input_control.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/character_session.hpp"
#include "tests/game/run/run_test.hpp"
#include "ui/run/view_game_controller.hpp"

namespace kvo::zeph::test {

class ViewGameTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        if (HasFatalFailure()) return;
        app().OnAudioCuePlayed.add([this](const std::string& cue, AudioGroup) { ++cues[cue]; }, &m_Guard);
    }

    // Begins the stage and steps until the in-run screen has played in: the intro has started.
    bool BeginRun(EpisodeStageType stage = EpisodeStageType::STAGE_1) {
        driver = std::make_unique<RunDriver>(EpisodeType::CITY, stage);
        if (!driver->Begin(1)) return false;
        return stepUntil(
            [this] {
                driver->AfterFrame();
                ViewGameController* view = View();
                return view && view->State() == velmo::ContentState::PlayedIn;
            },
            600, "in-run screen played in");
    }

    // Steps until the intro has handed over to the countdown.
    bool StepToIntroEnd(int maxFrames = 400) {
        return stepUntil([this] { return View()->HasEndedIntro(); }, maxFrames, "intro ended");
    }
    // Steps until the countdown has ended.
    bool StepToCountdownEnd(int maxFrames = 300) {
        return stepUntil([this] { return !View()->IsCountingDown(); }, maxFrames, "countdown ended");
    }
    // Begins the stage and plays it through the intro, the first countdown and the HUD's slide.
    bool BeginAndShowHud(EpisodeStageType stage = EpisodeStageType::STAGE_1) {
        if (!BeginRun(stage) || !StepToIntroEnd() || !StepToCountdownEnd()) return false;
        step(66);
        return HitTest() && Content().Header->anchoredPosition().y == 0.0f;
    }

    ViewGameController* View() {
        velmo::ContentGroup* group = app().GetContentGroup(GameMainController::CONTENT_GROUP_ID);
        auto screen =
            group ? std::dynamic_pointer_cast<GameMainController>(group->ActiveController()) : nullptr;
        return screen ? screen->ViewGameController().get() : nullptr;
    }
    ViewGameContent& Content() { return *View()->GetContent<ViewGameContent>(); }
    // The path of a part of the screen, relative to its root.
    std::string Path(const std::string& relative) { return Content().sceneObject().path() + "/" + relative; }

    bool HitTest() { return Content().InputControl->raycastTarget(); }
    bool Interactable() { return Content().RootCanvasGroup->interactable(); }
    float HeaderY() { return Content().Header->anchoredPosition().y; }
    float FooterY() { return Content().Footer->anchoredPosition().y; }

    GameSession& Session() { return *registry().GameSession; }
    CharacterSession& Character() { return *Session().CharacterSession; }
    BossSession& Boss() { return *Session().BossSession; }

    std::shared_ptr<platform::render::Sprite> Sprite(const std::string& lookup, const std::string& name) {
        return velmo::AssetManager::Instance()
            ->GetManagedComponent<velmo::SpriteAtlasLookup>(lookup)
            ->GetSpriteByName(name);
    }

    std::map<std::string, int> cues;

private:
    platform::Trackable m_Guard;
};

}  // namespace kvo::zeph::test
