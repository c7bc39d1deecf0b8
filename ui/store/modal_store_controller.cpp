/*
 * Assembles the scrolling store from headers, grids, banners and items, then manages it until it
 * is closed. Sections are added top to bottom in the order they should appear, and the created
 * headers and items go through one tracking step that lists them for disposal and connects their
 * culling to a shared update handle. A change in bundle offers rebuilds the bundle grid alone, one
 * frame later. Buttons and the jump to the requested section wait until play-in is done. Disposal
 * stops the incoming events and updates before it disposes the items they act on.
 */
#include "ui/store/modal_store_controller.hpp"

#include <algorithm>
#include <exception>

#include "app/app_data.hpp"
#include "app/commands/show_loader_command.hpp"
#include "app/dialogs/detail/dialog_transitions.hpp"
#include "app/loader/loader_generic_controller.hpp"
#include "app/zeph_application.hpp"
#include "framework/assets/asset_manager.hpp"
#include "framework/assets/library_handle.hpp"
#include "framework/commands/sequential_command.hpp"
#include "framework/core/action_extensions.hpp"
#include "framework/delayed/update_handle.hpp"
#include "framework/locale/locale_manager.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/grid_layout.hpp"
#include "player/data/user_data.hpp"
#include "ui/store/ad_ink_store_item.hpp"
#include "ui/store/ad_store_item_vo.hpp"
#include "ui/store/banner_data.hpp"
#include "ui/store/banner_store_item.hpp"
#include "ui/store/banner_store_item_vo.hpp"
#include "ui/store/bundle_util.hpp"
#include "ui/store/free_gift_store_item.hpp"
#include "ui/store/iap_manager.hpp"
#include "ui/store/iap_store_item_vo.hpp"
#include "ui/store/ink_store_item.hpp"
#include "ui/store/modal_store_content.hpp"
#include "ui/store/store_claim_util.hpp"
#include "ui/store/store_data.hpp"
#include "ui/store/store_item_header.hpp"
#include "ui/store/timer_data.hpp"
#include "ui/widgets/canvas_cull.hpp"

namespace kvo::zeph {

namespace {

// Play-in and play-out are both built from this one timing.
constexpr detail::DialogTransitionTiming STORE_TIMING{ModalStoreController::ANIMATION_INSERT,
                                                      ModalStoreController::ANIMATION_DURATION,
                                                      ModalStoreController::POP_SCALE, 1.0f};

std::string Copy(const std::string& key) {
    ZEPHApplication* app = ZEPHApplication::Instance();
    return app && app->m_LocaleManager ? app->m_LocaleManager->GetCopy(key) : key;
}

// Null if the application, its data or the store is not there yet, so callers must test the
// result.
std::shared_ptr<StoreData> CurrentStore() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    std::shared_ptr<AppData> appData = app ? app->AppData() : nullptr;
    return appData ? appData->Store : nullptr;
}

// Passes null through, so callers can hand over a grid or content that may not exist.
platform::Transform* TransformOf(platform::ui::RectTransform* rect) {
    return rect ? &rect->object().transform() : nullptr;
}

}  // namespace

// The list is built on the first call and lives as long as the program, so the returned reference
// stays valid.
const std::vector<std::string>& ModalStoreController::RequiredLibraries() {
    static const std::vector<std::string> libraries = {
        "LibraryCoreUIAssets", "LibraryStoreIconsUIAssets", "LibraryStoreBannerUIAssets",
        "LibraryGenericDialogSpritesAssets", "LibraryNECUIAssets"};
    return libraries;
}

ModalStoreController::ModalStoreController(StoreSection initialSection)
    : AbstractZEPHController(CONTENT_GROUP_ID, CONTENT_TEMPLATE_ID, RequiredLibraries()),
      m_InitialSection(initialSection) {}

ModalStoreController::~ModalStoreController() = default;

ModalStoreContent* ModalStoreController::Content() const {
    return GetContent<ModalStoreContent>();
}

// Unlocked bundles come first, newest first, followed by the store's own bundles, without repeats
// and limited to those available in the store. With b1 then b2 unlocked and b2, b3 in the store,
// the result is b2, b1, b3. Without user data only the store's bundles are used.
std::vector<std::shared_ptr<IAPStoreItemVO>> ModalStoreController::GetStoreBundles() {
    std::vector<std::shared_ptr<IAPStoreItemVO>> bundles;
    std::shared_ptr<StoreData> store = CurrentStore();
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!store) return bundles;
    // Looks at the list as it stands at the moment of the call, so it catches repeats within the
    // unlocked ids as well as between the two sources.
    const auto listed = [&bundles](const std::string& id) {
        return std::ranges::any_of(bundles, [&id](const auto& item) { return item->ID == id; });
    };
    if (app && app->UserDataIsInitialized()) {
        const std::vector<std::string> unlocked = app->UserData()->GetUnlockedIAPOffers();
        for (auto id = unlocked.rbegin(); id != unlocked.rend(); ++id) {
            std::shared_ptr<IAPStoreItemVO> item = store->GetIAPStoreItemByID(*id);
            if (item && item->IsBundle() && !listed(item->ID) && BundleUtil::IsAvailableInStore(*item))
                bundles.push_back(item);
        }
    }
    for (const std::shared_ptr<IAPStoreItemVO>& item : store->GetBundleStoreItems()) {
        if (item && !listed(item->ID) && BundleUtil::IsAvailableInStore(*item)) bundles.push_back(item);
    }
    return bundles;
}

void ModalStoreController::PreloadContentHook(velmo::SequentialCommand& sequence,
                                              velmo::LibraryHandle* libraryHandle) {
    sequence.InsertCommand(0, std::make_shared<ShowLoaderCommand>(ContentLoadProgress()));
    if (libraryHandle) {
        // Badge libraries depend on the bundles on offer, so they cannot be part of the fixed
        // list. They are added before the base hook gets the handle, and a key the asset manager
        // does not know is logged and left out.
        for (const std::string& key : BundleUtil::GetBadgeLibraries(GetStoreBundles())) {
            if (velmo::AssetManager::Instance()->HasLibraryVO(key))
                libraryHandle->AddLibraries(std::vector<std::string>{key});
            else
                platform::log::error("[ModalStoreController] - No library " + key + " for the store");
        }
    }
    AbstractZEPHController::PreloadContentHook(sequence, libraryHandle);
}

void ModalStoreController::InitAfterTemplateLoadComplete() {
    AbstractZEPHController::InitAfterTemplateLoadComplete();
    ZEPHApplication* app = ZEPHApplication::Instance();
    // Done before the content check, so the loader goes away even if the content is missing.
    if (app && app->GenericLoader()) app->GenericLoader()->Hide(ContentLoadProgress(), {});
    ModalStoreContent* content = Content();
    if (!content) return;
    content->OnClosePressed.add(this, &ModalStoreController::HandleOnCloseButtonPressed);
    // Must exist before the sections are built, because Track connects culling to it and banners
    // receive it when they are created.
    m_UpdateHandle = velmo::UpdateHandle::Create("Store Update");
    m_AllStoreItems.clear();
    m_IAPManager = app ? app->IAPManager : nullptr;

    AddVuzezEdirSection();
    const std::vector<std::shared_ptr<IAPStoreItemVO>> bundles = GetStoreBundles();
    // With no bundles the section gets neither header nor grid, and RefreshBundles then returns
    // without doing anything.
    if (!bundles.empty()) AddBundleSection(bundles);
    if (m_IAPManager)
        m_IAPManager->OnBundleOffersChanged.add(this, &ModalStoreController::HandleBundleOffersChanged);
    AddInkSection();
    AddBackToTopButton();
    // Both groups start invisible, so nothing shows between loading and PlayIn.
    if (content->BGGroup) content->BGGroup->setAlpha(0.0f);
    if (content->ContentGroup) content->ContentGroup->setAlpha(0.0f);
}

// Whatever is passed here is disposed with the modal. A null entry is ignored, and an entry
// without culling is still listed.
void ModalStoreController::Track(velmo::VBehaviour* entry, CanvasCull* culling) {
    if (!entry) return;
    m_AllStoreItems.emplace_back(entry);
    if (culling && m_UpdateHandle) m_UpdateHandle->OnUpdate.add(culling, &CanvasCull::UpdateCulling);
}

// Returns null if the header could not be created. Callers that keep the result test it before
// use.
StoreItemHeader* ModalStoreController::AddHeader(const std::string& templateID, const std::string& copyKey) {
    ModalStoreContent* content = Content();
    StoreItemHeader* header = StoreItemHeader::Create(
        templateID, Copy(copyKey), TransformOf(content ? content->StoreContent() : nullptr));
    if (header) Track(header, header->Culling());
    return header;
}

// A template that throws or yields nothing gives null, and a thrown error is logged, so one bad
// grid does not stop the rest of the store from being built.
platform::ui::RectTransform* ModalStoreController::AddGrid(const std::string& name) {
    ModalStoreContent* content = Content();
    platform::ui::RectTransform* parent = content ? content->StoreContent() : nullptr;
    try {
        auto* grid = velmo::AssetManager::Instance()->CreateUnmanagedComponent<platform::ui::GridLayout>(
            GRID_TEMPLATE_ID);
        if (!grid) return nullptr;
        grid->object().setName(name);
        if (parent) grid->object().transform().setParent(&parent->object().transform(), false);
        return platform::ui::rectOf(grid->object());
    } catch (const std::exception& e) {
        platform::log::error(std::string("[ModalStoreController] - failed to create ") + GRID_TEMPLATE_ID +
                             ": " + e.what());
        return nullptr;
    }
}

void ModalStoreController::AddVuzezEdirSection() {
    AddHeader(VUZEZ_EDIR_HEADER_TEMPLATE_ID, "CP_STORE_VUZEZ_EDIR_HEADER");
    platform::ui::RectTransform* grid = AddGrid(VUZEZ_EDIR_GRID_NAME);
    if (FreeGiftStoreItem* gift = FreeGiftStoreItem::Create(TransformOf(grid))) Track(gift, gift->Culling());
}

// The header is kept for the opening scroll, and the grid and items for RefreshBundles. The header
// shares the Ink template, so it is renamed to tell the two apart.
void ModalStoreController::AddBundleSection(const std::vector<std::shared_ptr<IAPStoreItemVO>>& bundles) {
    m_BundleSectionHeader = AddHeader(INK_HEADER_TEMPLATE_ID, "CP_STORE_BUNDLES_HEADER");
    if (m_BundleSectionHeader) m_BundleSectionHeader->sceneObject().setName(BUNDLES_HEADER_NAME);
    m_BundleGrid = AddGrid(BUNDLE_GRID_NAME);
    for (const std::shared_ptr<IAPStoreItemVO>& bundle : bundles) {
        InkStoreItem* item = InkStoreItem::Create(bundle, TransformOf(m_BundleGrid.get()));
        if (!item) continue;
        Track(item, item->Culling());
        m_BundleItems.emplace_back(item);
    }
}

// Builds the header, then the running banners, then a grid with the free ad item ahead of the Ink
// products. Without a store the grid stays empty.
void ModalStoreController::AddInkSection() {
    m_InkSectionHeader = AddHeader(INK_HEADER_TEMPLATE_ID, "CP_STORE_INK_HEADER");
    ZEPHApplication* app = ZEPHApplication::Instance();
    std::shared_ptr<AppData> appData = app ? app->AppData() : nullptr;
    ModalStoreContent* content = Content();
    if (appData && appData->Banners && appData->Timers) {
        const auto now = int32_t(app->ServerTimeUTC().toUnixSeconds());
        for (const auto& [id, banner] : *appData->Banners) {
            // A banner is shown only if a timer with the same id is active at the current server
            // time. It must also belong to the Ink section and be marked for showing.
            const std::shared_ptr<TimerData>* timer = appData->Timers->find(id);
            if (!banner || !timer || !*timer || !(*timer)->IsTimerActive(now)) continue;
            if (banner->Section != BannerSection::Ink || !banner->ShowBanner) continue;
            auto record = std::make_shared<BannerStoreItemVO>();
            record->ID = id;
            record->BannerData = banner;
            record->TimerData = *timer;
            // Banners are placed in the scroll content itself and not in the grid, so they sit
            // between the header and the grid that is added after them.
            BannerStoreItem* item = BannerStoreItem::Create(
                record, TransformOf(content ? content->StoreContent() : nullptr), m_UpdateHandle);
            if (item) Track(item, item->Culling());
        }
    }
    platform::ui::RectTransform* grid = AddGrid(INK_GRID_NAME);
    std::shared_ptr<StoreData> store = CurrentStore();
    if (!store) return;
    if (std::shared_ptr<AdStoreItemVO> ad = store->GetAdStoreItemByID(StoreClaimUtil::FREE_INK_AD_ID)) {
        if (AdInkStoreItem* item = AdInkStoreItem::Create(ad, TransformOf(grid)))
            Track(item, item->Culling());
    }
    for (const std::shared_ptr<IAPStoreItemVO>& product : store->IAPStoreItems) {
        // The product list mixes kinds, and anything that is not Ink is passed over here.
        if (!product || product->IAPProductType != IAPProductType::INK) continue;
        if (InkStoreItem* item = InkStoreItem::Create(product, TransformOf(grid)))
            Track(item, item->Culling());
    }
}

void ModalStoreController::AddChestSection() {
    AddHeader(CHEST_HEADER_TEMPLATE_ID, "CP_STORE_CHESTS_HEADER");
}

// Called after the sections so that the button ends up below them. It is not tracked, so
// AllStoreItems does not report it.
void ModalStoreController::AddBackToTopButton() {
    ModalStoreContent* content = Content();
    if (!content) return;
    SFXButton* button = nullptr;
    try {
        button =
            velmo::AssetManager::Instance()->CreateUnmanagedComponent<SFXButton>(BACK_TO_TOP_TEMPLATE_ID);
    } catch (const std::exception& e) {
        platform::log::error(std::string("[ModalStoreController] - failed to create ") +
                             BACK_TO_TOP_TEMPLATE_ID + ": " + e.what());
        return;
    }
    if (!button) return;
    if (platform::ui::RectTransform* parent = content->StoreContent())
        button->object().transform().setParent(&parent->object().transform(), false);
    button->SetButtonText(Copy("CP_STORE_BACK_TO_TOP_BUTTON"));
    // The content handles the clicks. Its listeners are not on yet at this point, so the button is
    // connected when play-in completes.
    content->SetBackToTopButton(button);
}

// Leaves out entries that are gone or disposed, since the tracked list may still hold them.
std::vector<velmo::VBehaviour*> ModalStoreController::AllStoreItems() const {
    std::vector<velmo::VBehaviour*> items;
    for (const platform::Ref<velmo::VBehaviour>& item : m_AllStoreItems)
        if (item && !item->IsDisposed()) items.push_back(item.get());
    return items;
}

void ModalStoreController::HandleBundleOffersChanged() {
    // The refresh waits a frame, and the modal may be gone by then. The token is checked before
    // this object is touched.
    auto token = lifeToken();
    velmo::UpdateHandle::CallNextFrame([this, token] {
        if (platform::isLive(token)) RefreshBundles();
    });
}

// Replaces the items inside the existing grid, so the section keeps its place on screen. The new
// items are tracked at the end of the full list, behind the Ink items, so after a refresh that
// list no longer follows the screen order.
void ModalStoreController::RefreshBundles() {
    if (IsDisposed() || !m_BundleGrid) return;
    for (platform::Ref<AbstractStoreItem>& item : m_BundleItems) {
        if (!item) continue;
        // Culling is disconnected before the item is disposed, so the update handle does not call
        // into a dead item.
        if (CanvasCull* culling = item->Culling(); culling && m_UpdateHandle)
            m_UpdateHandle->OnUpdate.remove(culling, &CanvasCull::UpdateCulling);
        item->Dispose();
    }
    m_BundleItems.clear();
    // Runs after the disposals above, which is how the old bundle items are recognised and dropped
    // from the full list.
    std::erase_if(m_AllStoreItems,
                  [](const platform::Ref<velmo::VBehaviour>& item) { return !item || item->IsDisposed(); });
    for (const std::shared_ptr<IAPStoreItemVO>& bundle : GetStoreBundles()) {
        InkStoreItem* item = InkStoreItem::Create(bundle, TransformOf(m_BundleGrid.get()));
        if (!item) continue;
        Track(item, item->Culling());
        m_BundleItems.emplace_back(item);
    }
}

void ModalStoreController::InitAfterPlayInComplete() {
    AbstractZEPHController::InitAfterPlayInComplete();
    ModalStoreContent* content = Content();
    if (!content) return;
    content->AddListeners();
    // Stays null for a section other than these two, or when the bundle section was not built, and
    // the store then remains at the top.
    StoreItemHeader* header = nullptr;
    if (m_InitialSection == StoreSection::INK) header = m_InkSectionHeader.get();
    if (m_InitialSection == StoreSection::BUNDLES) header = m_BundleSectionHeader.get();
    // Scrolling waits for this point, when the sections are in place to be measured.
    if (header) content->ScrollToSection(platform::ui::rectOf(header->sceneObject()));
}

void ModalStoreController::HandleOnCloseButtonPressed() {
    if (m_IsDismissed || IsDisposed()) return;
    m_IsDismissed = true;
    if (ModalStoreContent* content = Content()) content->RemoveListeners();
    // A dismissal listener may let go of the modal, so this holds it until ClearSelf has returned.
    auto self = shared_from_this();
    velmo::ActionExtensions::Dispatch(OnModalDismissed);
    ClearSelf();
}

void ModalStoreController::PlayIn() {
    KillSequence();
    ModalStoreContent* content = Content();
    m_PlayInOutSequence =
        detail::BuildDialogPlayIn(this, content ? content->BGGroup.get() : nullptr,
                                  content ? content->ContentGroup.get() : nullptr, STORE_TIMING, [this] {
                                      // The finished sequence is cleared before completion is
                                      // reported. The other way round would wipe out a sequence
                                      // started during PlayInComplete.
                                      m_PlayInOutSequence = platform::tween::Sequence();
                                      PlayInComplete();
                                  });
}

void ModalStoreController::PlayOut() {
    // Closing during play-in stops that animation first, so its callback does not report
    // completion later on.
    KillSequence();
    ModalStoreContent* content = Content();
    m_PlayInOutSequence =
        detail::BuildDialogPlayOut(this, content ? content->BGGroup.get() : nullptr,
                                   content ? content->ContentGroup.get() : nullptr, STORE_TIMING, [this] {
                                       m_PlayInOutSequence = platform::tween::Sequence();
                                       PlayOutComplete();
                                   });
}

void ModalStoreController::KillSequence() {
    m_PlayInOutSequence.kill();
    m_PlayInOutSequence = platform::tween::Sequence();
}

// Dropping the manager makes a second call do nothing.
void ModalStoreController::StopListeningToOffers() {
    if (m_IAPManager)
        m_IAPManager->OnBundleOffersChanged.remove(this, &ModalStoreController::HandleBundleOffersChanged);
    m_IAPManager = nullptr;
}

// Offer changes are cut off first, so no new refresh is scheduled during the teardown. One already
// waiting is stopped by its token or by the disposed check in RefreshBundles.
void ModalStoreController::DisposeSelf() {
    OnModalDismissed.clear();
    StopListeningToOffers();
    m_BundleItems.clear();
    m_InkSectionHeader.reset();
    m_BundleSectionHeader.reset();
    m_BundleGrid.reset();
    KillSequence();
    // Goes before the items, so no culling update can reach one that has been disposed.
    if (m_UpdateHandle) {
        m_UpdateHandle->Dispose();
        m_UpdateHandle = nullptr;
    }
    // Covers headers, banners, the gift and the items of both grids, since all of them were
    // tracked. The separate references dropped above pointed to the same objects.
    for (platform::Ref<velmo::VBehaviour>& item : m_AllStoreItems)
        if (item) item->Dispose();
    m_AllStoreItems.clear();
    // Handled before the base class disposes, while the content can still be looked up.
    if (ModalStoreContent* content = Content()) {
        content->RemoveListeners();
        content->OnClosePressed.remove(this, &ModalStoreController::HandleOnCloseButtonPressed);
    }
    AbstractZEPHController::DisposeSelf();
}

}  // namespace kvo::zeph
