/*
 * Writes one save's figures into its labels and switches the look between selected and regular.
 * The panel only displays and remembers its own selection; keeping two panels exclusive is up to
 * the caller.
 */
#include "ui/menu/sync_conflict_panel.hpp"

#include "platform/core/object.hpp"
#include "platform/math/color.hpp"
#include "util/quantity_util.hpp"

namespace kvo::zeph {

void SyncConflictPanel::Init(int64_t vuzezEdirAmount, int64_t inkAmount, int32_t prestigeTier,
                             const std::string& lastSavedTime) {
    m_IsSelected = false;
    if (SelectedBackgroundGO) SelectedBackgroundGO->setActive(false);
    if (VuzezEdirAmountText)
        VuzezEdirAmountText->setText(QuantityUtil::FormatQuantityLongForm(vuzezEdirAmount));
    if (InkAmountText) InkAmountText->setText(QuantityUtil::FormatQuantityLongForm(inkAmount));
    if (PrestigeTier) PrestigeTier->setText(std::to_string(prestigeTier));
    if (LastSaved) LastSaved->setText(lastSavedTime);
}

void SyncConflictPanel::HandleOnToggleSelection(bool isSelected) {
    m_IsSelected = isSelected;
    if (RegularBackgroundGO) RegularBackgroundGO->setActive(!isSelected);
    if (SelectedBackgroundGO) SelectedBackgroundGO->setActive(isSelected);
    // The light selected background needs dark text, and the dark regular one needs white.
    const platform::Color color =
        isSelected ? platform::Color(0.0f, 0.0f, 0.0f, 1.0f) : platform::Color(1.0f, 1.0f, 1.0f, 1.0f);
    for (platform::ui::Text* text : {VuzezEdirAmountText.get(), InkAmountText.get(), LastSaved.get()})
        if (text) text->setColor(color);
}

void SyncConflictPanel::DisposeSelf() {
    // The references are dropped before the base class disposes itself. Because the other methods
    // test each reference, a later call on them does not touch a widget that is gone.
    RegularBackgroundGO = nullptr;
    SelectedBackgroundGO = nullptr;
    VuzezEdirAmountText = nullptr;
    InkAmountText = nullptr;
    PrestigeTier = nullptr;
    LastSaved = nullptr;
    velmo::VBehaviour::DisposeSelf();
}

}  // namespace kvo::zeph
