#pragma once
// The main-menu panel that picks the active character: a round button per character, the
// details of the one in view and its 3D preview, rendered off-screen into the panel's texture.
// A locked character can be previewed and bought; Done saves the chosen character. While the
// character's library loads a cover hides the preview; offline without the preview's data it
// says so.
#include <map>
#include <memory>
#include <vector>

#include "app/screens/abstract_zeph_sub_view.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/color.hpp"
#include "platform/tween/sequence.hpp"
#include "run/constants/character_type.hpp"

namespace platform {
class Object;
class Transform;
}  // namespace platform
namespace platform::render {
class RenderTexture;
}
namespace platform::ui {
class CanvasGroup;
class Image;
class RawImage;
class RectTransform;
class Text;
}  // namespace platform::ui

namespace kvo::zeph {

class CharacterButtonControl;
class CharacterSelectUIModel;
class LibraryLoader;
class LoadingSpinner;
class SFXButton;
class UserData;

class CharacterSelectControl : public AbstractZEPHSubView {
public:
    static constexpr const char* TEMPLATE_ID = "CharacterSelect_VProc.template";
    static constexpr platform::Color FILL_COLOR_NORMAL{75.0f / 255.0f, 75.0f / 255.0f, 75.0f / 255.0f, 1.0f};
    static constexpr platform::Color FILL_COLOR_MAX{145.0f / 255.0f, 145.0f / 255.0f, 145.0f / 255.0f, 1.0f};
    static constexpr const char* LOADING_TEXT = "LOADING";
    static constexpr float BUTTON_SPACING = 20.0f;
    static constexpr const char* SKIP_LEVEL_ITEM = "SKIP_LEVEL";

    // Set in the template.
    platform::Ref<platform::ui::RectTransform> m_PanelRoot;
    platform::Ref<platform::ui::Text> m_NameText;
    platform::Ref<platform::ui::Text> m_LevelText;
    platform::Ref<platform::ui::Text> m_HPText;
    platform::Ref<platform::ui::Image> m_XPBarFill;
    platform::Ref<platform::ui::Text> m_XPBarText;
    platform::Ref<platform::Object> m_MaxLevelRoot;
    platform::Ref<platform::ui::RectTransform> m_Shine;
    platform::Ref<platform::ui::Text> m_PositiveTraitText;
    platform::Ref<platform::ui::Text> m_NegativeTraitText;
    platform::Ref<platform::ui::Text> m_DescriptionText;
    platform::Ref<platform::ui::RawImage> m_UIModelTarget;
    platform::Ref<platform::ui::CanvasGroup> m_LoaderCanvasGroup;
    platform::Ref<LoadingSpinner> m_LoaderSpinner;
    platform::Ref<platform::ui::Text> m_LoaderLbl;
    platform::Ref<platform::Object> m_SelectionRoot;
    platform::Ref<platform::Transform> m_CharacterSelectRoot;
    platform::Ref<SFXButton> m_CustomizeButton;
    platform::Ref<SFXButton> m_DoneButton;
    platform::Ref<platform::Object> m_PreviewRoot;
    platform::Ref<SFXButton> m_PurchaseButton;
    platform::Ref<platform::ui::Text> m_PurchaseCostText;
    platform::Ref<SFXButton> m_CancelButton;

    platform::Event<> OnShowCharacterCustomization;

    // The previewed character while a preview is open, else the chosen one.
    CharacterType ActiveCharacter() const;
    bool IsPreviewing() const { return m_PreviewButtonControl.get() != nullptr; }
    int32_t CurrentSkipCost() const { return m_CurrentSkipCost; }
    CharacterSelectUIModel* Stage() const { return m_UIModel.get(); }

    // Spends the skip price and moves the chosen character to its next level; no control calls it.
    void SkipLevel();

    void onCreate() override;
    void onStart() override;
    void onEnable() override;
    void onDisable() override;

protected:
    void DisposeSelf() override;

private:
    void SetCharacter(CharacterType character, bool playSelectAnimation);
    void HandleOnLibraryLoaded(CharacterType character, bool playSelectAnimation);
    void UpdateLevelText(CharacterType character);
    void ShowLoadingCover();
    void ShowPreviewUnavailable();
    void HideLoadingCover();
    void SetPreviewMode(bool on);
    void HandleOnCharacterButtonPressed(CharacterButtonControl* button);
    void HandleOnPurchasePressed();
    void HandleOnPurchaseConfirmed(CharacterType character);
    void HandleOnCancelPressed();
    void HandleOnDonePressed();
    void HandleOnCustomizePressed();

    std::shared_ptr<UserData> m_UserData;
    platform::Ref<CharacterSelectUIModel> m_UIModel;
    std::shared_ptr<platform::render::RenderTexture> m_RenderTexture;
    std::vector<platform::Ref<CharacterButtonControl>> m_Buttons;
    platform::Ref<CharacterButtonControl> m_ActiveButtonControl;
    platform::Ref<CharacterButtonControl> m_PreviewButtonControl;
    std::map<CharacterType, std::shared_ptr<LibraryLoader>> m_CharacterLibraryLoaderMap;
    int32_t m_CurrentSkipCost = 0;
    platform::tween::Sequence m_SkipLevelSequence;
    bool m_OwnsGameTimer = false;
};

}  // namespace kvo::zeph
