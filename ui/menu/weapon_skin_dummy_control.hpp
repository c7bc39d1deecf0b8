#pragma once
// The light placeholder of one weapon skin in the customisation's weapon list: a lock icon while
// the skin is neither owned nor available, a label while its preview cannot be loaded. The lock is
// re-evaluated whenever the player is given a weapon skin.
#include <memory>
#include <string>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/ref.hpp"

namespace platform {
class Object;
}
namespace platform::ui {
class Text;
}
namespace velmo {
class BindingEventArgs;
class BindingHelper;
}  // namespace velmo

namespace kvo::zeph {

class WeaponSkinDummyControl : public velmo::VBehaviour {
public:
    static constexpr const char* TEMPLATE_ID = "WeaponSkinDummy_VProc.template";

    // Set in the template.
    platform::Ref<platform::Object> m_LockIcon;
    platform::Ref<platform::ui::Text> m_PreviewUnavailbleLbl;

    const std::string& SkinID() const { return m_SkinID; }
    bool IsAssetPreviewAvailable() const { return m_IsAssetPreviewAvailable; }

    void SetSkinID(const std::string& skinID);
    void UpdateLockedState();
    void UpdatePreviewAvailableState(bool isAvailable);

    void onStart() override;

protected:
    void DisposeSelf() override;

private:
    void HandleOnUserPropertyChanged(void* sender, const velmo::BindingEventArgs& args);

    std::string m_SkinID;
    bool m_IsAssetPreviewAvailable = true;
    std::weak_ptr<velmo::BindingHelper> m_Bindings;
};

}  // namespace kvo::zeph
