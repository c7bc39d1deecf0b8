/*
 * Keeps the run's three choices from construction until play-in is over, then hands them to the
 * application. PlayIn completes without an animation, so the hand-over follows directly. The
 * template is little more than a camera canvas carrying the content component.
 */
#include "ui/run/view_game_replay_controller.hpp"

#include "app/zeph_application.hpp"
#include "platform/core/object.hpp"
#include "platform/core/templates.hpp"
#include "platform/ui/ui_templates.hpp"
#include "util/ui_layout.hpp"

namespace kvo::zeph {

ViewGameReplayController::ViewGameReplayController(EpisodeType episode, EpisodeStageType stage,
                                                   CharacterType character)
    : AbstractZEPHController(CONTENT_GROUP_ID, CONTENT_TEMPLATE_ID, {}),
      m_EpisodeType(episode),
      m_StageType(stage),
      m_CharacterType(character) {}

void ViewGameReplayController::InitAfterPlayInComplete() {
    // The base step comes first, so its own play-in work is done before GoToGame moves on. With no
    // application instance the view simply stays.
    AbstractZEPHController::InitAfterPlayInComplete();
    if (ZEPHApplication* app = ZEPHApplication::Instance())
        app->GoToGame(m_EpisodeType, m_StageType, m_CharacterType);
}

void RegisterReplayTemplates(platform::Templates& templates) {
    templates.define(
        ViewGameReplayController::CONTENT_TEMPLATE_ID,
        [](platform::TemplateContext&, platform::Object& root) {
            UILayout::AddCameraCanvas(root);
            root.add<ViewGameReplayContent>();
        },
        platform::ui::rectTransformFactory());
}

}  // namespace kvo::zeph
