#pragma once
// The light placeholder of one costume or cosmetic in a customisation list: it scrolls with the
// list, shows a lock icon while the item is locked and a label while its preview cannot be loaded.
// It re-evaluates the lock whenever the player is given a skin or a cosmetic.
#include <memory>
#include <string>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/ref.hpp"
#include "run/constants/character_type.hpp"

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

class CosmeticDefinition;

class CharacterSkinDummyControl : public velmo::VBehaviour {
public:
    static constexpr const char* TEMPLATE_ID = "CharacterSkinDummy_VProc.template";

    // Set in the template.
    platform::Ref<platform::Object> m_LockIcon;
    platform::Ref<platform::ui::Text> m_PreviewUnavailbleLbl;

    const std::string& SkinID() const { return m_SkinID; }
    const std::shared_ptr<CosmeticDefinition>& Cosmetic() const { return m_Cosmetic; }
    bool IsAssetPreviewAvailable() const { return m_IsAssetPreviewAvailable; }

    void Init(CharacterType characterType, const std::string& skinID);
    // The cosmetic may be none (the entry for no hat or no effect); shown in the equipped costume.
    void InitCosmetic(CharacterType characterType, std::shared_ptr<CosmeticDefinition> cosmetic);
    void UpdateLockedState();
    void UpdatePreviewAvailableState(bool isAvailable);

protected:
    void DisposeSelf() override;

private:
    void HandleOnUserPropertyChanged(void* sender, const velmo::BindingEventArgs& args);

    CharacterType m_CharacterType = CharacterType::NUBBO;
    std::string m_SkinID;
    std::shared_ptr<CosmeticDefinition> m_Cosmetic;
    bool m_IsCosmeticMode = false;
    bool m_IsAssetPreviewAvailable = true;
    std::weak_ptr<velmo::BindingHelper> m_Bindings;
};

}  // namespace kvo::zeph
