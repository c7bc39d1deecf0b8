#pragma once
// One entry of the store modal: a catalogue record shown with a title, a picture and one engage
// button, switched off by its culling component while it is outside the scroll view.
#include <exception>
#include <memory>
#include <string>

#include "framework/assets/asset_manager.hpp"
#include "framework/core/v_behaviour.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "ui/widgets/sfx_button.hpp"

namespace kvo::zeph {

class AbstractStoreItemVO;
class CanvasCull;

class AbstractStoreItem : public velmo::VBehaviour {
public:
    static constexpr const char* PURCHASE_CUE = "Upgrade.asset";

    explicit AbstractStoreItem(platform::Hooks hooks = platform::Hooks::None) : velmo::VBehaviour(hooks) {}

    // Set in the item's template.
    platform::Ref<platform::ui::RectTransform> m_RootRT;
    platform::Ref<platform::ui::Image> m_PreviewImage;
    platform::Ref<platform::ui::Text> m_TitleText;
    platform::Ref<SFXButton> m_EngageButton;
    platform::Ref<platform::ui::Text> m_EngageButtonText;
    platform::Ref<platform::Object> m_PromotionGO;
    platform::Ref<platform::Object> m_PipGO;

    virtual void Init(std::shared_ptr<AbstractStoreItemVO> record);
    virtual void HandleOnEngageButtonClicked() {}

    // The button listener is attached and detached at most once each.
    void AddListeners();
    void RemoveListeners();
    void SetPipVisible(bool isVisible);
    // The named sprite of the library's sprite lookup, keeping its aspect; an empty name leaves it.
    void UpdatePreviewImage(const std::string& spriteAtlasID, const std::string& spriteID);
    void HandleOnCanvasCull();

    const std::shared_ptr<AbstractStoreItemVO>& DataVO() const { return m_DataVO; }
    CanvasCull* Culling() const { return m_CanvasCull.get(); }
    bool AreListenersAdded() const { return m_AreListenersAdded; }

protected:
    // The item's template made unmanaged; logs "[tag] failed to create <template>" and gives null
    // when it cannot be made.
    template <typename T>
    static T* Instantiate(const std::string& templateID, const std::string& tag) {
        T* item = nullptr;
        try {
            item = velmo::AssetManager::Instance()->CreateUnmanagedComponent<T>(templateID);
        } catch (const std::exception&) {
            item = nullptr;
        }
        if (!item) LogCreationFailure(templateID, tag);
        return item;
    }
    static void LogCreationFailure(const std::string& templateID, const std::string& tag);

    void DisposeSelf() override;
    void SetButton(bool interactable, const std::string& text);
    // The application's copy of the key; the key itself without a locale.
    static std::string Copy(const std::string& key);

    std::shared_ptr<AbstractStoreItemVO> m_DataVO;
    platform::Ref<CanvasCull> m_CanvasCull;
    bool m_AreListenersAdded = false;
};

}  // namespace kvo::zeph
