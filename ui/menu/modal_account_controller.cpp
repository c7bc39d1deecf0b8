/*
 * Runs a modal that shows one of three account panels and cross-fades between them. Loading
 * prepares the panels, PlayIn fades the modal in, and only then does the current panel get its
 * listeners; SetState, closing and PlayOut take them away first, so input is not handled during a
 * transition. A single sequence handle covers play-in, panel change and play-out, so starting one
 * kills the one before. Closing notifies OnModalDismissed and then clears the controller, and
 * DisposeSelf undoes the links to the panels.
 */
#include "ui/menu/modal_account_controller.hpp"

#include "app/dialogs/detail/dialog_transitions.hpp"
#include "app/dialogs/error_generic_data_vo.hpp"
#include "app/zeph_application.hpp"
#include "framework/core/action_extensions.hpp"
#include "platform/core/log.hpp"
#include "platform/tween/ease.hpp"
#include "platform/ui/tweens.hpp"
#include "run/input/input_manager.hpp"
#include "ui/menu/modal_account_content.hpp"

namespace kvo::zeph {

namespace {

constexpr detail::DialogTransitionTiming ACCOUNT_TIMING{
    ModalAccountController::ANIMATION_INSERT, ModalAccountController::ANIMATION_DURATION,
    ModalAccountController::POP_SCALE, ModalAccountController::BACKGROUND_TRANSPARENCY};

// Used for log messages. A value outside the enum is printed as its number.
std::string StateName(ModalAccountController::DisplayState state) {
    switch (state) {
        case ModalAccountController::DisplayState::CONNECT:
            return "CONNECT";
        case ModalAccountController::DisplayState::LOGIN:
            return "LOGIN";
        case ModalAccountController::DisplayState::REGISTER:
            return "REGISTER";
    }
    return std::to_string(static_cast<int32_t>(state));
}

}  // namespace

// The list is a function static because the constructor passes it to the base class, before this
// class's own members exist.
const std::vector<std::string>& ModalAccountController::RequiredLibraries() {
    static const std::vector<std::string> libraries = {
        "LibraryCoreUIAssets", "LibraryGenericDialogSpritesAssets", "LibraryAudioInitial"};
    return libraries;
}

ModalAccountController::ModalAccountController(DisplayState state)
    : AbstractZEPHController(CONTENT_GROUP, TEMPLATE_KEY, RequiredLibraries()), m_CurrentState(state) {}

ModalAccountController::~ModalAccountController() = default;

// Returns null for missing content, a missing panel or an unknown state. Callers test the result,
// so the listener functions can also run before loading or after m_Content has been released.
static AbstractAccountPanel* PanelOf(ModalAccountContent* content,
                                     ModalAccountController::DisplayState state) {
    if (!content) return nullptr;
    switch (state) {
        case ModalAccountController::DisplayState::CONNECT:
            return content->ConnectContent.get();
        case ModalAccountController::DisplayState::LOGIN:
            return content->LoginContent.get();
        case ModalAccountController::DisplayState::REGISTER:
            return content->RegisterContent.get();
    }
    return nullptr;
}

void ModalAccountController::InitAfterTemplateLoadComplete() {
    AbstractZEPHController::InitAfterTemplateLoadComplete();
    // Sent before the content is checked, so the pause goes out even when the template has no
    // usable content.
    if (std::shared_ptr<InputManager> input = InputManager::Instance()) input->DispatchGamePaused();
    m_Content = GetContent<ModalAccountContent>();
    if (!m_Content) return;
    for (DisplayState state : {DisplayState::CONNECT, DisplayState::LOGIN, DisplayState::REGISTER}) {
        AbstractAccountPanel* panel = PanelOf(m_Content.get(), state);
        if (!panel) continue;
        panel->Init(this, state == m_CurrentState);
        panel->OnHandleOnCloseAction.add(this, &ModalAccountController::HandleCloseModal);
        // The panels not shown are both transparent and inactive. SetState relies on this: it
        // activates the incoming panel and fades it up from 0.
        if (state != m_CurrentState) {
            if (panel->CanvasGroup) panel->CanvasGroup->setAlpha(0.0f);
            panel->object().setActive(false);
        }
    }
    // Hides the whole modal until PlayIn fades the two groups in.
    if (m_Content->BGGroup) m_Content->BGGroup->setAlpha(0.0f);
    if (m_Content->ContentGroup) m_Content->ContentGroup->setAlpha(0.0f);
}

void ModalAccountController::AddListeners(DisplayState state) {
    if (AbstractAccountPanel* panel = PanelOf(m_Content.get(), state)) panel->AddListeners();
}

void ModalAccountController::RemoveAllListeners() {
    for (DisplayState state : {DisplayState::CONNECT, DisplayState::LOGIN, DisplayState::REGISTER})
        if (AbstractAccountPanel* panel = PanelOf(m_Content.get(), state)) panel->RemoveListeners();
}

void ModalAccountController::SetState(DisplayState state) {
    // Clears all three panels, so neither the outgoing nor the incoming one reacts during the
    // fade.
    RemoveAllListeners();
    KillSequence();
    platform::tween::Sequence sequence = platform::tween::sequence();
    sequence.target(this);
    if (AbstractAccountPanel* out = PanelOf(m_Content.get(), m_CurrentState); out && out->CanvasGroup) {
        // The callback holds a bare pointer. DisposeSelf kills the sequence before it lets go of
        // the content.
        platform::Object* object = &out->object();
        sequence.append(platform::ui::tweenAlpha(out->CanvasGroup.get(), 0.0f, ANIMATION_DURATION)
                            .ease(platform::tween::Ease::InQuad)
                            .onComplete([object] { object->setActive(false); }));
    } else {
        platform::log::error("Cannot transition with this display state: " + StateName(m_CurrentState));
    }
    if (AbstractAccountPanel* in = PanelOf(m_Content.get(), state); in && in->CanvasGroup) {
        in->object().setActive(true);
        // Joined to the fade-out, so both run at once and the change takes one ANIMATION_DURATION,
        // not two.
        sequence.join(platform::ui::tweenAlpha(in->CanvasGroup.get(), 1.0f, ANIMATION_DURATION)
                          .ease(platform::tween::Ease::OutQuad));
    } else {
        platform::log::error("Cannot transition with this display state: " + StateName(state));
    }
    // Appended after both fades, so m_CurrentState names the outgoing panel until they end. It
    // runs before onComplete, which needs the new value to pick the panel for the listeners.
    sequence.appendCallback([this, state] { m_CurrentState = state; });
    sequence.onComplete([this] {
        m_PlayInOutSequence = platform::tween::Sequence();
        if (PanelOf(m_Content.get(), m_CurrentState))
            AddListeners(m_CurrentState);
        else
            platform::log::error("m_CurrentState is in error! State: " + StateName(m_CurrentState));
    });
    m_PlayInOutSequence = sequence;
}

void ModalAccountController::HandleCloseModal() {
    // A second close request, or one that arrives after disposal, ends here, so the dismissal is
    // dispatched once.
    if (!m_IsOpen || IsDisposed()) return;
    m_IsOpen = false;
    // A handler may let go of this controller.
    auto self = shared_from_this();
    RemoveAllListeners();
    velmo::ActionExtensions::Dispatch(OnModalDismissed);
    // A handler may already have disposed of the controller during the dispatch.
    if (!IsDisposed()) ClearSelf();
}

void ModalAccountController::ShowMsg(const std::string& headerKey, const std::string& msgKey,
                                     std::function<void()> onValidate) {
    ZEPHApplication* app = ZEPHApplication::Instance();
    // Without an application no message appears and onValidate is not called.
    if (!app) return;
    // The button's callback holds a weak pointer, so an open message does not keep this controller
    // alive.
    std::weak_ptr<AbstractContentController> weak = weak_from_this();
    m_MsgController = app->ShowGenericError(
        ErrorGenericDataVO::Create()
            ->AddHeaderKey(headerKey)
            ->AddMessageBodyKey(msgKey)
            ->AddWhiteButtonWithCopy("CP_ACCOUNT_MSG_BOX_BTN", [weak, onValidate] {
                // Runs before the message closes, and also when the controller is already gone.
                // Only CloseMsg needs the controller.
                if (onValidate) onValidate();
                if (auto self = std::static_pointer_cast<ModalAccountController>(weak.lock()))
                    self->CloseMsg();
            }));
}

void ModalAccountController::PlayIn() {
    KillSequence();
    m_PlayInOutSequence = detail::BuildDialogPlayIn(this, m_Content ? m_Content->BGGroup.get() : nullptr,
                                                    m_Content ? m_Content->ContentGroup.get() : nullptr,
                                                    ACCOUNT_TIMING, [this] {
                                                        // The finished handle is dropped first, so a
                                                        // sequence started from within PlayInComplete is not
                                                        // overwritten afterwards.
                                                        m_PlayInOutSequence = platform::tween::Sequence();
                                                        PlayInComplete();
                                                    });
}

void ModalAccountController::InitAfterPlayInComplete() {
    AbstractZEPHController::InitAfterPlayInComplete();
    // A modal closed while it was still fading in gets no listeners.
    if (m_IsOpen) AddListeners(m_CurrentState);
}

void ModalAccountController::PlayOut() {
    RemoveAllListeners();
    KillSequence();
    if (!m_Content) {
        // With nothing to animate, completion is reported at once, so whoever waits for the
        // play-out still goes on.
        PlayOutComplete();
        return;
    }
    m_PlayInOutSequence = detail::BuildDialogPlayOut(this, m_Content->BGGroup.get(),
                                                     m_Content->ContentGroup.get(), ACCOUNT_TIMING, [this] {
                                                         m_PlayInOutSequence = platform::tween::Sequence();
                                                         PlayOutComplete();
                                                     });
}

void ModalAccountController::KillSequence() {
    // The handle is replaced after the kill, so a repeated call finds only an empty sequence.
    m_PlayInOutSequence.kill();
    m_PlayInOutSequence = platform::tween::Sequence();
}

void ModalAccountController::DisposeSelf() {
    // Makes any later HandleCloseModal return at once.
    m_IsOpen = false;
    KillSequence();
    OnModalDismissed.clear();
    m_MsgController = nullptr;
    // This and the loop below find the panels through m_Content, so it must not be reset before
    // them. Otherwise PanelOf would return null and the panels would keep handlers pointing at
    // this controller.
    RemoveAllListeners();
    for (DisplayState state : {DisplayState::CONNECT, DisplayState::LOGIN, DisplayState::REGISTER})
        if (AbstractAccountPanel* panel = PanelOf(m_Content.get(), state))
            panel->OnHandleOnCloseAction.remove(this, &ModalAccountController::HandleCloseModal);
    m_Content = nullptr;
    AbstractZEPHController::DisposeSelf();
}

}  // namespace kvo::zeph
