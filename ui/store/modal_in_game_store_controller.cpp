/*
 * Builds the tabbed store once its template has loaded, then runs it until the player closes it.
 * Loading fills in the texts, sizes the grids, creates one cell for each item and selects the
 * starting tab, all behind an opaque fader. Play-in clears the fader, and buttons respond only
 * after that. Closing detaches the buttons, tells the listeners and clears the controller, and
 * play-out covers the screen again. The content pointer and the tab flag are shared by nearly
 * every step, so disposal drops the content only after everything that needs it has been undone.
 */
#include "ui/store/modal_in_game_store_controller.hpp"

#include <exception>

#include "app/app_data.hpp"
#include "app/commands/show_loader_command.hpp"
#include "app/loader/loader_generic_controller.hpp"
#include "app/zeph_application.hpp"
#include "framework/assets/asset_manager.hpp"
#include "framework/commands/sequential_command.hpp"
#include "framework/core/action_extensions.hpp"
#include "framework/core/subscriber.hpp"
#include "framework/delayed/update_handle.hpp"
#include "framework/locale/locale_manager.hpp"
#include "platform/core/log.hpp"
#include "platform/tween/ease.hpp"
#include "platform/ui/tweens.hpp"
#include "player/data/user_data.hpp"
#include "ui/store/ad_store_item_cell.hpp"
#include "ui/store/ad_store_item_vo.hpp"
#include "ui/store/iap_store_item_cell.hpp"
#include "ui/store/iap_store_item_vo.hpp"
#include "ui/store/modal_in_game_store_content.hpp"
#include "ui/store/permanent_upgrade_store_item_cell.hpp"
#include "ui/store/store_data.hpp"
#include "util/screen_util.hpp"

namespace kvo::zeph {

namespace {

// Returns the key itself when there is no application or locale manager, so a label shows its key
// instead of staying blank.
std::string Copy(const std::string& key) {
    ZEPHApplication* app = ZEPHApplication::Instance();
    return app && app->m_LocaleManager ? app->m_LocaleManager->GetCopy(key) : key;
}

void SetText(const platform::Ref<platform::ui::Text>& label, const std::string& text) {
    if (label) label->setText(text);
}

// An object is switched directly and a component through the object that owns it, a choice made at
// compile time. An empty reference is skipped.
template <typename T>
void Show(const platform::Ref<T>& target, bool visible) {
    if (!target) return;
    if constexpr (std::is_same_v<T, platform::Object>)
        target->setActive(visible);
    else
        target->object().setActive(visible);
}

}  // namespace

// The starting tab is only remembered here. SelectTab applies it once the content exists.
ModalInGameStoreController::ModalInGameStoreController(bool shouldStartWithInk)
    : AbstractZEPHController(
          CONTENT_GROUP_ID, CONTENT_TEMPLATE_ID,
          {"LibraryCoreUIAssets", "LibraryStoreIconsUIAssets", "LibraryGenericDialogSpritesAssets"}),
      m_IsInkMode(shouldStartWithInk) {}

ModalInGameStoreController::~ModalInGameStoreController() = default;

void ModalInGameStoreController::PreloadContentHook(velmo::SequentialCommand& sequence,
                                                    velmo::LibraryHandle* libraryHandle) {
    // Index 0 puts the loader ahead of the commands already in the sequence. It is given the same
    // progress object that InitAfterTemplateLoadComplete later passes to Hide.
    sequence.InsertCommand(0, std::make_shared<ShowLoaderCommand>(ContentLoadProgress()));
    AbstractZEPHController::PreloadContentHook(sequence, libraryHandle);
}

// Without a store the list is empty, and without user data it holds just the store order. The two
// parts are simply joined, so an item found in both is listed twice.
std::vector<std::shared_ptr<AbstractStoreItemVO>> ModalInGameStoreController::GetItems() {
    std::vector<std::shared_ptr<AbstractStoreItemVO>> items;
    ZEPHApplication* app = ZEPHApplication::Instance();
    std::shared_ptr<AppData> appData = app ? app->AppData() : nullptr;
    std::shared_ptr<StoreData> store = appData ? appData->Store : nullptr;
    if (!store) return items;
    if (app->UserDataIsInitialized()) {
        const std::vector<std::string> unlocked = app->UserData()->GetUnlockedIAPOffers();
        // Walks the ids backwards: unlocked ids a, b, c give c, b, a. An id with no matching item
        // is skipped.
        for (auto id = unlocked.rbegin(); id != unlocked.rend(); ++id)
            if (std::shared_ptr<IAPStoreItemVO> offer = store->GetIAPStoreItemByID(*id))
                items.push_back(offer);
    }
    for (const std::shared_ptr<AbstractStoreItemVO>& item : store->GetIAPStoreItems())
        if (item) items.push_back(item);
    return items;
}

// The order matters: the grid's cell size is set before CreateCells, which scales each cell to it,
// and the fader is made opaque before the loader goes away.
void ModalInGameStoreController::InitAfterTemplateLoadComplete() {
    AbstractZEPHController::InitAfterTemplateLoadComplete();
    m_Content = GetContent<ModalInGameStoreContent>();
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (m_Content) {
        ModalInGameStoreContent& c = *m_Content;
        SetText(c.InkText, Copy("CP_STORE_INK_HEADER"));
        SetText(c.InkSelectedText, Copy("CP_STORE_INK_HEADER"));
        SetText(c.MerchText, Copy("CP_STORE_MERCH_HEADER"));
        SetText(c.MerchSelectedText, Copy("CP_STORE_MERCH_HEADER"));
        SetText(c.InkPurchaseText, Copy("CP_STORE_INK_PURCHASE"));
    }
    m_UpdateHandle = velmo::UpdateHandle::Create("Store");
    // Runs late in the frame, so the arrows follow the scroll position reached in that frame.
    m_UpdateHandle->OnLateUpdate.add(this, &ModalInGameStoreController::UpdateScrollArrows);
    if (m_Content && ScreenUtil::IsAboveGraphicsThreshold() && m_Content->MerchContent &&
        m_Content->MerchLayoutGroup) {
        const platform::ui::GridLayout& merch = *m_Content->MerchLayoutGroup;
        // Two columns share what is left after one gap and the side padding. With a content width
        // of 800, spacing of 20 and padding of 40, each cell is (800 - 60) * 0.5 = 370 wide.
        const float width =
            (m_Content->MerchContent->rect().width - (merch.spacing().x + merch.padding().horizontal())) *
            0.5f;
        const platform::Vec2 cell(width, width / CELL_ASPECT_RATIO);
        m_Content->MerchLayoutGroup->setCellSize(cell);
        // The Ink grid takes the size worked out from the merchandise content, so cells match
        // across the tabs.
        if (m_Content->BaconLayoutGroup) m_Content->BaconLayoutGroup->setCellSize(cell);
    }
    CreateCells();
    SelectTab();
    // PlayIn fades from this value. Hiding the loader first could show the store before its fade.
    if (m_Content && m_Content->FaderGroup) m_Content->FaderGroup->setAlpha(1.0f);
    if (app && app->GenericLoader()) app->GenericLoader()->Hide(ContentLoadProgress(), {});
}

// Returns null when the template throws or yields nothing, and the caller then leaves that item
// out. The item itself must not be null, which GetItems ensures by adding just the items it finds.
template <typename Cell>
Cell* ModalInGameStoreController::CreateCell(const char* templateID,
                                             const std::shared_ptr<AbstractStoreItemVO>& item) {
    Cell* cell = nullptr;
    try {
        cell = velmo::AssetManager::Instance()->CreateUnmanagedComponent<Cell>(templateID);
    } catch (const std::exception& e) {
        platform::log::error(std::string("[ModalInGameStoreController] - failed to create ") + templateID +
                             ": " + e.what());
        return nullptr;
    }
    if (!cell) return nullptr;
    cell->sceneObject().setName(item->ID);
    if (m_Content && m_Content->BaconContent)
        cell->sceneObject().transform().setParent(&m_Content->BaconContent->object().transform(), false);
    // The scale is put back to one after parenting, so AdjustScaleToFit starts from a known size.
    cell->sceneObject().transform().setLocalScale(platform::Vec3(1.0f, 1.0f, 1.0f));
    cell->Init(item);
    // Uses the grid's current cell size, so a later change of that size does not rescale cells
    // already made.
    if (m_Content && m_Content->BaconLayoutGroup)
        cell->AdjustScaleToFit(m_Content->BaconLayoutGroup->cellSize());
    return cell;
}

// Old cells are cleared first, so a second call replaces the grid and does not add to it. The
// item's runtime type picks the template: ad, then purchase, and whatever is left is treated as a
// permanent upgrade. A cell that fails to build does not stop the rest.
void ModalInGameStoreController::CreateCells() {
    ClearCells();
    for (const std::shared_ptr<AbstractStoreItemVO>& item : GetItems()) {
        if (std::dynamic_pointer_cast<AdStoreItemVO>(item)) {
            if (auto* cell = CreateCell<AdStoreItemCell>(AD_CELL_TEMPLATE_ID, item))
                m_AdStoreItemCells.emplace_back(cell);
        } else if (std::dynamic_pointer_cast<IAPStoreItemVO>(item)) {
            if (auto* cell = CreateCell<IAPStoreItemCell>(IAP_CELL_TEMPLATE_ID, item)) {
                // Purchase cells report a bought special offer so that it can leave the grid.
                // DisposeSelf removes this handler again.
                cell->OnSpecialOfferPurchaseMade.add(
                    this, &ModalInGameStoreController::HandleSpecialOfferPurchaseMade);
                m_IAPStoreItemCells.emplace_back(cell);
            }
        } else if (auto* cell = CreateCell<PermanentUpgradeStoreItemCell>(UPGRADE_CELL_TEMPLATE_ID, item)) {
            m_PermanentUpgradeStoreItemCells.emplace_back(cell);
        }
    }
}

// Cells are disposed before the lists are emptied, because the lists are how this class reaches
// them.
void ModalInGameStoreController::ClearCells() {
    for (auto& cell : m_AdStoreItemCells)
        if (cell) cell->Dispose();
    for (auto& cell : m_IAPStoreItemCells)
        if (cell) cell->Dispose();
    for (auto& cell : m_PermanentUpgradeStoreItemCells)
        if (cell) cell->Dispose();
    m_AdStoreItemCells.clear();
    m_IAPStoreItemCells.clear();
    m_PermanentUpgradeStoreItemCells.clear();
}

// Reads the grid's children and not the three lists, because the lists are split by kind and have
// lost the order across kinds. Children without a store cell are skipped, as are cells already
// disposed.
std::vector<AbstractStoreItemCell*> ModalInGameStoreController::Cells() const {
    std::vector<AbstractStoreItemCell*> cells;
    if (!m_Content || !m_Content->BaconContent) return cells;
    platform::Transform& content = m_Content->BaconContent->object().transform();
    for (int i = 0; i < content.childCount(); ++i) {
        auto* cell = content.child(i)->object().get<AbstractStoreItemCell>();
        if (cell && !cell->IsDisposed()) cells.push_back(cell);
    }
    return cells;
}

void ModalInGameStoreController::HandleSpecialOfferPurchaseMade(IAPStoreItemCell* cell) {
    // Takes the cell out of the list before disposing it, so the list does not keep a dead entry.
    // References that are already empty are swept out in the same pass.
    std::erase_if(m_IAPStoreItemCells, [cell](const platform::Ref<IAPStoreItemCell>& entry) {
        return !entry || entry.get() == cell;
    });
    if (cell) cell->Dispose();
}

// Shows one tab's parts and hides the other's. In Ink mode the Ink button and plain Ink label are
// hidden, the selected Ink label is shown, and the merchandise button and label stay visible as
// the way across.
void ModalInGameStoreController::SelectTab() {
    if (!m_Content) return;
    ModalInGameStoreContent& c = *m_Content;
    const bool ink = m_IsInkMode;
    Show(c.InkTabButton, !ink);
    Show(c.MerchTabButton, ink);
    Show(c.InkHeaderGO, ink);
    Show(c.InkPurchaseGO, ink);
    Show(c.InkSelectedText, ink);
    Show(c.MerchText, ink);
    Show(c.BaconScroll, ink);
    Show(c.InkText, !ink);
    Show(c.MerchHeaderGO, !ink);
    Show(c.MerchSelectedText, !ink);
    Show(c.MerchScroll, !ink);
    // Position 1 is the top. Both lists are rewound, so a tab opens at its start whichever one was
    // scrolled.
    for (platform::ui::ScrollRect* scroll : {c.BaconScroll.get(), c.MerchScroll.get()})
        if (scroll) scroll->setVerticalNormalizedPosition(1.0f);
    platform::ui::ScrollRect* active = ink ? c.BaconScroll.get() : c.MerchScroll.get();
    // Initialised after the rewind, so the arrows start from the top position and not from the old
    // one.
    if (c.ScrollIndicatorHandler && active)
        c.ScrollIndicatorHandler->Init(active->verticalNormalizedPosition());
}

void ModalInGameStoreController::UpdateScrollArrows() {
    if (!m_Content || !m_Content->ScrollIndicatorHandler) return;
    // The list is chosen afresh on each update, so switching tabs needs no new subscription.
    platform::ui::ScrollRect* active =
        m_IsInkMode ? m_Content->BaconScroll.get() : m_Content->MerchScroll.get();
    if (active) m_Content->ScrollIndicatorHandler->UpdateState(active->verticalNormalizedPosition());
}

void ModalInGameStoreController::InitAfterPlayInComplete() {
    AbstractZEPHController::InitAfterPlayInComplete();
    // Buttons are connected only now, so a press during the fade has no effect.
    AddListeners();
}

// The flag makes repeated calls harmless: a handler is added once until RemoveListeners clears the
// flag.
void ModalInGameStoreController::AddListeners() {
    if (m_AreListenersAdded || !m_Content) return;
    m_AreListenersAdded = true;
    if (m_Content->InkTabButton)
        m_Content->InkTabButton->onClick.add(this, &ModalInGameStoreController::HandleInkTabPressed);
    if (m_Content->CloseButton)
        m_Content->CloseButton->onClick.add(this, &ModalInGameStoreController::HandleClosePressed);
}

// Needs the content to reach the buttons, so DisposeSelf must call it before dropping that
// pointer.
void ModalInGameStoreController::RemoveListeners() {
    if (!m_AreListenersAdded || !m_Content) return;
    m_AreListenersAdded = false;
    if (m_Content->InkTabButton)
        m_Content->InkTabButton->onClick.remove(this, &ModalInGameStoreController::HandleInkTabPressed);
    if (m_Content->CloseButton)
        m_Content->CloseButton->onClick.remove(this, &ModalInGameStoreController::HandleClosePressed);
}

// The button's handler is off while its own object is being hidden, and is put back when the
// switch is done.
void ModalInGameStoreController::HandleInkTabPressed() {
    RemoveListeners();
    m_IsInkMode = true;
    SelectTab();
    AddListeners();
}

void ModalInGameStoreController::HandleClosePressed() {
    // A second press, or one that arrives after disposal, is ignored, so the dismissal is
    // announced once.
    if (m_IsDismissed || IsDisposed()) return;
    m_IsDismissed = true;
    RemoveListeners();
    // Keeps this object alive until the function ends, since a dismissal listener may release the
    // last other owner before ClearSelf runs.
    auto self = shared_from_this();
    velmo::ActionExtensions::Dispatch(OnModalDismissed);
    ClearSelf();
}

// Fades the cover from 1 to 0 in 0.2 seconds. Without a fader the sequence holds just the
// callback, so play-in still completes.
void ModalInGameStoreController::PlayIn() {
    KillSequence();
    platform::ui::CanvasGroup* fader = m_Content ? m_Content->FaderGroup.get() : nullptr;
    m_PlayInOutSequence =
        platform::tween::sequence().target(this).update(platform::tween::UpdateType::Normal, true);
    if (fader)
        m_PlayInOutSequence.append(
            platform::ui::tweenAlpha(fader, 0.0f, ANIMATION_DURATION).ease(platform::tween::Ease::InOutQuad));
    m_PlayInOutSequence.appendCallback([this] {
        // The clear fader is switched off as well, so it no longer lies over the store. The store
        // is announced only now, when it is fully in view.
        if (m_Content && m_Content->FaderGroup) m_Content->FaderGroup->object().setActive(false);
        velmo::Subscriber::Instance().Issue("SHOWING_STORE");
        PlayInComplete();
    });
}

// Switches the fader back on, because PlayIn left it inactive, and announces the hiding before the
// cover starts to close. Completion comes after 0.2 seconds of fade plus 0.1 of delay, 0.3 in all,
// or after the delay alone without a fader.
void ModalInGameStoreController::PlayOut() {
    KillSequence();
    platform::ui::CanvasGroup* fader = m_Content ? m_Content->FaderGroup.get() : nullptr;
    if (fader) fader->object().setActive(true);
    velmo::Subscriber::Instance().Issue("HIDING_STORE");
    m_PlayInOutSequence =
        platform::tween::sequence().target(this).update(platform::tween::UpdateType::Normal, true);
    if (fader)
        m_PlayInOutSequence.append(
            platform::ui::tweenAlpha(fader, 1.0f, ANIMATION_DURATION).ease(platform::tween::Ease::InOutQuad));
    m_PlayInOutSequence.appendInterval(PLAY_OUT_COMPLETE_DELAY);
    m_PlayInOutSequence.appendCallback([this] { PlayOutComplete(); });
}

// The callbacks hold a bare pointer to this controller, so a running sequence has to be stopped
// before a new one starts and before disposal.
void ModalInGameStoreController::KillSequence() {
    m_PlayInOutSequence.kill();
    m_PlayInOutSequence = platform::tween::Sequence();
}

void ModalInGameStoreController::DisposeSelf() {
    OnModalDismissed.clear();
    RemoveListeners();
    if (m_Content && m_Content->ScrollIndicatorHandler) m_Content->ScrollIndicatorHandler->Dispose();
    KillSequence();
    // Handlers come off while the cell references are still held. Once the lists are cleared the
    // cells cannot be reached from here.
    for (auto& cell : m_IAPStoreItemCells)
        if (cell)
            cell->OnSpecialOfferPurchaseMade.remove(
                this, &ModalInGameStoreController::HandleSpecialOfferPurchaseMade);
    m_AdStoreItemCells.clear();
    m_IAPStoreItemCells.clear();
    m_PermanentUpgradeStoreItemCells.clear();
    if (m_UpdateHandle) {
        m_UpdateHandle->Dispose();
        m_UpdateHandle = nullptr;
    }
    // Dropped after the listeners and the indicator, which are reached through it, and before the
    // base class does its own disposal.
    m_Content = nullptr;
    AbstractZEPHController::DisposeSelf();
}

}  // namespace kvo::zeph
