/*
 * Turns the entries of a roadmap data asset into a vertical list of divider and item rows inside a
 * fading dialog. Populate creates and places the rows once the template has loaded, while the
 * dialog is still invisible. After the dialog's own fade ends, InitAfterPlayInComplete binds the
 * close button and starts the rows' staggered entrance. The rows live in m_ItemControls, whose
 * order sets both their position and their delay, and DisposeRows releases them.
 */
#include "ui/menu/modal_roadmap_controller.hpp"

#include "app/dialogs/detail/dialog_transitions.hpp"
#include "app/loader/loader_generic_controller.hpp"
#include "app/zeph_application.hpp"
#include "framework/assets/asset_manager.hpp"
#include "framework/core/action_extensions.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/rect_transform.hpp"
#include "ui/menu/roadmap_data_asset.hpp"
#include "ui/menu/roadmap_divider_control.hpp"
#include "ui/menu/roadmap_item_control.hpp"
#include "ui/widgets/sfx_button.hpp"

namespace kvo::zeph {

namespace {

// Shared by PlayIn and PlayOut, so both directions keep the same pace.
constexpr detail::DialogTransitionTiming ROADMAP_TIMING{ModalRoadmapController::ANIMATION_INSERT,
                                                        ModalRoadmapController::ANIMATION_DURATION,
                                                        ModalRoadmapController::POP_SCALE, 1.0f};

}  // namespace

ModalRoadmapController::ModalRoadmapController()
    : AbstractZEPHController(
          CONTENT_GROUP_ID, CONTENT_TEMPLATE_ID,
          {"LibraryCoreUIAssets", "LibraryGameOverUIAssets", "LibraryGPEpisodeCityGameOverWinVeskaUIAssets",
           "LibraryGPEpisodeCityGameOverWinNubboUIAssets", "LibraryGPEpisodeCityGameOverWinGrumoUIAssets"}) {}

ModalRoadmapController::~ModalRoadmapController() = default;

void ModalRoadmapController::InitAfterTemplateLoadComplete() {
    AbstractZEPHController::InitAfterTemplateLoadComplete();
    m_Content = GetContent<ModalRoadmapContent>();
    if (m_Content) {
        // Both groups start invisible, so the list is built out of sight and PlayIn has something
        // to fade up from.
        if (m_Content->BGGroup) m_Content->BGGroup->setAlpha(0.0f);
        if (m_Content->ContentGroup) m_Content->ContentGroup->setAlpha(0.0f);
        Populate();
    }
    // Hidden after the rows exist, and also when there is no content, so the loader does not stay
    // up.
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (app && app->GenericLoader()) app->GenericLoader()->Hide(ContentLoadProgress(), {});
}

// Requires m_Content to be set. It can run again, because the old rows are disposed before new
// ones are created.
void ModalRoadmapController::Populate() {
    // Without an asset the modal still opens, only with no new rows, and its close button keeps
    // working.
    if (!m_Content->DataAsset) {
        platform::log::warning("[Roadmap] No DataAsset assigned to ModalRoadmapContent!");
        return;
    }
    DisposeRows();
    platform::Transform* container =
        m_Content->ItemContainer ? &m_Content->ItemContainer->transform() : nullptr;
    int dividers = 0;
    for (const RoadmapEntry& entry : m_Content->DataAsset->Items) {
        velmo::AssetManager& assets = *velmo::AssetManager::Instance();
        AbstractRoadmapEntryControl* row = nullptr;
        // Header entries become dividers and every other type becomes an item. An item with an
        // image uses the screenshot template instead of the plain one.
        if (entry.Type == RoadmapEntryType::Header) {
            auto* divider =
                assets.CreateUnmanagedComponent<RoadmapDividerControl>(RoadmapDividerControl::TEMPLATE_ID);
            // A row that cannot be created is skipped before it is counted, so it leaves no gap in
            // the list.
            if (!divider) continue;
            row = divider;
        } else {
            auto* item = assets.CreateUnmanagedComponent<RoadmapItemControl>(
                entry.Image ? RoadmapItemControl::SCREENSHOT_TEMPLATE_ID : RoadmapItemControl::TEMPLATE_ID);
            if (!item) continue;
            row = item;
        }
        row->sceneObject().setActive(true);
        if (container) row->sceneObject().transform().setParent(container, false);
        // The rows stack downwards from the top of the list.
        row->sceneObject().transform().setLocalPosition(
            platform::Vec3(0.0f, -ROW_HEIGHT * float(m_ItemControls.size()), 0.0f));
        // Init comes after the row has been activated, parented and placed.
        if (auto* divider = dynamic_cast<RoadmapDividerControl*>(row)) {
            // The flag alternates by divider, not by row: for header, item, item, header the two
            // dividers get true and then false.
            divider->Init(entry, dividers % 2 == 0, m_Content->DataAsset.get(),
                          m_Content->HeaderArtRoot.get());
            ++dividers;
        } else {
            // The plain cast is valid because the loop creates just two row types and dividers
            // were handled above.
            static_cast<RoadmapItemControl*>(row)->Init(entry);
        }
        // Added only after placement, so the list's size served as this row's index: with two rows
        // already present, the third sits at y = -320.
        m_ItemControls.emplace_back(row);
    }
}

// A row may already be gone by the time this runs, so each reference is checked before it is
// disposed.
void ModalRoadmapController::DisposeRows() {
    for (const platform::Ref<AbstractRoadmapEntryControl>& row : m_ItemControls)
        if (AbstractRoadmapEntryControl* live = row.get()) live->Dispose();
    m_ItemControls.clear();
}

void ModalRoadmapController::PlayIn() {
    // Stops an unfinished fade, so two sequences never drive the same groups at once.
    m_PlayInOutSequence.kill();
    m_PlayInOutSequence = detail::BuildDialogPlayIn(this, m_Content ? m_Content->BGGroup.get() : nullptr,
                                                    m_Content ? m_Content->ContentGroup.get() : nullptr,
                                                    ROADMAP_TIMING, [this] {
                                                        // The finished sequence is released before
                                                        // PlayInComplete lets the screen continue.
                                                        m_PlayInOutSequence = platform::tween::Sequence();
                                                        PlayInComplete();
                                                    });
}

void ModalRoadmapController::InitAfterPlayInComplete() {
    AbstractZEPHController::InitAfterPlayInComplete();
    if (m_Content && m_Content->CloseButton) {
        // Guards against a double subscription if this step runs again.
        UnbindClose();
        m_Content->CloseButton->onClick.add(this, &ModalRoadmapController::HandleClose);
    }
    // Row i starts 0.1 s times i after the dialog has settled: 0, 0.1 and 0.2 s for the first
    // three. A row that is gone keeps its slot, so the others do not shift.
    for (size_t i = 0; i < m_ItemControls.size(); ++i)
        if (AbstractRoadmapEntryControl* row = m_ItemControls[i].get())
            row->PlayIn(ITEM_STAGGER_DELAY * float(i));
}

// Fades the whole dialog through its two groups, and the rows get no exit animation of their own.
void ModalRoadmapController::PlayOut() {
    m_PlayInOutSequence.kill();
    m_PlayInOutSequence = detail::BuildDialogPlayOut(this, m_Content ? m_Content->BGGroup.get() : nullptr,
                                                     m_Content ? m_Content->ContentGroup.get() : nullptr,
                                                     ROADMAP_TIMING, [this] {
                                                         m_PlayInOutSequence = platform::tween::Sequence();
                                                         PlayOutComplete();
                                                     });
}

void ModalRoadmapController::UnbindClose() {
    if (m_Content && m_Content->CloseButton)
        m_Content->CloseButton->onClick.remove(this, &ModalRoadmapController::HandleClose);
}

void ModalRoadmapController::HandleClose() {
    // Keeps the modal alive if a dismissal listener releases the last other reference.
    auto self = shared_from_this();
    // Unbound first, so a second click cannot raise OnModalDismissed again.
    UnbindClose();
    OnClose();
}

void ModalRoadmapController::OnClose() {
    velmo::ActionExtensions::Dispatch(OnModalDismissed);
    // Skipped when a listener has already disposed the modal during the dispatch.
    if (!IsDisposed()) ClearSelf();
}

// Stops the fade before the rows are disposed, and drops the listeners without notifying them. The
// base class is torn down last, after everything that depends on the content.
void ModalRoadmapController::DisposeSelf() {
    m_PlayInOutSequence.kill();
    DisposeRows();
    OnModalDismissed.clear();
    UnbindClose();
    AbstractZEPHController::DisposeSelf();
}

}  // namespace kvo::zeph
