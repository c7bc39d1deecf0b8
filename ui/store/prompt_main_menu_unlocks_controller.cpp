/*
 * Steps the player through a queue of cards, with one footer button whose action changes on the
 * way. The queue is filled once the template has loaded; after play-in the button gets its Next
 * action and the first card comes in. ShowNextCard takes cards from the front of m_CardSequence,
 * keeps those it creates in m_CardList until disposal, and switches the button to Done as soon as
 * the queue is empty. The next-frame calls and the footer's tween callback check a life token or a
 * Ref first, since the prompt or its parts can be gone by then.
 */
#include "ui/store/prompt_main_menu_unlocks_controller.hpp"

#include <exception>

#include "app/app_data.hpp"
#include "app/zeph_application.hpp"
#include "framework/assets/asset_manager.hpp"
#include "framework/assets/library_handle.hpp"
#include "framework/delayed/update_handle.hpp"
#include "framework/locale/locale_manager.hpp"
#include "platform/core/log.hpp"
#include "platform/tween/ease.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/tweens.hpp"
#include "ui/run/abstract_game_over_card.hpp"
#include "ui/run/game_over_iap_card.hpp"
#include "ui/store/main_menu_unlocks_data_vo.hpp"
#include "ui/store/prompt_main_menu_unlocks_content.hpp"
#include "ui/store/store_data.hpp"

namespace kvo::zeph {

namespace {

constexpr const char* LOG_PREFIX = "[PromptMainMenuUnlocksController] - ";

// Falls back to the key itself without an application or locale manager, so the button still gets
// a text.
std::string Copy(const std::string& key) {
    ZEPHApplication* app = ZEPHApplication::Instance();
    return app && app->m_LocaleManager ? app->m_LocaleManager->GetCopy(key) : key;
}

}  // namespace

// A null dataVO is replaced by a default one, so the later methods use m_DataVO without a check.
PromptMainMenuUnlocksController::PromptMainMenuUnlocksController(
    std::shared_ptr<MainMenuUnlocksDataVO> dataVO)
    : AbstractZEPHController(CONTENT_GROUP_ID, CONTENT_TEMPLATE_ID,
                             {"LibraryGameOverUIAssets", "LibraryMetaGameUIAssets", "LibraryCoreUIAssets"}),
      m_DataVO(dataVO ? std::move(dataVO) : std::make_shared<MainMenuUnlocksDataVO>()) {}

PromptMainMenuUnlocksController::~PromptMainMenuUnlocksController() = default;

void PromptMainMenuUnlocksController::PreloadContentHook(velmo::SequentialCommand& sequence,
                                                         velmo::LibraryHandle* libraryHandle) {
    // The extra libraries are requested only if an offer or the sign-in card may come up, and
    // before the base hook runs. Offer IDs are not yet checked against the catalogue here.
    if (libraryHandle && (!m_DataVO->UnseenIAPUnlockIDs.empty() || m_DataVO->ShouldShowLoginUpsell))
        libraryHandle->AddLibraries({"LibraryStoreIconsUIAssets", "LibraryGenericDialogSpritesAssets"});
    AbstractZEPHController::PreloadContentHook(sequence, libraryHandle);
}

void PromptMainMenuUnlocksController::InitAfterTemplateLoadComplete() {
    AbstractZEPHController::InitAfterTemplateLoadComplete();
    m_Content = GetContent<PromptMainMenuUnlocksContent>();
    if (m_Content) {
        if (m_Content->ButtonCanvasGroup) m_Content->ButtonCanvasGroup->setAlpha(0.0f);
        if (m_Content->VuzezEdirControl) m_Content->VuzezEdirControl->setAlpha(0.0f);
        // An inactive footer also tells the first ShowFooterButton that there is nothing to fade
        // out.
        if (m_Content->FooterRoot) m_Content->FooterRoot->setActive(false);
    }
    ZEPHApplication* app = ZEPHApplication::Instance();
    std::shared_ptr<AppData> appData = app ? app->AppData() : nullptr;
    std::shared_ptr<StoreData> store = appData ? appData->Store : nullptr;
    for (const std::string& id : m_DataVO->UnseenIAPUnlockIDs) {
        // An ID the catalogue lacks gets no card, and without a store no offer does. With IDs A
        // and B, B alone known and the upsell asked for, the queue becomes B, LOGIN.
        if (!store || !store->GetIAPStoreItemByID(id)) continue;
        GameOverCardVO card;
        card.Type = GameOverCardType::IAP;
        card.IAPID = id;
        m_CardSequence.push_back(card);
    }
    if (m_DataVO->ShouldShowLoginUpsell) {
        GameOverCardVO card;
        card.Type = GameOverCardType::LOGIN;
        m_CardSequence.push_back(card);
    }
}

void PromptMainMenuUnlocksController::PlayIn() {
    auto token = lifeToken();
    velmo::UpdateHandle::CallNextFrame([this, token] {
        if (platform::isLive(token) && !IsDisposed()) PlayInComplete();
    });
}

void PromptMainMenuUnlocksController::InitAfterPlayInComplete() {
    AbstractZEPHController::InitAfterPlayInComplete();
    if (m_Content && m_Content->CardScrollRect) m_Content->CardScrollRect->setEnabled(true);
    // Without a card there is nothing to step through: only Close.
    if (m_CardSequence.empty()) {
        EndCardSequence();
        return;
    }
    // Next goes first because ShowNextCard may replace it: with a single card the queue is empty
    // on return, and the button's sequence has already been restarted for Done.
    ShowFooterButton("CP_MAIN_MENU_UNLOCKS_NEXT", &PromptMainMenuUnlocksController::ShowNextCard);
    ShowNextCard();
}

void PromptMainMenuUnlocksController::EndCardSequence() {
    ShowFooterButton("CP_MAIN_MENU_UNLOCKS_DONE", &PromptMainMenuUnlocksController::HandleClosePressed);
}

// Relabels and rebinds the button while it is invisible: fade out if the footer is active, swap,
// fade in. A first show takes 0.3 s, a later one 0.3 + 0.3 = 0.6 s. The old action stays bound
// until the swap, and a new call kills a sequence still in progress.
void PromptMainMenuUnlocksController::ShowFooterButton(const char* copyKey,
                                                       void (PromptMainMenuUnlocksController::*action)()) {
    if (!m_Content) return;
    m_ShowButtonSequence.kill();
    m_ShowButtonSequence =
        platform::tween::sequence().target(this).update(platform::tween::UpdateType::Normal, true);
    platform::ui::CanvasGroup* group = m_Content->ButtonCanvasGroup.get();
    if (group && m_Content->FooterRoot && m_Content->FooterRoot->activeSelf())
        m_ShowButtonSequence.append(
            platform::ui::tweenAlpha(group, 0.0f, BUTTON_FADE_TIME).ease(platform::tween::Ease::InOutQuad));
    const std::string text = Copy(copyKey);
    auto token = lifeToken();
    m_ShowButtonSequence.appendCallback([this, token, text, action] {
        if (!platform::isLive(token) || IsDisposed() || !m_Content) return;
        if (m_Content->FooterRoot) m_Content->FooterRoot->setActive(true);
        if (m_Content->ButtonCanvasGroup) m_Content->ButtonCanvasGroup->setAlpha(0.0f);
        if (m_Content->DoneText) m_Content->DoneText->setText(text);
        // Removed before adding, so repeated switches leave one listener on the button rather than
        // one per switch.
        UnbindFooter();
        m_FooterAction = action;
        if (m_Content->DoneButton)
            m_Content->DoneButton->onClick.add(this, &PromptMainMenuUnlocksController::ShowNextButtonOrClose);
    });
    if (group)
        m_ShowButtonSequence.append(
            platform::ui::tweenAlpha(group, 1.0f, BUTTON_FADE_TIME).ease(platform::tween::Ease::InOutQuad));
}

void PromptMainMenuUnlocksController::ShowNextButtonOrClose() {
    if (m_FooterAction) (this->*m_FooterAction)();
}

void PromptMainMenuUnlocksController::UnbindFooter() {
    if (m_Content && m_Content->DoneButton)
        m_Content->DoneButton->onClick.remove(this, &PromptMainMenuUnlocksController::ShowNextButtonOrClose);
    m_FooterAction = nullptr;
}

void PromptMainMenuUnlocksController::ShowNextCard() {
    if (m_ActiveCard) m_ActiveCard->Skip();
    // Runs until one card is created; a card that cannot be created is dropped and the next one is
    // tried. If none can be made, the loop empties the queue and the footer goes to Done.
    while (!m_CardSequence.empty()) {
        const GameOverCardVO vo = m_CardSequence.front();
        m_CardSequence.pop_front();
        AbstractGameOverCard* card = nullptr;
        try {
            card = velmo::AssetManager::Instance()->CreateUnmanagedComponent<AbstractGameOverCard>(
                vo.GetTemplateID());
        } catch (const std::exception& e) {
            platform::log::error(std::string(LOG_PREFIX) + "Could not create the card " + vo.GetTemplateID() +
                                 ": " + e.what());
        }
        if (!card) continue;
        ElementSnapScrollRect* scroll = m_Content ? m_Content->CardScrollRect.get() : nullptr;
        if (scroll && scroll->content())
            card->sceneObject().transform().setParent(&scroll->content()->object().transform(), false);
        card->sceneObject().setActive(true);
        m_CardList.emplace_back(card);
        m_ActiveCard = card;
        platform::Ref<ElementSnapScrollRect> scrollRef = scroll;
        velmo::UpdateHandle::CallNextFrame([scrollRef] {
            // The child count is read on the next frame, with the new card already in: three
            // children focus index 2.
            if (ElementSnapScrollRect* s = scrollRef.get())
                if (s->content()) s->FocusOnIndex(int(s->content()->object().transform().childCount()) - 1);
        });
        card->Init(nullptr);
        if (vo.Type == GameOverCardType::IAP) {
            if (auto* offer = dynamic_cast<GameOverIAPCard*>(card)) offer->ShowIAP(vo.IAPID);
        }
        platform::Ref<AbstractGameOverCard> cardRef = card;
        card->Play([this, cardRef] {
            // A card that ends late must not clear a newer one, so the reference is reset only if
            // it still points to this card.
            if (m_ActiveCard == cardRef) m_ActiveCard.reset();
        });
        break;
    }
    if (m_CardSequence.empty()) EndCardSequence();
}

void PromptMainMenuUnlocksController::HandleClosePressed() {
    if (IsDisposed()) return;
    UnbindFooter();
    auto self = shared_from_this();
    ClearSelf();
}

void PromptMainMenuUnlocksController::DisposeSelf() {
    // Needs m_Content, so it comes before that pointer is cleared.
    UnbindFooter();
    m_ShowButtonSequence.kill();
    for (platform::Ref<AbstractGameOverCard>& card : m_CardList)
        if (card) card->Dispose();
    m_CardList.clear();
    m_ActiveCard.reset();
    m_CardSequence.clear();
    m_Content = nullptr;
    AbstractZEPHController::DisposeSelf();
}

}  // namespace kvo::zeph
