#pragma once
// Takes every revive the game-over prompt offers, as a player would: once the revive card counts
// down it clicks the card's Ink button, then the confirming dialog's YES, then taps the run's input
// surface when the second-chance prompt asks for it, by object path. Call Poll after every frame;
// the player needs the Ink beforehand.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "app/dialogs/error_generic_button_data_vo.hpp"
#include "app/dialogs/error_generic_controller.hpp"
#include "app/zeph_application.hpp"
#include "framework/content/content_group.hpp"
#include "platform/input/input.hpp"
#include "platform/testkit/ui_driver.hpp"
#include "platform/ui/raycast.hpp"
#include "player/data/user_data.hpp"
#include "run/game/game_main_controller.hpp"
#include "run/input/character_input_control.hpp"
#include "ui/run/ink_blob_revive_card.hpp"
#include "ui/run/prompt_game_over_content.hpp"
#include "ui/run/prompt_game_over_controller.hpp"
#include "ui/run/view_game_controller.hpp"
#include "ui/widgets/error_generic_button.hpp"

namespace kvo::zeph::test {

class ReviveAccepter {
public:
    // step runs that many frames, as the caller's own loop does.
    explicit ReviveAccepter(std::function<void(int)> step) : m_Step(step), m_Ui(std::move(step)) {}

    // Presses what the offer shows next; false when there is nothing to press.
    bool Poll() {
        ZEPHApplication* app = ZEPHApplication::Instance();
        if (!app) return false;
        if (m_AwaitsConfirmation) return Confirm(*app);
        if (m_AwaitsResumeTap) return Resume(*app);
        std::shared_ptr<PromptGameOverController> prompt = Prompt(*app);
        InkBlobReviveCard* card = prompt ? prompt->ReviveCard() : nullptr;
        if (!card || card->IsDisposed() || card->HasResolved() || !card->IsCountingDown()) return false;
        const std::string path = prompt->GetContent<PromptGameOverContent>()->sceneObject().path() +
                                 "/ReviveContainer/ReviveInkBlobCard/UseInkButton";
        if (!m_Ui.isVisible(path) || !m_Ui.click(path)) return false;
        m_AwaitsConfirmation = true;
        m_LastCost = card->InkCostForRevive();
        return true;
    }

    // Gives the player the Ink for every revive a run may offer, each twice the price of the one
    // before; false while there is no player yet.
    static bool GiveInkForEveryRevive() {
        ZEPHApplication* app = ZEPHApplication::Instance();
        // Asked before a record is installed, the application would show its fatal error.
        if (!app || !app->UserDataIsInitialized()) return false;
        std::shared_ptr<UserData> user = app->UserData();
        user->SetInk(std::numeric_limits<int64_t>::max() / 2);
        return true;
    }

    // Revives confirmed so far.
    int Revives() const { return m_Revives; }
    // The Ink the last revive cost.
    int64_t LastCost() const { return m_LastCost; }

private:
    static std::shared_ptr<PromptGameOverController> Prompt(ZEPHApplication& app) {
        velmo::ContentGroup* group = app.GetContentGroup(PromptGameOverController::CONTENT_GROUP_ID);
        return group ? std::dynamic_pointer_cast<PromptGameOverController>(group->ActiveController())
                     : nullptr;
    }

    bool Confirm(ZEPHApplication& app) {
        std::shared_ptr<ErrorGenericController> dialog =
            app.OpenDialog(ZEPHApplication::DEFAULT_DIALOG_GROUP);
        if (!dialog || !dialog->IsInteractive()) return false;
        for (const auto& button : dialog->Buttons()) {
            if (!button || button->DataVO()->Text != "YES") continue;
            if (!m_Ui.click(button->sceneObject().path())) return false;
            m_AwaitsConfirmation = false;
            m_AwaitsResumeTap = true;
            ++m_Revives;
            return true;
        }
        return false;
    }

    // The revived run waits for a tap on its input surface.
    bool Resume(ZEPHApplication& app) {
        velmo::ContentGroup* group = app.GetContentGroup(GameMainController::CONTENT_GROUP_ID);
        auto screen =
            group ? std::dynamic_pointer_cast<GameMainController>(group->ActiveController()) : nullptr;
        ViewGameController* view = screen ? screen->ViewGameController().get() : nullptr;
        ViewGameContent* content = view ? view->GetContent<ViewGameContent>() : nullptr;
        if (!content || !content->InputControl || !content->SecondChanceResumePrompt ||
            !content->SecondChanceResumePrompt->activeInHierarchy())
            return false;
        const platform::ui::RectTransform* rect = content->InputControl->rectTransform();
        const std::optional<platform::Vec2> centre = rect ? platform::ui::screenCentre(*rect) : std::nullopt;
        if (!centre) return false;
        platform::input::InputControl::tap(*centre);
        m_Step(1);
        m_AwaitsResumeTap = false;
        return true;
    }

    std::function<void(int)> m_Step;
    platform::testkit::UiDriver m_Ui;
    bool m_AwaitsConfirmation = false;
    bool m_AwaitsResumeTap = false;
    int m_Revives = 0;
    int64_t m_LastCost = 0;
};

}  // namespace kvo::zeph::test
