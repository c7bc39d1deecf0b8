/*
 * Builds a pickable list of rows from a shared DropdownVO and writes the player's pick back into
 * that same object. Setup creates the rows and hides the groups, PlayIn fades them up, and the
 * buttons start listening in InitAfterPlayInComplete, so clicks during the fade do nothing. A
 * row's OnSelected leads to HandleOnCellSelected, which updates the list's SelectedCell, and the
 * done button's state is derived from that. Both button handlers end in ClearSelf, and DisposeSelf
 * releases the rows, the running sequence and the pending one-frame call.
 */
#include "ui/menu/modal_dropdown_controller.hpp"

#include "framework/assets/asset_manager.hpp"
#include "framework/core/action_extensions.hpp"
#include "framework/core/subscriber.hpp"
#include "framework/delayed/update_handle.hpp"
#include "platform/base/text.hpp"
#include "platform/tween/ease.hpp"
#include "platform/ui/tweens.hpp"
#include "run/input/input_manager.hpp"
#include "ui/menu/dropdown_cell.hpp"
#include "ui/menu/dropdown_vo.hpp"
#include "ui/menu/modal_dropdown_content.hpp"
#include "util/sequence_extensions.hpp"

namespace kvo::zeph {

namespace {

namespace tween = platform::tween;

// Appends (or inserts at `at`) the group's alpha tween; a missing group adds nothing.
void AddAlpha(tween::Sequence& sequence, float at, platform::ui::CanvasGroup* group, float end,
              float duration) {
    if (group)
        sequence.insert(at, platform::ui::tweenAlpha(group, end, duration).ease(tween::Ease::InOutQuad));
}

// Graphic counterpart of the overload above. It uses the same easing, so DimImage and BGGroup stay
// in step when given the same start and duration.
void AddAlpha(tween::Sequence& sequence, float at, platform::ui::Graphic* graphic, float end,
              float duration) {
    if (graphic)
        sequence.insert(at, platform::ui::tweenAlpha(graphic, end, duration).ease(tween::Ease::InOutQuad));
}

}  // namespace

// The list is shared with the caller, so a pick made here is visible to other holders of it. A
// null list is tolerated: the modal then has no rows and its done button stays disabled.
ModalDropdownController::ModalDropdownController(std::shared_ptr<DropdownVO> data, bool showCart)
    : AbstractZEPHController(CONTENT_GROUP_ID, CONTENT_TEMPLATE_ID, {"LibraryCoreUIAssets"}),
      m_DataVO(std::move(data)),
      m_ShowCart(showCart) {}

ModalDropdownController::~ModalDropdownController() = default;

void ModalDropdownController::InitAfterTemplateLoadComplete() {
    AbstractZEPHController::InitAfterTemplateLoadComplete();
    // Sent before the content check, so the pause goes out even if the template yields no content.
    InputManager::Instance()->DispatchGamePaused();
    m_Content = GetContent<ModalDropdownContent>();
    if (!m_Content) return;
    ModalDropdownContent& c = *m_Content;
    if (c.HeaderLbl && m_DataVO) c.HeaderLbl->setText(platform::base::toUpperInvariant(m_DataVO->HeaderLbl));
    if (c.MerchCartElement) c.MerchCartElement->setActive(m_ShowCart);
    if (m_DataVO) {
        std::shared_ptr<velmo::AssetManager> assets = velmo::AssetManager::Instance();
        for (const auto& entry : m_DataVO->Cells) {
            auto* row = assets->CreateUnmanagedComponent<DropdownCell>(DropdownCell::TEMPLATE_ID);
            row->Init(entry, c.DropdownContent.get());
            // Each row reports its own pick, and the handler then updates all the rows together.
            row->OnSelected.add(this, &ModalDropdownController::HandleOnCellSelected);
            m_Cells.emplace_back(row);
        }
    }
    // A list that arrives with SelectedCell already set enables the done button from the start.
    UpdateDoneButton();
    // PlayIn raises these groups to 1, so they must start at 0 or the modal would be visible
    // before its fade.
    for (platform::ui::CanvasGroup* group : {c.BGGroup.get(), c.HeaderGroup.get(), c.ContentGroup.get()})
        if (group) group->setAlpha(0.0f);
}

// Has to run after every change to SelectedCell, since nothing else refreshes the button.
void ModalDropdownController::UpdateDoneButton() {
    if (m_Content && m_Content->DoneBtn)
        m_Content->DoneBtn->setInteractable(m_DataVO && m_DataVO->SelectedCell);
}

// Goes over all rows so that at most one stays selected: picking the second of three gives false,
// true, false. Picking the selected row again keeps it selected rather than toggling it.
void ModalDropdownController::HandleOnCellSelected(DropdownCell* row) {
    m_SelectedCell = row;
    for (const auto& ref : m_Cells) {
        DropdownCell* cell = ref.get();
        if (!cell) continue;
        if (cell == row) {
            cell->SetIsSelected(true);
            if (m_DataVO) m_DataVO->SelectedCell = cell->DataVO();
        } else {
            cell->SetIsSelected(false);
        }
    }
    // Must follow the loop, which stores the pick that this call reads.
    UpdateDoneButton();
}

void ModalDropdownController::HandleDoneBtnOnClick() {
    // A listener may release the last outside reference to the modal, and this local one keeps it
    // alive until the method ends.
    auto self = shared_from_this();
    // Unbinding before the dispatch prevents a second click from raising OnElementChosen again.
    UnbindButtons();
    velmo::ActionExtensions::Dispatch(OnElementChosen, m_DataVO.get());
    // A listener may already have disposed the modal, in which case it must not be cleared twice.
    if (!IsDisposed()) ClearSelf();
}

// Raises no event. A row picked earlier remains recorded in the shared list, so listeners to
// OnElementChosen are the ones who can tell a confirmed pick from an abandoned one.
void ModalDropdownController::HandleCloseBtnOnClick() {
    auto self = shared_from_this();
    UnbindButtons();
    ClearSelf();
}

void ModalDropdownController::PlayIn() {
    ModalDropdownContent* c = m_Content.get();
    if (c && c->HeaderContainer) {
        // The header is switched off here and on again one frame later, which makes it go through
        // a fresh activation.
        c->HeaderContainer->setActive(false);
        m_DelayedExecutionHandle = velmo::UpdateHandle::Create("DropdownContent");
        m_DelayedExecutionHandle->CallLaterFrames(ONE_FRAME, [weak = weak_from_this(), this] {
            // The weak reference is tested first because the members may only be touched while the
            // modal lives. DisposeSelf empties m_Content, so a disposed modal stops here too.
            if (weak.expired() || !m_Content || !m_Content->HeaderContainer) return;
            m_Content->HeaderContainer->setActive(true);
        });
    }
    KillSequence();
    m_PlayInOutSequence = tween::sequence();
    if (c) {
        // The backdrop fades from 0 to 0.2 s and the header from 0.12 to 0.32 s, so the two
        // overlap by 0.08 s.
        AddAlpha(m_PlayInOutSequence, 0.0f, c->BGGroup.get(), 1.0f, ANIMATION_DURATION);
        AddAlpha(m_PlayInOutSequence, 0.0f, c->DimImage.get(), 1.0f, ANIMATION_DURATION);
        AddAlpha(m_PlayInOutSequence, ANIMATION_INSERT, c->HeaderGroup.get(), 1.0f, ANIMATION_DURATION);
        SequenceExtensions::InsertFadeIn(m_PlayInOutSequence, ANIMATION_INSERT, c->ContentGroup.get(), true,
                                         ANIMATION_DURATION, POP_SCALE);
    }
    m_PlayInOutSequence.target(this).onComplete([this] {
        // The finished sequence is dropped before PlayInComplete, so later code that kills the
        // sequence does not act on a completed one.
        m_PlayInOutSequence = tween::Sequence();
        velmo::Subscriber::Instance().Issue(SHOWING_NOTIFICATION);
        PlayInComplete();
    });
}

void ModalDropdownController::InitAfterPlayInComplete() {
    AbstractZEPHController::InitAfterPlayInComplete();
    if (!m_Content) return;
    // Removing first keeps one subscription per button if this runs more than once.
    UnbindButtons();
    if (m_Content->CloseBtn)
        m_Content->CloseBtn->onClick.add(this, &ModalDropdownController::HandleCloseBtnOnClick);
    if (m_Content->DoneBtn)
        m_Content->DoneBtn->onClick.add(this, &ModalDropdownController::HandleDoneBtnOnClick);
}

void ModalDropdownController::PlayOut() {
    UnbindButtons();
    KillSequence();
    m_PlayInOutSequence = tween::sequence();
    if (ModalDropdownContent* c = m_Content.get()) {
        // Reverses the order of PlayIn: header and content leave first and the backdrop follows at
        // 0.12 s. With the backdrop ending at 0.32 s, the appended 0.1 s wait puts completion at
        // 0.42 s.
        AddAlpha(m_PlayInOutSequence, 0.0f, c->HeaderGroup.get(), 0.0f, ANIMATION_DURATION);
        SequenceExtensions::InsertFadeOut(m_PlayInOutSequence, 0.0f, c->ContentGroup.get(), true,
                                          ANIMATION_DURATION, POP_SCALE);
        AddAlpha(m_PlayInOutSequence, ANIMATION_INSERT, c->BGGroup.get(), 0.0f, ANIMATION_DURATION);
        AddAlpha(m_PlayInOutSequence, ANIMATION_INSERT, c->DimImage.get(), 0.0f, ANIMATION_DURATION);
    }
    m_PlayInOutSequence.appendInterval(PLAY_OUT_COMPLETE_DELAY);
    m_PlayInOutSequence.target(this).onComplete([this] {
        m_PlayInOutSequence = tween::Sequence();
        PlayOutComplete();
    });
    velmo::Subscriber::Instance().Issue(HIDING_NOTIFICATION);
}

// Also called when nothing is bound, such as before the first add, so the removals must stay
// harmless in that state.
void ModalDropdownController::UnbindButtons() {
    if (!m_Content) return;
    if (m_Content->CloseBtn)
        m_Content->CloseBtn->onClick.remove(this, &ModalDropdownController::HandleCloseBtnOnClick);
    if (m_Content->DoneBtn)
        m_Content->DoneBtn->onClick.remove(this, &ModalDropdownController::HandleDoneBtnOnClick);
}

void ModalDropdownController::KillSequence() {
    m_PlayInOutSequence.kill();
    m_PlayInOutSequence = tween::Sequence();
}

void ModalDropdownController::DisposeSelf() {
    m_DataVO = nullptr;
    OnElementChosen.clear();
    // Needs m_Content, so it has to come before that reference is cleared below.
    UnbindButtons();
    KillSequence();
    // The rows were created unmanaged, so this controller has to dispose them itself.
    for (auto& row : m_Cells)
        if (row) row->Dispose();
    m_Cells.clear();
    if (m_DelayedExecutionHandle) m_DelayedExecutionHandle->Dispose();
    m_DelayedExecutionHandle = nullptr;
    m_Content = nullptr;
    AbstractZEPHController::DisposeSelf();
}

}  // namespace kvo::zeph
