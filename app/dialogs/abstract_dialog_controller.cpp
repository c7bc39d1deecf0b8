#include "app/dialogs/abstract_dialog_controller.hpp"

#include <utility>

#include "app/dialogs/abstract_dialog_content.hpp"
#include "app/dialogs/detail/dialog_buttons.hpp"
#include "platform/ui/button.hpp"
#include "ui/widgets/error_generic_button.hpp"

namespace kvo::zeph {

AbstractDialogController::AbstractDialogController(std::string contentGroupID, std::string contentTemplateID,
                                                   std::vector<std::string> contentRequiredLibraries,
                                                   const detail::DialogTransitionTiming& timing)
    : AbstractZEPHController(std::move(contentGroupID), std::move(contentTemplateID),
                             std::move(contentRequiredLibraries)),
      m_Timing(timing) {}

AbstractDialogController::~AbstractDialogController() = default;

AbstractDialogContent* AbstractDialogController::DialogContent() const {
    return GetContent<AbstractDialogContent>();
}

void AbstractDialogController::HideForPlayIn() {
    AbstractDialogContent* content = DialogContent();
    if (!content) return;
    if (content->BGGroup) content->BGGroup->setAlpha(0.0f);
    if (content->ContentGroup) content->ContentGroup->setAlpha(0.0f);
}

void AbstractDialogController::SetInteraction(bool enabled) {
    RemoveListeners();
    if (enabled) {
        for (ButtonHandler& handler : ButtonHandlers()) {
            if (!handler.Button) continue;
            m_Listeners.push_back({platform::Ref<platform::ui::Button>(handler.Button),
                                   handler.Button->onClick.add(std::move(handler.OnClick), this)});
        }
    }
    detail::SetDialogButtonsInteraction(m_Buttons, enabled);
    m_IsInteractive = enabled;
}

void AbstractDialogController::RemoveListeners() {
    for (const Listener& listener : m_Listeners) {
        if (platform::ui::Button* button = listener.Button.get()) button->onClick.remove(listener.Token);
    }
    m_Listeners.clear();
}

void AbstractDialogController::CreateRecordButtons(
    platform::Transform* container, const std::vector<std::shared_ptr<ErrorGenericButtonDataVO>>& records,
    const std::string& logPrefix) {
    detail::CreateDialogButtons(
        container, records, logPrefix,
        [this](std::function<void()> callback) { HandleOnButtonPressed(std::move(callback)); }, m_Buttons);
}

void AbstractDialogController::HandleOnButtonPressed(std::function<void()> buttonCallback) {
    if (!m_IsInteractive) return;
    SetInteraction(false);
    m_ButtonCallback = std::move(buttonCallback);
    ClearSelf();
}

void AbstractDialogController::PlayIn() {
    KillSequence();
    AbstractDialogContent* content = DialogContent();
    m_PlayInOutSequence =
        detail::BuildDialogPlayIn(this, content ? content->BGGroup.get() : nullptr,
                                  content ? content->ContentGroup.get() : nullptr, m_Timing, [this] {
                                      m_PlayInOutSequence = platform::tween::Sequence();
                                      PlayInComplete();
                                  });
}

void AbstractDialogController::InitAfterPlayInComplete() {
    AbstractZEPHController::InitAfterPlayInComplete();
    SetInteraction(true);
}

void AbstractDialogController::PlayOut() {
    SetInteraction(false);
    KillSequence();
    AbstractDialogContent* content = DialogContent();
    if (!content) {
        PlayOutComplete();
        return;
    }
    m_PlayInOutSequence = detail::BuildDialogPlayOut(this, content->BGGroup.get(),
                                                     content->ContentGroup.get(), m_Timing, [this] {
                                                         m_PlayInOutSequence = platform::tween::Sequence();
                                                         PlayOutComplete();
                                                     });
}

void AbstractDialogController::PlayOutComplete() {
    std::shared_ptr<velmo::AbstractContentController> self = weak_from_this().lock();
    std::function<void()> callback = std::move(m_ButtonCallback);
    m_ButtonCallback = nullptr;
    AbstractZEPHController::PlayOutComplete();
    if (callback) callback();
}

void AbstractDialogController::KillSequence() {
    m_PlayInOutSequence.kill();
    m_PlayInOutSequence = platform::tween::Sequence();
}

void AbstractDialogController::DisposeSelf() {
    RemoveListeners();
    KillSequence();
    m_ButtonCallback = nullptr;
    m_IsInteractive = false;
    AbstractZEPHController::DisposeSelf();
}

}  // namespace kvo::zeph
