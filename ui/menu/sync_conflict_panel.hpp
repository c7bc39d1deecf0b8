#pragma once
// One save's summary on the sync-conflict prompt: Vuzez Edir, Ink, rerun level and last save
// time, on a regular or a selected background.
#include <cstdint>
#include <string>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/text.hpp"

namespace kvo::zeph {

class SyncConflictPanel : public velmo::VBehaviour {
public:
    platform::Ref<platform::Object> RegularBackgroundGO;
    platform::Ref<platform::Object> SelectedBackgroundGO;
    platform::Ref<platform::ui::Text> VuzezEdirAmountText;
    platform::Ref<platform::ui::Text> InkAmountText;
    platform::Ref<platform::ui::Text> PrestigeTier;
    platform::Ref<platform::ui::Text> LastSaved;

    bool IsSelected() const { return m_IsSelected; }

    // Unselected; the amounts with group separators, the rerun level in plain decimal and the
    // save time as stored.
    void Init(int64_t vuzezEdirAmount, int64_t inkAmount, int32_t prestigeTier,
              const std::string& lastSavedTime);
    // The selected background and black amounts when selected; the regular one and white otherwise.
    void HandleOnToggleSelection(bool isSelected);

protected:
    void DisposeSelf() override;

private:
    bool m_IsSelected = false;
};

}  // namespace kvo::zeph
