/*
 * Keeps a card in line with the player's rerun state and opens the rerun modal from it. Init sets
 * the lock and label and binds the button; a click checks the state again, shows the modal through
 * the content manager and holds it until it is dismissed or the card is disposed. The template
 * function at the end builds the object tree and fills the references that Init relies on.
 */
#include "ui/menu/rerun_card.hpp"

#include <string>

#include "app/consent/detail/consent_pages.hpp"
#include "app/zeph_application.hpp"
#include "framework/content/content_manager.hpp"
#include "platform/core/templates.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_templates.hpp"
#include "player/data/user_data.hpp"
#include "ui/menu/modal_rerun_controller.hpp"
#include "ui/widgets/sfx_button.hpp"
#include "util/ui_layout.hpp"

namespace kvo::zeph {

namespace {

// Null when there is no application or its user data is not initialized yet; callers treat that as
// not eligible.
std::shared_ptr<UserData> CurrentUserData() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    return app && app->UserDataIsInitialized() ? app->UserData() : nullptr;
}

}  // namespace

void RerunCard::Init(std::function<void()> onRerunSelected) {
    const std::shared_ptr<UserData> data = CurrentUserData();
    // Missing data counts as locked at level 0.
    const bool locked = !data || !data->CanPrestige();
    const int level = data ? data->Prestige() : 0;
    if (lockedRoot) lockedRoot->setActive(locked);
    // At most one label is on: level 2 activates index 2 and turns the rest off. A level beyond
    // the list leaves them all off.
    for (size_t i = 0; i < tierLabels.size(); ++i)
        if (tierLabels[i]) tierLabels[i]->setActive(int(i) == level);
    detail::SetConsentCopy(lockedLabel.get(), "CP_PRESTIGE_CARD_LOCKED");
    OnRerunSelected = std::move(onRerunSelected);
    if (m_CardButton) {
        // Removing first keeps a repeated Init from registering the handler twice, which would
        // open two modals per click.
        m_CardButton->onClick.remove(this, &RerunCard::HandleCardClick);
        m_CardButton->onClick.add(this, &RerunCard::HandleCardClick);
    }
}

void RerunCard::HandleCardClick() {
    const std::shared_ptr<UserData> data = CurrentUserData();
    // Checked again at click time, because the button also receives clicks on a locked card and
    // the data may have changed since Init.
    if (!data || !data->CanPrestige()) return;
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app || !app->m_ContentManager) return;
    // Unsubscribes from an earlier modal before its reference is replaced.
    ForgetModal();
    m_RerunModal = app->m_ContentManager->Show(std::make_shared<ModalRerunController>());
    if (m_RerunModal) m_RerunModal->OnModalDismissed.add(this, &RerunCard::HandleModalDismissed);
}

void RerunCard::HandleModalDismissed() {
    ForgetModal();
}

// The handler must be removed while the reference is still held. Does nothing when no modal is
// held, so it can be called repeatedly.
void RerunCard::ForgetModal() {
    if (m_RerunModal) m_RerunModal->OnModalDismissed.remove(this, &RerunCard::HandleModalDismissed);
    m_RerunModal = nullptr;
}

void RerunCard::DisposeSelf() {
    if (m_CardButton) m_CardButton->onClick.remove(this, &RerunCard::HandleCardClick);
    // A modal still open would outlive the card that listens to it, so its whole content group is
    // cleared first.
    if (m_RerunModal) {
        ZEPHApplication* app = ZEPHApplication::Instance();
        if (app && app->m_ContentManager)
            app->m_ContentManager->Clear(ModalRerunController::CONTENT_GROUP_ID);
        ForgetModal();
    }
    AbstractEpisodeCard::DisposeSelf();
}

void RegisterRerunCardTemplate(platform::Templates& templates) {
    templates.define(
        RerunCard::TEMPLATE_ID,
        [](platform::TemplateContext&, platform::Object& root) {
            namespace ui = platform::ui;
            ui::rectOf(root)->setSizeDelta(AbstractEpisodeCard::SIZE);
            auto* card = root.add<RerunCard>();
            platform::Object* cardRoot = UILayout::Stretched("Root", root);
            card->m_Root = ui::rectOf(*cardRoot);
            card->m_ParallaxRoot = ui::rectOf(*UILayout::Stretched("ParallaxRoot", *cardRoot));
            card->m_TitleRoot = ui::rectOf(*UILayout::Stretched("TitleRoot", *cardRoot));
            platform::Object* button = UILayout::Stretched("CardButton", *cardRoot);
            button->add<ui::Image>();
            card->m_CardButton = button->add<SFXButton>();
            card->m_CardButton->PlayClickSFX = true;
            platform::Object* tiers = UILayout::Stretched("TierLabels", *cardRoot);
            // Labels are added in ascending order, so the index in tierLabels equals the level, as
            // Init expects. They share one position because no two are active together.
            for (int level = 0; level < UserData::MAX_PRESTIGE; ++level) {
                platform::Object* label =
                    UILayout::Centred("TierLabel" + std::to_string(level), *tiers,
                                      platform::Vec2(0.0f, 300.0f), platform::Vec2(400.0f, 120.0f));
                label->add<ui::Image>()->setRaycastTarget(false);
                card->tierLabels.push_back(label);
            }
            platform::Object* locked = UILayout::Stretched("LockedRoot", *cardRoot);
            // Not a raycast target, so the overlay does not catch presses meant for the card
            // button.
            locked->add<ui::Image>()->setRaycastTarget(false);
            card->lockedRoot = locked;
            card->lockedLabel = UILayout::Centred("LockedLabel", *locked, platform::Vec2(0.0f, -300.0f),
                                                  platform::Vec2(560.0f, 120.0f))
                                    ->add<ui::Text>();
            card->lockedLabel->setRaycastTarget(false);
        },
        platform::ui::rectTransformFactory());
}

}  // namespace kvo::zeph
