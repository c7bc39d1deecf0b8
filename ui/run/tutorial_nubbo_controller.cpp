/*
 * Runs the figure of the tutorial along two paths that meet in shared state. Input events from the
 * InputManager land in the Handle methods, which start tweens and record what happened: the lane,
 * the jump count and the axe flag. Each update then compares that state with the goal of the
 * prompt's current page and, when it is met, asks the prompt to move on and places the next item
 * or panel where one is needed. Init must come first, since it supplies the prompt, the input hub
 * and the update handle; TutorialPromptClosing or DisposeSelf ends both paths.
 */
#include "ui/run/tutorial_nubbo_controller.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "actors/character_weapon_holding_slot.hpp"
#include "framework/collections/collection_extensions.hpp"
#include "framework/delayed/update_handle.hpp"
#include "platform/tween/transform_tweens.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/tweens.hpp"
#include "run/input/input_manager.hpp"
#include "ui/run/prompt_tutorial_controller.hpp"

namespace kvo::zeph {

namespace {

using platform::tween::Ease;

// The enum value is the index, so Lane must run LEFT, MIDDLE, RIGHT from zero to match the array:
// LEFT gives 200, MIDDLE 0 and RIGHT -200.
float LaneX(Lane lane) {
    return TutorialNubboController::LANE_X_POSITIONS[static_cast<size_t>(lane)];
}

// A sequence on real time that dies with its owner.
platform::tween::Sequence NewSequence(const platform::Trackable* owner) {
    return platform::tween::sequence().target(owner).update(platform::tween::UpdateType::Normal, true);
}

}  // namespace

void TutorialNubboController::Init(const std::shared_ptr<PromptTutorialController>& prompt) {
    // Held weakly, so the figure does not keep the prompt alive; each use has to lock it first.
    m_ParentController = prompt;
    m_CurrentLane = Lane::MIDDLE;
    m_InputManager = InputManager::Instance();
    // A repeated Init disposes the old handle first, so that a single handle drives Update.
    if (m_UpdateHandle) m_UpdateHandle->Dispose();
    m_UpdateHandle = velmo::UpdateHandle::Create(UPDATE_HANDLE_ID);
    m_UpdateHandle->OnUpdate.add(this, &TutorialNubboController::Update);
    AddListeners();
}

void TutorialNubboController::TutorialPromptClosing() {
    if (m_UpdateHandle) m_UpdateHandle->Dispose();
    m_UpdateHandle = nullptr;
    RemoveListeners();
}

void TutorialNubboController::DisposeSelf() {
    // Listeners go before m_InputManager is cleared below, because unsubscribing needs that
    // pointer. After TutorialPromptClosing this call finds nothing bound and returns.
    RemoveListeners();
    // The completion callbacks capture this, so no sequence may outlive the controller.
    for (platform::tween::Sequence* sequence :
         {&m_ChangeLaneSequence, &m_JumpSequence, &m_StompSequence, &m_AxeThrowSequence})
        Kill(*sequence);
    if (m_UpdateHandle) m_UpdateHandle->Dispose();
    m_UpdateHandle = nullptr;
    m_InputManager = nullptr;
    m_ParentController.reset();
    velmo::VBehaviour::DisposeSelf();
}

// Also swaps in an empty sequence, so the member keeps no handle to a finished tween and IsPlaying
// sees it as idle.
void TutorialNubboController::Kill(platform::tween::Sequence& sequence) {
    sequence.kill();
    sequence = platform::tween::Sequence();
}

// Gives -1 when the prompt is gone. That matches no page, so the jump, stomp and throw handlers
// turn away and no panel is moved.
int TutorialNubboController::CurrentPage() const {
    std::shared_ptr<PromptTutorialController> prompt = m_ParentController.lock();
    return prompt ? prompt->CurrentPage() : -1;
}

void TutorialNubboController::AddListeners() {
    // The flag keeps each handler subscribed once however often this is called. Without an input
    // manager nothing is bound and the flag stays clear, so a later call can still bind.
    if (m_ListenersBound || !m_InputManager) return;
    m_ListenersBound = true;
    if (InputControl) InputControl->setRaycastTarget(true);
    m_InputManager->OnCharacterJump.add(this, &TutorialNubboController::HandleJump);
    m_InputManager->OnCharacterStomp.add(this, &TutorialNubboController::HandleStomp);
    m_InputManager->OnCharacterChangeLaneLeft.add(this, &TutorialNubboController::HandleChangeLaneLeft);
    m_InputManager->OnCharacterChangeLaneRight.add(this, &TutorialNubboController::HandleChangeLaneRight);
    m_InputManager->OnCharacterFireWeapon.add(this, &TutorialNubboController::HandleFireWeapon);
}

void TutorialNubboController::RemoveListeners() {
    if (!m_ListenersBound) return;
    m_ListenersBound = false;
    if (InputControl) InputControl->setRaycastTarget(false);
    if (!m_InputManager) return;
    m_InputManager->OnCharacterJump.remove(this, &TutorialNubboController::HandleJump);
    m_InputManager->OnCharacterStomp.remove(this, &TutorialNubboController::HandleStomp);
    m_InputManager->OnCharacterChangeLaneLeft.remove(this, &TutorialNubboController::HandleChangeLaneLeft);
    m_InputManager->OnCharacterChangeLaneRight.remove(this, &TutorialNubboController::HandleChangeLaneRight);
    m_InputManager->OnCharacterFireWeapon.remove(this, &TutorialNubboController::HandleFireWeapon);
}

void TutorialNubboController::Update() {
    std::shared_ptr<PromptTutorialController> prompt = m_ParentController.lock();
    // During a page transition no goal is tested, but input still changes the state. The lane
    // flags last until the check resumes, while a jump count can fall back to zero on landing
    // before then.
    if (!prompt || prompt->AnimationInProgress()) return;
    // m_CurrentLane switches at the start of a lane change, so the tween must have ended too
    // before the figure counts as being at the item.
    const bool inItemLane = !IsPlaying(m_ChangeLaneSequence) && m_CurrentLane == m_ItemLane;
    switch (prompt->CurrentPage()) {
        case 0:
            if (m_ChangedLaneLeft && m_ChangedLaneRight) NextPage(true);
            break;
        case JUMP_PAGE:
            if (m_JumpCount >= 1) NextPage(true);
            break;
        case DOUBLE_JUMP_PAGE:
            if (m_JumpCount >= 2) NextPage(true);
            break;
        case STOMP_PAGE:
            // Met as soon as the stomp starts, not when it lands. Move refuses input during a
            // stomp, so the lane is steady while the axe gets its place.
            if (IsPlaying(m_StompSequence)) {
                RandomizeItemLane(AxeRT.get());
                NextPage(false);
            }
            break;
        case PICKUP_AXE_PAGE:
            if (inItemLane) {
                PickUpAxe();
                NextPage(true);
            }
            break;
        case THROW_AXE_PAGE:
            // Set by the completion of the throw, so the page stays until the axe has faded out.
            if (m_AxeThrown) {
                RandomizeItemLane(VuzezEdirRT.get());
                NextPage(false);
            }
            break;
        case 6:
            if (inItemLane) {
                // The new lane differs from the current one, so the next page's goal cannot be met
                // by standing still.
                RandomizeItemLane(HealthRT.get());
                NextPage(false);
            }
            break;
        case 7:
            if (inItemLane) NextPage(false);
            break;
        default:
            break;
    }
}

// The pages reached with reposition set are 1, 2, 3 and 5, the ones for which
// AdjustTutorialPositioning has a panel. The adjustment comes after CheckForNextPage because it
// picks the panel from the page index at that moment.
void TutorialNubboController::NextPage(bool reposition) {
    std::shared_ptr<PromptTutorialController> prompt = m_ParentController.lock();
    if (!prompt) return;
    prompt->CheckForNextPage();
    if (reposition) AdjustTutorialPositioning(m_CurrentLane);
}

void TutorialNubboController::HandleChangeLaneLeft() {
    // Recorded even if the figure is already in the outer lane, so on page 0 one swipe each way,
    // in either order, meets the goal. On other pages a swipe sets the flag back to false.
    m_ChangedLaneLeft = CurrentPage() == 0;
    Move(Lane::LEFT);
}

void TutorialNubboController::HandleChangeLaneRight() {
    m_ChangedLaneRight = CurrentPage() == 0;
    Move(Lane::RIGHT);
}

void TutorialNubboController::Move(Lane direction) {
    if (IsPlaying(m_StompSequence) || !NubboRT) return;
    Lane target = m_CurrentLane;
    if (direction == Lane::LEFT) {
        if (m_CurrentLane == Lane::LEFT) return;
        target = m_CurrentLane == Lane::MIDDLE ? Lane::LEFT : Lane::MIDDLE;
    } else {
        if (m_CurrentLane == Lane::RIGHT) return;
        target = m_CurrentLane == Lane::MIDDLE ? Lane::RIGHT : Lane::MIDDLE;
    }
    // The panel and m_CurrentLane take the target before the tween starts, so a second swipe in
    // mid-move steps on from the lane being approached.
    AdjustTutorialPositioning(target);
    m_CurrentLane = target;

    Kill(m_ChangeLaneSequence);
    platform::Transform* figure = NubboRT.get();
    const float targetX = LaneX(target);
    // The duration follows the distance left: from x 0 to 200 it is 200 / 200 * 0.25 = 0.25 s,
    // turning back at x 100 takes 0.125 s, and two quick swipes from -200 to 200 take up to 0.5 s.
    // The floor of 0.05 s applies to very short moves.
    const float d = std::max(
        std::abs(targetX - figure->localPosition().x) / LANE_DISTANCE * ANIMATION_LANE_CHANGE_DURATION,
        0.05f);
    const float turn = direction == Lane::LEFT ? ANIMATION_LANE_Y_ROTATE : -ANIMATION_LANE_Y_ROTATE;
    m_ChangeLaneSequence = NewSequence(this);
    m_ChangeLaneSequence.append(
        platform::tween::localRotate(figure, platform::Vec3(0.0f, turn, 0.0f), d / 2.0f).ease(Ease::InCirc));
    m_ChangeLaneSequence.append(
        platform::tween::localRotate(figure, platform::Vec3(0.0f), d / 2.0f).ease(Ease::InCirc));
    m_ChangeLaneSequence.insert(0.0f, platform::tween::localMoveX(figure, targetX, d).ease(Ease::InOutCirc));
    m_ChangeLaneSequence.onComplete([this] { Kill(m_ChangeLaneSequence); });
}

void TutorialNubboController::HandleJump() {
    const int page = CurrentPage();
    // Page 0 takes no jumps; the same test also catches the -1 of a missing prompt.
    if (page <= 0 || m_JumpCount >= MAX_JUMP_COUNT || IsPlaying(m_StompSequence) || !NubboRT) return;
    ++m_JumpCount;
    // On the single-jump page a second swipe in the air is counted, but the running jump plays on
    // unchanged.
    if (page == JUMP_PAGE && m_JumpCount > 1) return;

    Kill(m_JumpSequence);
    platform::Transform* figure = NubboRT.get();
    const float y = figure->localPosition().y;
    const float half = ANIMATION_JUMP_BASE_DURATION / 2.0f;
    m_JumpSequence = NewSequence(this);
    m_JumpSequence.append(
        platform::tween::localScale(figure, platform::Vec3(1.0f, ANIMATION_JUMP_Y_SCALE, 1.0f), half)
            .ease(Ease::InCirc));
    m_JumpSequence.append(
        platform::tween::localScale(figure, platform::Vec3(1.0f), half).ease(Ease::OutCirc));
    m_JumpSequence.insert(
        0.0f, platform::tween::localMoveY(figure, y + HEIGHT_DISTANCE, ANIMATION_JUMP_BASE_DURATION)
                  .ease(Ease::OutQuad));
    // The fall starts at 0.35 s, after the rise, and lasts 0.35 s per jump: a first jump takes 0.7
    // s in all, a second 0.35 + 0.7 = 1.05 s from its own start. The rise begins at the current
    // height, so a second jump from y 250 peaks at 500.
    m_JumpSequence.append(platform::tween::localMoveY(
                              figure, 0.0f, static_cast<float>(m_JumpCount) * ANIMATION_JUMP_BASE_DURATION)
                              .ease(Ease::InQuad));
    m_JumpSequence.onStart([this] {
        if (NubboRT) NubboRT->setLocalScale(platform::Vec3(1.0f));
    });
    // The count covers one flight; landing sets it back to zero and allows two jumps again.
    m_JumpSequence.onComplete([this] {
        m_JumpCount = 0;
        Kill(m_JumpSequence);
    });
}

void TutorialNubboController::HandleStomp() {
    // A stomp needs a jump in progress, which a nonzero count tells.
    if (CurrentPage() < STOMP_PAGE || m_JumpCount == 0 || !NubboRT) return;
    // The jump has to go because its fall would move the same y. Resetting the count then passes
    // to the stomp's own completion.
    Kill(m_JumpSequence);
    Kill(m_StompSequence);
    platform::Transform* figure = NubboRT.get();
    m_StompSequence = NewSequence(this);
    // Stretches for 0.3 s and shrinks back in the remaining 0.4 - 0.3 = 0.1 s, while the drop
    // spans the whole 0.4 s.
    m_StompSequence.append(platform::tween::localScale(figure,
                                                       platform::Vec3(1.0f, ANIMATION_STOMP_Y_SCALE, 1.0f),
                                                       ANIMATION_STOMP_Y_SCALE_DURATION)
                               .ease(Ease::InOutCirc));
    m_StompSequence.append(
        platform::tween::localScale(figure, platform::Vec3(1.0f),
                                    ANIMATION_STOMP_BASE_DURATION - ANIMATION_STOMP_Y_SCALE_DURATION)
            .ease(Ease::InCirc));
    m_StompSequence.insert(
        0.0f, platform::tween::localMoveY(figure, 0.0f, ANIMATION_STOMP_BASE_DURATION).ease(Ease::OutBounce));
    m_StompSequence.onStart([this] {
        if (NubboRT) NubboRT->setLocalScale(platform::Vec3(1.0f));
    });
    m_StompSequence.onComplete([this] {
        m_JumpCount = 0;
        Kill(m_StompSequence);
    });
}

void TutorialNubboController::PickUpAxe() {
    if (IsPlaying(m_StompSequence) || !AxeRT || !NubboRT) return;
    auto* slot = NubboRT->object().getInChildren<CharacterWeaponHoldingSlot>(true);
    if (!slot) return;
    // As a child of the slot the axe follows the figure; the zero position puts it at the slot's
    // origin.
    AxeRT->setParent(&slot->object().transform(), false);
    AxeRT->setLocalPosition(platform::Vec3(0.0f));
}

void TutorialNubboController::HandleFireWeapon() {
    if (CurrentPage() != THROW_AXE_PAGE || IsPlaying(m_StompSequence) || IsPlaying(m_AxeThrowSequence) ||
        !AxeRT || !NubboRT)
        return;
    platform::Transform* axe = AxeRT.get();
    const float y = axe->localPosition().y;
    m_AxeThrowSequence = NewSequence(this);
    m_AxeThrowSequence.append(
        platform::tween::localMoveY(axe, y + ANIMATION_THROW_Y_POSITION, ANIMATION_THROW_BASE_DURATION)
            .ease(Ease::OutBack));
    m_AxeThrowSequence.join(
        platform::tween::localScale(axe, 0.0f, ANIMATION_THROW_BASE_DURATION).ease(Ease::Linear));
    // One turn in a third of a second, six times.
    m_AxeThrowSequence.join(platform::tween::localRotate(axe, platform::Vec3(-360.0f, 0.0f, 0.0f),
                                                         1.0f / 3.0f, platform::tween::RotateMode::AddLocal)
                                .ease(Ease::Linear)
                                .loops(ANIMATION_THROW_ROTATION_AMOUNT));
    // The fade starts at 1.0 s and lasts 2.0 - 1.0 = 1.0 s, so it ends together with the rise, the
    // shrink and the six turns.
    if (auto* image = axe->object().get<platform::ui::Image>())
        m_AxeThrowSequence.insert(
            ANIMATION_THROW_FADE_INSERT,
            platform::ui::tweenAlpha(image, 0.0f, ANIMATION_THROW_BASE_DURATION - ANIMATION_THROW_FADE_INSERT)
                .ease(Ease::Linear));
    // The axe leaves the figure as the throw starts, or it would follow the figure's further
    // moves. The sibling index then puts the figure after the axe.
    m_AxeThrowSequence.onStart([this] {
        if (!AxeRT || !NubboRT) return;
        AxeRT->setParent(NubboRT->parent(), true);
        NubboRT->setSiblingIndex(AxeRT->siblingIndex() + 1);
    });
    m_AxeThrowSequence.onComplete([this] {
        m_AxeThrown = true;
        if (AxeRT) AxeRT->object().setActive(false);
        Kill(m_AxeThrowSequence);
    });
}

void TutorialNubboController::RandomizeItemLane(platform::ui::RectTransform* item) {
    // Two lanes remain, so the list is never empty: from LEFT the pick is MIDDLE or RIGHT, x 0 or
    // -200. m_ItemLane is set even when the item is missing, so the page goal can still be
    // reached.
    std::vector<Lane> lanes;
    for (Lane lane : LANE_ENUM_POSITIONS)
        if (lane != m_CurrentLane) lanes.push_back(lane);
    m_ItemLane = velmo::CollectionExtensions::GetAtRandom(lanes);
    if (item) item->setLocalPosition(platform::Vec3(LaneX(m_ItemLane), item->localPosition().y, 0.0f));
}

void TutorialNubboController::AdjustTutorialPositioning(Lane lane) {
    platform::ui::RectTransform* panel = nullptr;
    float x = 0.0f;
    switch (CurrentPage()) {
        case JUMP_PAGE:
        case DOUBLE_JUMP_PAGE:
        case STOMP_PAGE:
            panel = CurrentPage() == JUMP_PAGE          ? Page2RT.get()
                    : CurrentPage() == DOUBLE_JUMP_PAGE ? Page3RT.get()
                                                        : Page4RT.get();
            // The panel goes to a lane the figure is not in: LEFT, at +200, sends it to -200,
            // while MIDDLE and RIGHT send it to +200.
            x = lane == Lane::LEFT ? -LANE_DISTANCE : LANE_DISTANCE;
            break;
        case THROW_AXE_PAGE:
            panel = Page6RT.get();
            // The same rule with the middle lane falling on the other side: RIGHT, at -200, sends
            // the panel to +200, while MIDDLE and LEFT send it to -200.
            x = lane == Lane::RIGHT ? LANE_DISTANCE : -LANE_DISTANCE;
            break;
        default:
            return;
    }
    if (panel) panel->setLocalPosition(platform::Vec3(x, panel->localPosition().y, 0.0f));
}

}  // namespace kvo::zeph
