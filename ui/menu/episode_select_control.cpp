/*
 * Runs a two-level card menu: a carousel of episode cards and, once one is opened, a carousel of
 * its stage cards. m_SelectedCard is the switch between the levels; paging, card counts and the
 * back button follow it. Init has to run before the handlers that read m_UserData, and it creates
 * the episode cards, while stage cards are borrowed through AcquireStageCard on the way in and
 * given back on the way out. BuildTransitionSequence animates both directions and gives
 * interaction back when it completes. A pending m_NightmareRevealEpisode takes the same path
 * without a press, ending in PlayNightmareReveal.
 */
#include "ui/menu/episode_select_control.hpp"

#include <algorithm>
#include <string>

#include "app/app_data.hpp"
#include "app/audio_group.hpp"
#include "app/commands/show_tutorial_prompt_command.hpp"
#include "app/consent/detail/consent_pages.hpp"
#include "app/dialogs/error_generic_data_vo.hpp"
#include "app/zeph_application.hpp"
#include "framework/assets/asset_manager.hpp"
#include "framework/assets/sprite_atlas_lookup.hpp"
#include "framework/commands/execute_action_command.hpp"
#include "framework/commands/sequential_command.hpp"
#include "framework/data/binding_event_args.hpp"
#include "framework/data/binding_helper.hpp"
#include "framework/delayed/update_handle.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/tween/ease.hpp"
#include "platform/tween/transform_tweens.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/tweens.hpp"
#include "player/data/user_data.hpp"
#include "player/data/vuzez_edir_spend_type.hpp"
#include "run/constants/ability_constants.hpp"
#include "run/constants/enum_member_name.hpp"
#include "run/constants/episode_constants.hpp"
#include "run/constants/stage_constants.hpp"
#include "run/definitions/ability_definition.hpp"
#include "run/definitions/episode_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "ui/menu/character_button_control.hpp"
#include "ui/menu/episode_card.hpp"
#include "ui/menu/episode_stage_card.hpp"
#include "ui/menu/rerun_card.hpp"
#include "ui/widgets/ability_loadout_control.hpp"
#include "ui/widgets/canvas_cull.hpp"
#include "ui/widgets/element_snap_scroll_rect.hpp"
#include "ui/widgets/scroll_indicator.hpp"
#include "ui/widgets/sfx_button.hpp"

namespace kvo::zeph {

namespace {

namespace tw = platform::tween;

// The culling of a card follows its carousel's drags until the returned subscription is removed.
platform::Event<>::Token FollowDrags(ElementSnapScrollRect* carousel, AbstractEpisodeCard* card) {
    // Without a carousel, a card or its culling there is nothing to follow; the empty token is
    // still stored by the callers and later handed to remove like the others.
    if (!carousel || !card || !card->Culling()) return {};
    platform::Ref<CanvasCull> cull(card->Culling());
    return carousel->OnScrollDrag.add(
        [cull] {
            if (CanvasCull* live = cull.get()) live->UpdateCulling();
        },
        card);
}

// Defers the culling to the next frame, after the moves made in this one. The Ref is looked up
// again at that point, since the card may be gone by then.
void UpdateCullingNextFrame(AbstractEpisodeCard* card) {
    if (!card || !card->Culling()) return;
    platform::Ref<CanvasCull> cull(card->Culling());
    velmo::UpdateHandle::CallNextFrame([cull] {
        if (CanvasCull* live = cull.get()) live->UpdateCulling();
    });
}

}  // namespace

// Wires the events that stay connected for the whole life of the view. OnUserInput and
// OnElementCentered of the carousels are left out on purpose, because MoveCarouselListeners passes
// those from one carousel to the other.
void EpisodeSelectControl::onCreate() {
    AbstractZEPHSubView::onCreate();
    OnEnableInteraction.add(this, &EpisodeSelectControl::EnableScrollRects);
    OnDisableInteraction.add(this, &EpisodeSelectControl::DisableScrollRects);
    if (m_BackButton) m_BackButton->onClick.add(this, &EpisodeSelectControl::HandleOnBackPressed);
    if (m_ScrollIndicatorLeft)
        m_ScrollIndicatorLeft->OnPress.add([this] { ChangeScrollFocusIndex(-1); }, this);
    if (m_ScrollIndicatorRight)
        m_ScrollIndicatorRight->OnPress.add([this] { ChangeScrollFocusIndex(1); }, this);
    if (m_EpisodeCardScrollRect)
        m_EpisodeCardScrollRect->OnFocusedIndexChanged.add([this](int index) { MarkFocused(index, false); },
                                                           this);
    if (m_StageCardScrollRect)
        m_StageCardScrollRect->OnFocusedIndexChanged.add([this](int index) { MarkFocused(index, true); },
                                                         this);
    for (const platform::Ref<AbilityLoadoutControl>& slot : m_AbilityControls)
        if (slot) slot->OnPress.add(this, &EpisodeSelectControl::HandleOnAbilityControlPressed);
    if (m_CharacterControl)
        m_CharacterControl->OnPress.add([this](CharacterButtonControl*) { OnShowCharacterSelect.raise(); },
                                        this);
}

// Goes through the whole list of the given level, so the old focus is cleared in the same pass
// that sets the new one. An index past the end of the list leaves no card focused.
void EpisodeSelectControl::MarkFocused(int index, bool stages) {
    if (stages) {
        for (size_t i = 0; i < m_StageCards.size(); ++i)
            if (EpisodeStageCard* card = m_StageCards[i].get()) card->SetIsFocused(int(i) == index);
    } else {
        for (size_t i = 0; i < m_EpisodeCards.size(); ++i)
            if (EpisodeCard* card = m_EpisodeCards[i].get()) card->SetIsFocused(int(i) == index);
    }
}

void EpisodeSelectControl::Init() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    m_UserData = app->UserData();
    if (std::shared_ptr<velmo::BindingHelper> bindings = m_UserData->Bindings()) {
        bindings->OnPropertyChanged.add(this, &EpisodeSelectControl::HandleOnUserPropertyChanged);
        // Held weakly, so that DisposeSelf can unsubscribe if the bindings still exist without
        // this view keeping them alive.
        m_Bindings = bindings;
    }
    detail::SetConsentCopy(m_BackButtonText.get(), "CP_EPISODE_SELECT_BACK");
    const int n = m_UserData->GetEpisodeStageCount();
    float height = AbstractEpisodeCard::SIZE.y;
    if (m_EpisodeCardScrollRect)
        if (auto* rect = platform::ui::rectOf(m_EpisodeCardScrollRect->object()))
            height = rect->rect().height;
    // Shrinks the cards until one with a frame for each of the n stages fits the carousel. If
    // SIZE.y were 1000, FRAME_WIDTH 20 and n 5, a height of 880 would give 880 / 1100 = 0.8. The
    // min caps the scale at 1, so a tall carousel does not enlarge the cards. It is set before any
    // card is created.
    AbstractEpisodeCard::SetScale(
        std::min(1.0f, height / (AbstractEpisodeCard::SIZE.y + AbstractEpisodeCard::FRAME_WIDTH * float(n))));
    platform::Transform* worlds = m_EpisodeCardScrollRect && m_EpisodeCardScrollRect->content()
                                      ? m_EpisodeCardScrollRect->content()
                                      : nullptr;
    for (size_t i = 0; i < EpisodeConstants::EPISODE_ORDER.size(); ++i) {
        auto* card =
            velmo::AssetManager::Instance()->CreateUnmanagedComponent<EpisodeCard>(EPISODE_CARD_TEMPLATE_ID);
        if (!card) continue;
        const EpisodeType world = EpisodeConstants::EPISODE_ORDER[i];
        card->sceneObject().setName(std::string("EpisodeCard_") + EnumMemberName(world));
        // The index is the place in EPISODE_ORDER. It is later compared with the carousel's
        // FocusedIndex and with positions in m_EpisodeCards, so the order of creation, parenting
        // and storing has to stay the same.
        card->Init(world, int(i), n);
        card->OnEpisodeSelected.add(this, &EpisodeSelectControl::HandleOnEpisodeCardPressed);
        if (worlds) card->sceneObject().transform().setParent(worlds, false);
        m_EpisodeCullTokens.push_back(FollowDrags(m_EpisodeCardScrollRect.get(), card));
        m_EpisodeCards.emplace_back(card);
    }
    // The focus handlers react to changes, so the card in front at the start is marked by hand.
    if (!m_EpisodeCards.empty() && m_EpisodeCards.front()) m_EpisodeCards.front()->SetIsFocused(true);
    // Shown for Prestige values up to 4. It is parented after the episode cards, which keeps their
    // indices unshifted, and stays out of m_EpisodeCards, so streaming, focus marking and
    // transitions pass it by.
    if (m_UserData->Prestige() <= 4) {
        auto* rerun =
            velmo::AssetManager::Instance()->CreateUnmanagedComponent<RerunCard>(RerunCard::TEMPLATE_ID);
        if (rerun) {
            rerun->Init([this] { HandleOnRerunCardPressed(); });
            if (worlds) rerun->sceneObject().transform().setParent(worlds, false);
            m_RerunCard = rerun;
        }
    }
    if (m_EpisodeCardScrollRect) {
        m_EpisodeCardScrollRect->OnFocusedIndexChanged.add(
            this, &EpisodeSelectControl::UpdateEpisodeCardStreamingRange);
        // Called once directly for the starting focus; the subscription above covers later
        // changes.
        UpdateEpisodeCardStreamingRange(m_EpisodeCardScrollRect->FocusedIndex());
    }
    if (m_CharacterControl) m_CharacterControl->SetCharacter(m_UserData->ActiveCharacter());
    UpdateLoadout();
    // The request is taken over and its flag cleared, so opening the view again does not repeat
    // the reveal. From here the local copy marks a reveal in progress.
    if (m_UserData->IsNightmareRevealEpisodeSet)
        m_NightmareRevealEpisode = m_UserData->NightmareRevealEpisode();
    m_UserData->IsNightmareRevealEpisodeSet = false;
    if (m_NightmareRevealEpisode) {
        // Paired with the EnableInteraction in the reveal's callback or, if the view is disposed
        // of earlier, in DisposeSelf.
        DisableInteraction();
        OnPlayInComplete.add(this, &EpisodeSelectControl::TransitionToNightmareRevealEpisode);
    }
    TransitionToEpisodeCardsImmediate();
}

// Fills the slots from the front with the saved loadout and clears the rest by passing an empty
// definition. With three slots and two saved abilities, slots 0 and 1 are filled and slot 2 is
// emptied.
void EpisodeSelectControl::UpdateLoadout() {
    const std::span<const AbilityType> loadout = m_UserData->GetAbilityLoadout();
    for (size_t i = 0; i < m_AbilityControls.size(); ++i) {
        AbilityLoadoutControl* slot = m_AbilityControls[i].get();
        if (!slot) continue;
        slot->Init(int32_t(i));
        if (i < loadout.size())
            slot->SetAbility(loadout[i]);
        else
            slot->SetAbility(std::shared_ptr<AbilityDefinition>());
    }
}

void EpisodeSelectControl::HandleOnUserPropertyChanged(void*, const velmo::BindingEventArgs& args) {
    if (args.PropertyName == UserData::BINDING_ACTIVE_CHARACTER && m_CharacterControl && m_UserData)
        m_CharacterControl->SetCharacter(m_UserData->ActiveCharacter());
}

// Gives the length of the level on show, which decides whether the right indicator has anywhere to
// go. m_SelectedCard stays set during the way back, so the stage cards count until that transition
// completes.
int EpisodeSelectControl::VisibleCardCount() const {
    return int(m_SelectedCard ? m_StageCards.size() : m_EpisodeCards.size());
}

// Keeps art loaded for the focused card and two on each side: index 4 loads cards 2 to 6, while
// index 0 loads only 0 to 2. Each focus change calls Load or Unload on every card, so both get
// repeated calls for cards whose state stays the same.
void EpisodeSelectControl::UpdateEpisodeCardStreamingRange(int index) {
    for (size_t i = 0; i < m_EpisodeCards.size(); ++i) {
        EpisodeCard* card = m_EpisodeCards[i].get();
        if (!card) continue;
        if (int(i) >= index - 2 && int(i) <= index + 2)
            card->Load();
        else
            card->Unload();
    }
}

// Sets at once the state that the backward transition animates towards: no stage cards, episode
// cards at offset zero with their stacks shown, the back button faded out and the listeners on the
// episode carousel.
void EpisodeSelectControl::TransitionToEpisodeCardsImmediate() {
    ReturnStageCards();
    if (m_EpisodeCardScrollRect) m_EpisodeCardScrollRect->object().setActive(true);
    for (const platform::Ref<EpisodeCard>& ref : m_EpisodeCards) {
        EpisodeCard* card = ref.get();
        if (!card) continue;
        card->SetOffset(platform::Vec2(0.0f));
        card->SetStackVisibility(true);
        UpdateCullingNextFrame(card);
    }
    if (m_BackButtonGroup) m_BackButtonGroup->setAlpha(0.0f);
    if (m_BackButton) m_BackButton->setInteractable(false);
    ResetMarkers();
    MoveCarouselListeners(m_StageCardScrollRect.get(), m_EpisodeCardScrollRect.get());
}

// Both handlers drive the shared indicators, so they should sit on one carousel at a time;
// otherwise the hidden level could change the arrows of the visible one.
void EpisodeSelectControl::MoveCarouselListeners(ElementSnapScrollRect* from, ElementSnapScrollRect* to) {
    if (from) {
        from->OnUserInput.remove(this, &EpisodeSelectControl::HandleOnScrollRectUserInput);
        from->OnElementCentered.remove(this, &EpisodeSelectControl::HandleOnScrollRectElementCentered);
    }
    if (to) {
        // Removed before being added, so moving to a carousel that already has the handlers does
        // not subscribe them twice.
        to->OnUserInput.remove(this, &EpisodeSelectControl::HandleOnScrollRectUserInput);
        to->OnElementCentered.remove(this, &EpisodeSelectControl::HandleOnScrollRectElementCentered);
        to->OnUserInput.add(this, &EpisodeSelectControl::HandleOnScrollRectUserInput);
        to->OnElementCentered.add(this, &EpisodeSelectControl::HandleOnScrollRectElementCentered);
    }
}

void EpisodeSelectControl::HandleOnEpisodeCardPressed(EpisodeCard* card) {
    if (!card || !m_EpisodeCardScrollRect) return;
    // A press on a card away from the focus only scrolls to it. Opening or buying it takes another
    // press once it is focused.
    if (card->Index() != m_EpisodeCardScrollRect->FocusedIndex()) {
        m_EpisodeCardScrollRect->FocusOnIndex(card->Index());
        return;
    }
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (card->IsLocked()) {
        const int64_t price = card->Episode() ? card->Episode()->Cost() : 0;
        if (m_UserData->VuzezEdir() < price) {
            app->ShowInsufficientVuzezEdirError(price);
            return;
        }
        // The dialog can outlast this view or the card, so its callback keeps Refs and checks them
        // when YES is pressed. The price is captured too, so the amount shown is the amount
        // charged.
        platform::Ref<EpisodeSelectControl> self(this);
        platform::Ref<EpisodeCard> target(card);
        app->ShowGenericError(ErrorGenericDataVO::Create()
                                  ->AddHeaderKey("CP_MODAL_PURCHASE_EPISODE_HEADER")
                                  ->AddMessageBodyKey("CP_MODAL_PURCHASE_EPISODE_BODY")
                                  ->AddVuzezEdir(price)
                                  ->AddBlackButtonWithCopy("CP_MODAL_BUTTON_NO", {})
                                  ->AddWhiteButtonWithCopy("CP_MODAL_BUTTON_YES", [self, target, price] {
                                      EpisodeSelectControl* live = self.get();
                                      if (live && !live->IsDisposed() && target)
                                          live->HandleOnEpisodePurchaseConfirmed(target.get(), price);
                                  }));
        return;
    }
    // Set before the transition, because TransitionToStageCards returns at once without it and
    // PopulateStageCards takes the episode from it.
    m_SelectedCard = card;
    m_EpisodeCardScrollRect->FocusOnIndexImmediate(card->Index());
    TransitionToStageCards();
}

// Payment comes first and decides: if SpendVuzezEdir returns false, for example because the
// balance fell while the dialog was open, the episode stays locked. After a purchase, interaction
// stays off until the card's Unlock calls back.
void EpisodeSelectControl::HandleOnEpisodePurchaseConfirmed(EpisodeCard* card, int64_t price) {
    if (!m_UserData->SpendVuzezEdir(price, VuzezEdirSpendType::EPISODES, "episodestr", true)) return;
    m_UserData->UnlockEpisode(card->World());
    DisableInteraction();
    platform::Ref<EpisodeSelectControl> self(this);
    card->Unlock([self] {
        if (EpisodeSelectControl* live = self.get(); live && !live->IsDisposed()) live->EnableInteraction();
    });
}

void EpisodeSelectControl::HandleOnRerunCardPressed() {
    if (m_UserData && m_UserData->CanPrestige()) ZEPHApplication::Instance()->ShowPrestigeInfo();
}

// Picks the stage card to land on. During a reveal that is the final act whatever the episode's
// progress; otherwise it is the unlocked stage saved for this episode. The stage's integer value
// serves as its index in the carousel.
void EpisodeSelectControl::TransitionToStageCards() {
    if (!m_SelectedCard) return;
    const EpisodeStageType stage = m_NightmareRevealEpisode
                                       ? m_UserData->GetFinalAct()
                                       : m_UserData->GetUnlockedStageForEpisode(m_SelectedCard->World());
    BuildTransitionSequence(StageConstants::EpisodeStageToInt(stage), true);
    ResetMarkers();
    // Moved after the build, so a centring that the stage carousel reports at once from its jump
    // there does not reach the indicator handlers.
    MoveCarouselListeners(m_EpisodeCardScrollRect.get(), m_StageCardScrollRect.get());
}

void EpisodeSelectControl::HandleOnBackPressed() {
    if (!m_SelectedCard || !m_StageCardScrollRect) return;
    // The forward transition switched this carousel off when it completed, so it has to be active
    // again before its cards can be seen sliding back.
    if (m_EpisodeCardScrollRect) m_EpisodeCardScrollRect->object().setActive(true);
    // Starts from the stage now in focus, which need not be the one the level was entered on.
    // m_SelectedCard is left set, because the offsets are worked out around it until the sequence
    // completes.
    BuildTransitionSequence(m_StageCardScrollRect->FocusedIndex(), false);
    ResetMarkers();
    MoveCarouselListeners(m_StageCardScrollRect.get(), m_EpisodeCardScrollRect.get());
}

// Builds one sequence for either direction, with every piece inserted at time 0 so that all of
// them run together. f is the stage index in focus, n the number of stages and s the carousel's
// element spacing. The offsets are the same both ways; the forward flag passed to each Transition
// tells them apart.
void EpisodeSelectControl::BuildTransitionSequence(int f, bool forward) {
    DisableInteraction();
    if (m_BackButton) m_BackButton->setInteractable(forward);
    ZEPHApplication::Instance()->PlayAudioCueOneShot(TRANSITION_SFX, AudioGroup::SFX, 1.0f);
    if (forward) {
        if (m_SelectedCard) m_SelectedCard->SetStackVisibility(false);
        // The stage cards have to exist before the jump to f and the loop over them below. On the
        // way back they are still there from the way in.
        PopulateStageCards();
    }
    if (m_StageCardScrollRect) m_StageCardScrollRect->FocusOnIndexImmediate(f);
    const float s = m_StageCardScrollRect ? m_StageCardScrollRect->ElementSpacing() : 0.0f;
    // Stops a transition that is still running, so that two sequences do not move the same cards.
    m_CardTransitionSequence.kill();
    const int n = m_UserData->GetEpisodeStageCount();
    m_CardTransitionSequence = tw::sequence();
    m_CardTransitionSequence.target(this);
    const int selected = m_SelectedCard ? m_SelectedCard->Index() : 0;
    // Moves only the selected card and its direct neighbours. With s = 100 and f = 1 the
    // neighbours get -300 and 300 and the selected card -(1 + 1.5) * 100 = -250. A card at either
    // end of the list simply has one neighbour fewer.
    for (const platform::Ref<EpisodeCard>& ref : m_EpisodeCards) {
        EpisodeCard* card = ref.get();
        if (!card) continue;
        if (card->Index() == selected - 1)
            m_CardTransitionSequence.insert(
                0.0f, card->Transition(platform::Vec2(0.0f), platform::Vec2(-3.0f * s, 0.0f), forward, 0));
        else if (card->Index() == selected)
            m_CardTransitionSequence.insert(
                0.0f, card->Transition(platform::Vec2(0.0f), platform::Vec2(-(float(f) + 1.5f) * s, 0.0f),
                                       forward, n));
        else if (card->Index() == selected + 1)
            m_CardTransitionSequence.insert(
                0.0f, card->Transition(platform::Vec2(0.0f), platform::Vec2(3.0f * s, 0.0f), forward, 0));
    }
    for (size_t j = 0; j < m_StageCards.size(); ++j) {
        EpisodeStageCard* card = m_StageCards[j].get();
        if (!card) continue;
        const float jj = float(j);
        // The start offsets form a stepped pile. With n = 4, f = 1 and s = 100, card 0 starts at
        // (-200, 8) and card 3 at (100, -16): one spacing to the right and 8 down for each card.
        const platform::Vec2 start(s * (jj + 1.0f + float(f) - float(n)),
                                   4.0f * float(n) - 8.0f * (jj + 1.0f));
        // The end offsets are spread evenly around zero, two spacings apart: with n = 4 and s =
        // 100 they are -300, -100, 100 and 300.
        const platform::Vec2 end(s * (2.0f * jj + 1.0f - float(n)), 0.0f);
        // The last argument falls from n - 1 for the first stage card to 0 for the last, one step
        // below the n given to the selected episode card.
        m_CardTransitionSequence.insert(0.0f, card->Transition(start, end, forward, n - 1 - int(j)));
    }
    if (m_BackButtonGroup) {
        platform::Transform* button = &m_BackButtonGroup->object().transform();
        // Only the way in sets a starting scale, so the button grows from ELEMENT_FADE_SCALE to 1.
        // The way out shrinks it from the scale it has at that moment.
        if (forward) button->setLocalScale(platform::Vec3(ELEMENT_FADE_SCALE));
        m_CardTransitionSequence.insert(
            0.0f, platform::ui::tweenAlpha(m_BackButtonGroup.get(), forward ? 1.0f : 0.0f, ELEMENT_FADE_TIME)
                      .ease(forward ? tw::Ease::InQuad : tw::Ease::OutQuad));
        m_CardTransitionSequence.insert(
            0.0f, tw::localScale(button, forward ? 1.0f : ELEMENT_FADE_SCALE, ELEMENT_FADE_TIME)
                      .ease(forward ? tw::Ease::InQuad : tw::Ease::OutQuad));
    }
    m_CardTransitionSequence.onStart([this] {
        // Moving each card to the front in turn reverses their order: cards 0, 1, 2 end up as 2,
        // 1, 0 among their siblings.
        for (const platform::Ref<EpisodeStageCard>& card : m_StageCards)
            if (card) card->sceneObject().transform().setAsFirstSibling();
        // Drags drive the culling, and a transition is not a drag, so cards are forced visible for
        // its duration. The completion callbacks hand the decision back through
        // UpdateCullingNextFrame.
        for (const platform::Ref<EpisodeCard>& card : m_EpisodeCards)
            if (card && card->Culling()) card->Culling()->ForceVisibility();
        for (const platform::Ref<EpisodeStageCard>& card : m_StageCards)
            if (card && card->Culling()) card->Culling()->ForceVisibility();
    });
    if (forward) {
        m_CardTransitionSequence.onComplete([this, f] {
            if (m_EpisodeCardScrollRect) m_EpisodeCardScrollRect->object().setActive(false);
            // Moving each card to the back in turn restores the order 0, 1, 2 that onStart
            // reversed. The jump to f is then repeated on the restored order.
            for (const platform::Ref<EpisodeStageCard>& card : m_StageCards)
                if (card) card->sceneObject().transform().setAsLastSibling();
            if (m_StageCardScrollRect) m_StageCardScrollRect->FocusOnIndexImmediate(f);
            for (const platform::Ref<EpisodeStageCard>& card : m_StageCards) {
                if (!card) continue;
                // The transition offsets have done their work; at zero the carousel alone decides
                // where the cards sit.
                card->SetOffset(platform::Vec2(0.0f));
                UpdateCullingNextFrame(card.get());
            }
            // Drops the finished sequence, so that the kill in a later transition or in
            // DisposeSelf has nothing left to act on.
            m_CardTransitionSequence = tw::Sequence();
            EnableInteraction();
            // Comes last, since the reveal scrolls the stage carousel and needs the cards at rest.
            if (m_NightmareRevealEpisode) PlayNightmareReveal();
        });
    } else {
        m_CardTransitionSequence.onComplete([this] {
            for (const platform::Ref<EpisodeCard>& card : m_EpisodeCards) {
                if (!card) continue;
                card->UpdateTransform();
                UpdateCullingNextFrame(card.get());
            }
            // The order matters: the stack is shown while the selection is still known, then the
            // selection is cleared, and only then is interaction enabled. EnableScrollRects reads
            // m_SelectedCard, so the other way round it would leave the back button usable on the
            // episode level.
            if (m_SelectedCard) m_SelectedCard->SetStackVisibility(true);
            m_SelectedCard = nullptr;
            ReturnStageCards();
            m_CardTransitionSequence = tw::Sequence();
            EnableInteraction();
        });
    }
}

// Borrows one card for each stage, in the order of GetEpisodeStages, and appends them to
// m_StageCards. PlayNightmareReveal and the focus index rely on that order. Without a selection or
// an AcquireStageCard callback no cards are made.
void EpisodeSelectControl::PopulateStageCards() {
    if (!m_SelectedCard || !AcquireStageCard) return;
    const EpisodeType world = m_SelectedCard->World();
    const EpisodeStageType unlocked = m_UserData->GetUnlockedStageForEpisode(world);
    std::shared_ptr<platform::render::Sprite> background;
    if (const std::shared_ptr<EpisodeDefinition>& episode = m_SelectedCard->Episode()) {
        try {
            if (auto* lookup = velmo::AssetManager::Instance()->GetManagedComponent<velmo::SpriteAtlasLookup>(
                    episode->PromoAssetLibraryLookUp))
                background = lookup->GetSpriteByName(STAGE_CARD_BACKGROUND_NAME);
        } catch (const std::exception& e) {
            // The world's art is not in memory (offline, not on disk): the cards go without it.
            platform::log::warning(std::string("[EpisodeSelect] - ") + e.what());
        }
    }
    platform::Transform* stages = m_StageCardScrollRect && m_StageCardScrollRect->content()
                                      ? m_StageCardScrollRect->content()
                                      : nullptr;
    for (EpisodeStageType stage : m_UserData->GetEpisodeStages()) {
        EpisodeStageCard* card = AcquireStageCard();
        if (!card) continue;
        card->sceneObject().setName(std::string("EpisodeStageCard_") + EnumMemberName(stage));
        card->OnPlayStage.add(this, &EpisodeSelectControl::HandleOnPlayStage);
        // The goal callbacks are passed on before Init, so they are in place for anything it sets
        // up.
        card->AcquireGoalControl = AcquireGoalControl;
        card->ReleaseGoalControl = ReleaseGoalControl;
        card->Init(world, stage, unlocked, background);
        if (stages) card->sceneObject().transform().setParent(stages, false);
        card->OnDisableScrolling.add(this, &EpisodeSelectControl::HandleOnDisableScrolling);
        card->OnEnableScrolling.add(this, &EpisodeSelectControl::HandleOnEnableScrolling);
        m_StageCullTokens.push_back(FollowDrags(m_StageCardScrollRect.get(), card));
        m_StageCards.emplace_back(card);
        // Kept hidden while a reveal is pending, so the card is not seen before
        // PlayNightmareReveal brings it in.
        if (StageConstants::IsNightmareStage(stage) && m_NightmareRevealEpisode) card->Hide();
    }
}

// Takes the culling subscriptions off the carousel before the cards go back, so a returned card no
// longer reacts to drags here. With empty lists it does nothing, which is the case when Init first
// reaches it.
void EpisodeSelectControl::ReturnStageCards() {
    if (m_StageCardScrollRect)
        for (const platform::Event<>::Token& token : m_StageCullTokens)
            m_StageCardScrollRect->OnScrollDrag.remove(token);
    m_StageCullTokens.clear();
    for (const platform::Ref<EpisodeStageCard>& ref : m_StageCards) {
        EpisodeStageCard* card = ref.get();
        if (!card) continue;
        card->Reset();
        if (ReleaseStageCard) ReleaseStageCard(card);
    }
    m_StageCards.clear();
}

void EpisodeSelectControl::HandleOnPlayStage(EpisodeStageType stage) {
    if (!m_SelectedCard) return;
    // Episode, stage and character are copied now, because the game starts only after the tutorial
    // prompt command, when the selection may have changed.
    const EpisodeType world = m_SelectedCard->World();
    const CharacterType character = m_UserData->ActiveCharacter();
    // Ignores further presses while a sequence is under way, so one stage is not started twice.
    // The completion handler clears the member, which allows the next start.
    if (m_PlayStageSequence && !m_PlayStageSequence->IsDisposed()) return;
    m_PlayStageSequence = std::make_shared<velmo::SequentialCommand>();
    m_PlayStageSequence->AppendCommand(std::make_shared<ShowTutorialPromptCommand>());
    m_PlayStageSequence->AppendCommand(
        std::make_shared<velmo::ExecuteActionCommand>([world, stage, character] {
            if (ZEPHApplication* app = ZEPHApplication::Instance()) app->GoToGame(world, stage, character);
        }));
    m_PlayStageSequence->OnComplete.add(
        [this](void*, const velmo::EventArgs&) { m_PlayStageSequence = nullptr; }, this);
    // The completion handler clears m_PlayStageSequence, possibly while Execute is still running.
    // This local reference keeps the command alive until the call returns.
    std::shared_ptr<velmo::SequentialCommand> sequence = m_PlayStageSequence;
    sequence->Execute();
}

// Hides the indicators as well, because they page through ChangeScrollFocusIndex and do not depend
// on the scroll rects being enabled.
void EpisodeSelectControl::HandleOnDisableScrolling() {
    DisableScrollRects();
    if (m_ScrollIndicatorLeft) m_ScrollIndicatorLeft->sceneObject().setActive(false);
    if (m_ScrollIndicatorRight) m_ScrollIndicatorRight->sceneObject().setActive(false);
}

void EpisodeSelectControl::HandleOnEnableScrolling() {
    EnableScrollRects();
    if (m_ScrollIndicatorLeft) m_ScrollIndicatorLeft->sceneObject().setActive(true);
    if (m_ScrollIndicatorRight) m_ScrollIndicatorRight->sceneObject().setActive(true);
}

void EpisodeSelectControl::EnableScrollRects() {
    if (m_EpisodeCardScrollRect) m_EpisodeCardScrollRect->setEnabled(true);
    if (m_StageCardScrollRect) m_StageCardScrollRect->setEnabled(true);
    // There is something to go back to only while a card is selected, so enabling interaction on
    // the episode level leaves the button off.
    if (m_BackButton) m_BackButton->setInteractable(m_SelectedCard != nullptr);
}

void EpisodeSelectControl::DisableScrollRects() {
    if (m_EpisodeCardScrollRect) m_EpisodeCardScrollRect->setEnabled(false);
    if (m_StageCardScrollRect) m_StageCardScrollRect->setEnabled(false);
    if (m_BackButton) m_BackButton->setInteractable(false);
}

// First step of the automatic reveal, run once when the play-in completes. It looks up the
// episode's card, falling back to the first card if none matches, and scrolls there on the next
// frame.
void EpisodeSelectControl::TransitionToNightmareRevealEpisode() {
    OnPlayInComplete.remove(this, &EpisodeSelectControl::TransitionToNightmareRevealEpisode);
    int index = -1;
    for (const platform::Ref<EpisodeCard>& card : m_EpisodeCards)
        if (card && card->World() == *m_NightmareRevealEpisode) {
            index = card->Index();
            break;
        }
    if (index < 0) index = 0;
    platform::Ref<EpisodeSelectControl> self(this);
    velmo::UpdateHandle::CallNextFrame([self, index] {
        EpisodeSelectControl* live = self.get();
        if (!live || live->IsDisposed() || !live->m_EpisodeCardScrollRect) return;
        // Added before the focus request, so even a centring reported at once is heard.
        live->m_EpisodeCardScrollRect->OnElementCentered.add(
            live, &EpisodeSelectControl::HandleOnNightmareRevealEpisodeCentered);
        live->m_EpisodeCardScrollRect->FocusOnIndex(index);
    });
}

void EpisodeSelectControl::HandleOnNightmareRevealEpisodeCentered(int index) {
    // Removed before anything else, so that later scrolling by the user does not press a card.
    if (m_EpisodeCardScrollRect)
        m_EpisodeCardScrollRect->OnElementCentered.remove(
            this, &EpisodeSelectControl::HandleOnNightmareRevealEpisodeCentered);
    platform::Ref<EpisodeSelectControl> self(this);
    // The press waits a frame and so runs outside the carousel's own event. By then the card is in
    // focus, which lets HandleOnEpisodeCardPressed go past its scrolling step. The index is
    // checked at that time, as the list may have been emptied.
    velmo::UpdateHandle::CallNextFrame([self, index] {
        EpisodeSelectControl* live = self.get();
        if (!live || live->IsDisposed() || index < 0 || index >= int(live->m_EpisodeCards.size())) return;
        live->HandleOnEpisodeCardPressed(live->m_EpisodeCards[size_t(index)].get());
    });
}

// Relies on the stage to be revealed being the last card: it scrolls to the end of the list and
// plays the reveal on that card.
void EpisodeSelectControl::PlayNightmareReveal() {
    if (m_StageCards.empty()) return;
    if (m_StageCardScrollRect) m_StageCardScrollRect->FocusOnIndex(int(m_StageCards.size()) - 1);
    EpisodeStageCard* last = m_StageCards.back().get();
    if (!last) return;
    platform::Ref<EpisodeSelectControl> self(this);
    last->PlayReveal([self] {
        EpisodeSelectControl* live = self.get();
        // A value still present means that Init's DisableInteraction is unanswered. If DisposeSelf
        // has already cleared it and enabled interaction, this callback must not do so again.
        if (!live || live->IsDisposed() || !live->m_NightmareRevealEpisode) return;
        live->m_NightmareRevealEpisode.reset();
        live->EnableInteraction();
    });
}

void EpisodeSelectControl::ResetMarkers() {
    if (m_ScrollIndicatorLeft) m_ScrollIndicatorLeft->Reset();
    if (m_ScrollIndicatorRight) m_ScrollIndicatorRight->Reset();
    // -1 stands for no paging in progress, so the next press on an indicator counts from the
    // carousel's focused index.
    m_ScrollMarkerTargetIndex = -1;
}

// A scroll by hand overrides paging with the indicators, so their remembered target is dropped.
void EpisodeSelectControl::HandleOnScrollRectUserInput() {
    ResetMarkers();
}

// The carousel has settled, so the indicators follow the real position. With three cards, index 0
// shows only the right one, 1 shows both and 2 only the left one.
void EpisodeSelectControl::HandleOnScrollRectElementCentered(int index) {
    m_ScrollMarkerTargetIndex = -1;
    if (m_ScrollIndicatorLeft) m_ScrollIndicatorLeft->Toggle(index > 0, false);
    if (m_ScrollIndicatorRight) m_ScrollIndicatorRight->Toggle(index < VisibleCardCount() - 1, false);
}

void EpisodeSelectControl::ChangeScrollFocusIndex(int offset) {
    ElementSnapScrollRect* carousel =
        m_SelectedCard ? m_StageCardScrollRect.get() : m_EpisodeCardScrollRect.get();
    if (!carousel) return;
    // Quick presses add up, because each counts from the previous target instead of the focus,
    // which lags behind. From card 1, two quick presses to the right aim at 2 and then 3.
    const int from = m_ScrollMarkerTargetIndex == -1 ? carousel->FocusedIndex() : m_ScrollMarkerTargetIndex;
    m_ScrollMarkerTargetIndex = from + offset;
    carousel->FocusOnIndex(m_ScrollMarkerTargetIndex);
    if (m_ScrollIndicatorLeft) m_ScrollIndicatorLeft->Toggle(m_ScrollMarkerTargetIndex > 0, true);
    if (m_ScrollIndicatorRight)
        m_ScrollIndicatorRight->Toggle(m_ScrollMarkerTargetIndex < VisibleCardCount() - 1, true);
}

void EpisodeSelectControl::HandleOnAbilityControlPressed(AbilityControl* control) {
    auto* slot = dynamic_cast<AbilityLoadoutControl*>(control);
    if (!slot || !m_UserData) return;
    ZEPHApplication* app = ZEPHApplication::Instance();
    const int32_t unlocked = m_UserData->UnlockedAbilitySlotCount();
    // Slots are unlocked in order, so the count is also the index of the next one to buy. With one
    // slot unlocked, pressing slot 1 or slot 2 offers the same purchase, the second slot.
    if (slot->Index() >= unlocked) {
        const int64_t cost = AbilityConstants::GetNextSlotCost();
        if (m_UserData->VuzezEdir() < cost) {
            app->ShowInsufficientVuzezEdirError(cost);
            return;
        }
        const char* ordinal = unlocked == 0   ? "your First"
                              : unlocked == 1 ? "a Second"
                                              : "the Third and Final";
        platform::Ref<EpisodeSelectControl> self(this);
        app->ShowGenericError(
            ErrorGenericDataVO::Create()
                ->AddHeaderRaw("Unlock Slot")
                ->AddMessageBodyRaw(std::string("Would you like to unlock ") + ordinal + " ability slot?")
                ->AddVuzezEdir(cost)
                ->AddBlackButtonRaw("NO", {})
                ->AddWhiteButtonRaw("YES", [self, cost] {
                    if (EpisodeSelectControl* live = self.get(); live && !live->IsDisposed())
                        live->HandleOnUnlockSlotConfirmed(cost);
                }));
        return;
    }
    // Remembered for HandleOnToggleAbilityEquipped, which tries this slot first when an ability is
    // equipped.
    m_SelectedAbilityControl = slot;
    // Chooses the ability to show: the one in the slot, else the first unlocked one in
    // ABILITY_ORDER, else FIRST_ABILITY when nothing is unlocked yet.
    AbilityType ability = AbilityConstants::FIRST_ABILITY;
    if (slot->Ability()) {
        ability = slot->Ability()->Type;
    } else {
        for (AbilityType type : AbilityConstants::ABILITY_ORDER)
            if (m_UserData->IsAbilityUnlocked(type)) {
                ability = type;
                break;
            }
    }
    OnShowAbilityUpgrade.raise(ability);
}

// Reads the count again when the purchase is confirmed and raises it by one only if the payment
// succeeds. Every slot then refreshes its state, since the new count can affect more than the one
// pressed.
void EpisodeSelectControl::HandleOnUnlockSlotConfirmed(int64_t cost) {
    const int32_t count = m_UserData->UnlockedAbilitySlotCount();
    if (!m_UserData->SpendVuzezEdir(cost, VuzezEdirSpendType::ABILITY_SLOTS,
                                    "ABILITY_SLOT_" + std::to_string(count + 2), true))
        return;
    m_UserData->SetUnlockedAbilitySlotCount(count + 1);
    for (const platform::Ref<AbilityLoadoutControl>& slot : m_AbilityControls)
        if (slot) slot->UpdateState();
}

// Takes the ability out if an unlocked slot holds it and puts it in otherwise. The result is saved
// straight away, so the slots and the user data agree after each toggle.
void EpisodeSelectControl::HandleOnToggleAbilityEquipped(AbilityType type) {
    if (!m_UserData) return;
    const int32_t unlocked = m_UserData->UnlockedAbilitySlotCount();
    std::vector<AbilityLoadoutControl*> slots;
    for (const platform::Ref<AbilityLoadoutControl>& slot : m_AbilityControls)
        if (slot && slot->Index() < unlocked) slots.push_back(slot.get());
    bool removed = false;
    for (AbilityLoadoutControl* slot : slots)
        if (slot->Ability() && slot->Ability()->Type == type) {
            slot->SetAbility(std::shared_ptr<AbilityDefinition>());
            removed = true;
            break;
        }
    if (!removed) {
        AbilityLoadoutControl* target = m_SelectedAbilityControl.get();
        // The pressed slot is used if it is empty, otherwise the first empty unlocked one. If all
        // are taken, the pressed slot stays the target and its ability is replaced; with no
        // remembered slot either, nothing changes.
        if (!target || target->Ability()) {
            for (AbilityLoadoutControl* slot : slots)
                if (!slot->Ability()) {
                    target = slot;
                    break;
                }
        }
        if (target) target->SetAbility(type);
    }
    // Saved without gaps: abilities in slots 0 and 2 become two entries, and the next
    // UpdateLoadout shows them in slots 0 and 1.
    std::vector<AbilityType> loadout;
    for (const platform::Ref<AbilityLoadoutControl>& slot : m_AbilityControls)
        if (slot && slot->Ability()) loadout.push_back(slot->Ability()->Type);
    m_UserData->SetAbilityLoadout(loadout);
}

void EpisodeSelectControl::DisposeSelf() {
    // A reveal cut short still owes an EnableInteraction. Clearing the value first makes a late
    // reveal callback return early.
    if (m_NightmareRevealEpisode) {
        m_NightmareRevealEpisode.reset();
        EnableInteraction();
    }
    if (std::shared_ptr<velmo::BindingHelper> bindings = m_Bindings.lock())
        bindings->OnPropertyChanged.remove(this, &EpisodeSelectControl::HandleOnUserPropertyChanged);
    m_UserData = nullptr;
    // Borrowed stage cards go back through ReleaseStageCard, whereas the episode cards were
    // created by this view and are disposed of below.
    ReturnStageCards();
    if (m_EpisodeCardScrollRect)
        for (const platform::Event<>::Token& token : m_EpisodeCullTokens)
            m_EpisodeCardScrollRect->OnScrollDrag.remove(token);
    m_EpisodeCullTokens.clear();
    for (const platform::Ref<EpisodeCard>& ref : m_EpisodeCards)
        if (EpisodeCard* card = ref.get()) card->Dispose();
    m_EpisodeCards.clear();
    // The sequence's callbacks capture this directly, so it has to be stopped before the view goes
    // away.
    m_CardTransitionSequence.kill();
    // Moving the pointer out leaves the member null before Dispose runs, so anything that call
    // sets off finds no sequence there.
    if (std::shared_ptr<velmo::SequentialCommand> sequence = std::move(m_PlayStageSequence))
        if (!sequence->IsDisposed()) sequence->Dispose();
    AbstractZEPHSubView::DisposeSelf();
}

}  // namespace kvo::zeph
