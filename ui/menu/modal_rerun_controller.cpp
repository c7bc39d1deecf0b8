/*
 * Asks the player to confirm a rerun, showing the current level, the next one and the reward for
 * it, and calls DoPrestige on the user data if they accept. The template function at the end
 * builds the object tree and fills the ModalRerunContent references that the controller later
 * reads. Once the template has loaded, the texts are filled while the groups are invisible, PlayIn
 * fades them up, and only then are the buttons bound. Both buttons finish in OnClose, which
 * notifies listeners before clearing the modal. Play-in and play-out share one sequence member, so
 * each kills whatever is running before it starts.
 */
#include "ui/menu/modal_rerun_controller.hpp"

#include <memory>
#include <string>

#include "app/consent/detail/consent_pages.hpp"
#include "app/dialogs/detail/dialog_layout.hpp"
#include "app/dialogs/detail/dialog_transitions.hpp"
#include "app/loader/loader_generic_controller.hpp"
#include "app/zeph_application.hpp"
#include "framework/core/action_extensions.hpp"
#include "platform/core/templates.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/ui_templates.hpp"
#include "player/data/user_data.hpp"
#include "ui/menu/modal_rerun_content.hpp"
#include "util/ui_layout.hpp"

namespace kvo::zeph {

namespace {

// Used for both play-in and play-out, so a change here alters both directions.
constexpr detail::DialogTransitionTiming RERUN_TIMING{ModalRerunController::ANIMATION_INSERT,
                                                      ModalRerunController::ANIMATION_DURATION,
                                                      ModalRerunController::POP_SCALE, 1.0f};

// The reward title of each level; other levels keep the template's title.
constexpr const char* REWARD_TITLE_KEYS[] = {
    "CP_MODAL_RERUN_REWARD_TITLE", "CP_MODAL_RERUN_REWARD_II_TITLE", "CP_MODAL_RERUN_REWARD_III_TITLE",
    "CP_MODAL_RERUN_REWARD_IV_TITLE", "CP_MODAL_RERUN_REWARD_V_TITLE"};

// Returns null when there is no application or its user data is not initialized yet, and callers
// have to handle that. The shared pointer keeps the data alive while the caller uses it.
std::shared_ptr<UserData> CurrentUserData() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    return app && app->UserDataIsInitialized() ? app->UserData() : nullptr;
}

// Button counterpart of SetConsentCopy: the key is resolved to display text first, and a missing
// button is skipped.
void SetButtonCopy(SFXButton* button, const std::string& key) {
    if (button) button->SetButtonText(detail::ConsentCopy(key));
}

}  // namespace

// Takes no level: Populate reads it from the user data once the template has loaded.
ModalRerunController::ModalRerunController()
    : AbstractZEPHController(CONTENT_GROUP_ID, CONTENT_TEMPLATE_ID, {"LibraryCoreUIAssets"}) {}

ModalRerunController::~ModalRerunController() = default;

void ModalRerunController::InitAfterTemplateLoadComplete() {
    AbstractZEPHController::InitAfterTemplateLoadComplete();
    m_Content = GetContent<ModalRerunContent>();
    if (m_Content) {
        // Hidden before the first fade, so the unfilled template texts are not seen.
        if (m_Content->BGGroup) m_Content->BGGroup->setAlpha(0.0f);
        if (m_Content->ContentGroup) m_Content->ContentGroup->setAlpha(0.0f);
        Populate();
    }
    // Runs whether or not content was found, so a missing content component does not leave the
    // loader on screen. It comes after Populate, so the texts are in place when the loader goes.
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (app && app->GenericLoader()) app->GenericLoader()->Hide(ContentLoadProgress(), {});
}

// Requires m_Content to be set, which the caller checks. At level 2 the tiers read "2" and "3",
// the picture at index 2 is shown and the title key is the third one,
// CP_MODAL_RERUN_REWARD_III_TITLE. Without user data the level counts as 0, giving "0" and "1".
void ModalRerunController::Populate() {
    const std::shared_ptr<UserData> data = CurrentUserData();
    const int level = data ? data->Prestige() : 0;
    ModalRerunContent& c = *m_Content;
    if (c.PrevTier) c.PrevTier->setText(std::to_string(level));
    if (c.NewTier) c.NewTier->setText(std::to_string(level + 1));
    detail::SetConsentCopy(c.HeaderLbl.get(), "CP_MODAL_RERUN_HEADER");
    detail::SetConsentCopy(c.MessageLbl.get(), "CP_MODAL_RERUN_BODY");
    detail::SetConsentCopy(c.ReceiveLbl.get(), "CP_MODAL_RERUN_RECEIVE");
    // Every picture is set explicitly, so the one for the current level is the only one left
    // active. A level past the end of the list turns them all off.
    for (size_t i = 0; i < c.CosmeticRewardTiers.size(); ++i)
        if (c.CosmeticRewardTiers[i]) c.CosmeticRewardTiers[i]->setActive(int(i) == level);
    // The array holds five keys, so levels 0 to 4 pass. The check also keeps a negative level from
    // indexing the array.
    if (level >= 0 && level < int(std::size(REWARD_TITLE_KEYS)))
        detail::SetConsentCopy(c.CosmeticTitleLbl.get(), REWARD_TITLE_KEYS[level]);
    detail::SetConsentCopy(c.YouWillKeepLbl.get(), "CP_MODAL_RERUN_KEEP_MESSAGE");
    SetButtonCopy(c.RerunButton.get(), "CP_MODAL_RERUN_BTN_RERUN");
    SetButtonCopy(c.CancelButton.get(), "CP_MODAL_RERUN_BTN_CANCEL");
}

// Without content, null groups are passed to the builder, and the completion callback is still
// supplied so the screen can move on to its next state.
void ModalRerunController::PlayIn() {
    KillSequence();
    m_PlayInOutSequence =
        detail::BuildDialogPlayIn(this, m_Content ? m_Content->BGGroup.get() : nullptr,
                                  m_Content ? m_Content->ContentGroup.get() : nullptr, RERUN_TIMING, [this] {
                                      // Cleared before PlayInComplete, because that call may lead
                                      // to code that kills or replaces the sequence.
                                      m_PlayInOutSequence = platform::tween::Sequence();
                                      PlayInComplete();
                                  });
}

void ModalRerunController::InitAfterPlayInComplete() {
    AbstractZEPHController::InitAfterPlayInComplete();
    // Binding waits until the fade has ended, so an early click cannot start a rerun.
    BindButtons();
}

// Fades the same two groups as PlayIn, and PlayOutComplete is reported from the callback once the
// sequence has finished.
void ModalRerunController::PlayOut() {
    KillSequence();
    m_PlayInOutSequence =
        detail::BuildDialogPlayOut(this, m_Content ? m_Content->BGGroup.get() : nullptr,
                                   m_Content ? m_Content->ContentGroup.get() : nullptr, RERUN_TIMING, [this] {
                                       m_PlayInOutSequence = platform::tween::Sequence();
                                       PlayOutComplete();
                                   });
}

void ModalRerunController::BindButtons() {
    if (!m_Content) return;
    // Makes repeated calls harmless: without it a second bind could run HandleRerun twice for one
    // click.
    UnbindButtons();
    if (m_Content->RerunButton) m_Content->RerunButton->onClick.add(this, &ModalRerunController::HandleRerun);
    if (m_Content->CancelButton)
        m_Content->CancelButton->onClick.add(this, &ModalRerunController::HandleCancel);
}

// Each removal has to name the same object and method as its add in BindButtons, or the handler
// stays subscribed.
void ModalRerunController::UnbindButtons() {
    if (!m_Content) return;
    if (m_Content->RerunButton)
        m_Content->RerunButton->onClick.remove(this, &ModalRerunController::HandleRerun);
    if (m_Content->CancelButton)
        m_Content->CancelButton->onClick.remove(this, &ModalRerunController::HandleCancel);
}

// The empty sequence left behind means a later kill has nothing old to act on.
void ModalRerunController::KillSequence() {
    m_PlayInOutSequence.kill();
    m_PlayInOutSequence = platform::tween::Sequence();
}

void ModalRerunController::HandleRerun() {
    // The dismissal handlers may let go of the modal; it stays alive until it has cleared itself.
    auto self = shared_from_this();
    // The rerun is applied before listeners hear of the dismissal. If no user data is available,
    // the modal just closes.
    if (const std::shared_ptr<UserData> data = CurrentUserData()) data->DoPrestige(false);
    // Done before OnClose, so a further click while listeners run cannot dismiss the modal again.
    UnbindButtons();
    OnClose();
}

// Takes the same closing path as HandleRerun but leaves the player's data untouched. Listeners get
// no argument, so OnModalDismissed alone does not tell them which button was pressed.
void ModalRerunController::HandleCancel() {
    auto self = shared_from_this();
    UnbindButtons();
    OnClose();
}

// The button handlers hold a reference to the modal across this call. Other callers must do the
// same if a listener could release it.
void ModalRerunController::OnClose() {
    velmo::ActionExtensions::Dispatch(OnModalDismissed);
    // A listener may have disposed the modal during the dispatch, and then there is nothing left
    // to clear.
    if (!IsDisposed()) ClearSelf();
}

// The sequence is stopped first so its callbacks, which capture this object, do not fire during
// teardown. Listeners are dropped without being notified, so disposing the modal directly raises
// no OnModalDismissed.
void ModalRerunController::DisposeSelf() {
    KillSequence();
    OnModalDismissed.clear();
    UnbindButtons();
    AbstractZEPHController::DisposeSelf();
}

// Defines the template under the ID the controller passes to its base class. Every reference is
// assigned here, and a field left out would simply be skipped by the null checks in Populate and
// BindButtons.
void RegisterModalRerunTemplates(platform::Templates& templates) {
    templates.define(
        ModalRerunController::CONTENT_TEMPLATE_ID,
        [](platform::TemplateContext&, platform::Object& root) {
            namespace ui = platform::ui;
            using platform::Vec2;
            UILayout::AddCameraCanvas(root);
            auto* content = root.add<ModalRerunContent>();
            content->BGGroup = detail::AddDialogBackground(root);
            // Filled in by AddDialogPanel through its last argument. The labels, rewards and
            // buttons are all parented to it, so they must be created after that call.
            platform::Object* panel = nullptr;
            content->ContentGroup = detail::AddDialogPanel(root, Vec2(960.0f, 1500.0f), &panel);
            content->HeaderLbl =
                detail::AddLabel(*panel, "HeaderLbl", Vec2(0.0f, 640.0f), Vec2(880.0f, 100.0f), 44.0f);
            content->PrevTier =
                detail::AddLabel(*panel, "PrevTier", Vec2(-150.0f, 520.0f), Vec2(160.0f, 100.0f), 64.0f);
            content->NewTier =
                detail::AddLabel(*panel, "NewTier", Vec2(150.0f, 520.0f), Vec2(160.0f, 100.0f), 64.0f);
            content->MessageLbl =
                detail::AddLabel(*panel, "MessageLbl", Vec2(0.0f, 220.0f), Vec2(880.0f, 440.0f), 34.0f);
            content->ReceiveLbl =
                detail::AddLabel(*panel, "ReceiveLbl", Vec2(0.0f, -40.0f), Vec2(880.0f, 80.0f), 38.0f);
            // Common parent for the reward pictures, which are stretched over the same area and
            // therefore overlap. Populate leaves at most one of them active.
            platform::Object* rewards =
                UILayout::Centred("CosmeticRewardTiers", *panel, Vec2(0.0f, -200.0f), Vec2(300.0f, 200.0f));
            // The order of insertion matters, because Populate treats a picture's index as its
            // level.
            for (int level = 0; level < UserData::MAX_PRESTIGE; ++level) {
                platform::Object* picture =
                    UILayout::Stretched("CosmeticRewardTier" + std::to_string(level), *rewards);
                // The pictures are decoration and should not intercept pointer input.
                picture->add<ui::Image>()->setRaycastTarget(false);
                content->CosmeticRewardTiers.push_back(picture);
            }
            content->CosmeticTitleLbl =
                detail::AddLabel(*panel, "CosmeticTitleLbl", Vec2(0.0f, -340.0f), Vec2(880.0f, 80.0f), 40.0f);
            content->YouWillKeepLbl =
                detail::AddLabel(*panel, "YouWillKeepLbl", Vec2(0.0f, -440.0f), Vec2(880.0f, 100.0f), 30.0f);
            // Builds a button with its image and caption at a given horizontal offset. Offsets of
            // -220 and 220 with a width of 400 span -420 to -20 and 20 to 420 around the centre,
            // leaving a gap of 40 between the two.
            const auto button = [&](const char* name, float x) {
                platform::Object* object =
                    UILayout::Centred(name, *panel, Vec2(x, -610.0f), Vec2(400.0f, 130.0f));
                object->add<ui::Image>();
                auto* sfx = object->add<SFXButton>();
                sfx->PlayClickSFX = true;
                sfx->ButtonTextLabel =
                    detail::AddLabel(*object, "Text", Vec2(0.0f), Vec2(380.0f, 110.0f), 36.0f);
                return sfx;
            };
            content->CancelButton = button("CancelButton", -220.0f);
            content->RerunButton = button("RerunButton", 220.0f);
        },
        platform::ui::rectTransformFactory());
}

}  // namespace kvo::zeph
