#pragma once
// The card that announces a character or weapon skin the run unlocked, with a live 3D preview
// rendered by its own rig into a texture on the card. When the skin's assets cannot be loaded
// the card says so instead.
#include <memory>
#include <string>

#include "platform/core/ref.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/text.hpp"
#include "run/constants/character_type.hpp"
#include "ui/run/abstract_game_over_card.hpp"

namespace platform::render {
class RenderTexture;
}

namespace kvo::zeph {

class GameOverUIModel;

class GameOverUnlockCard : public AbstractGameOverCard {
public:
    static constexpr const char* TEMPLATE_ID = "GameOverUnlockCard_VProc.template";

    // Set in the card's template.
    platform::Ref<platform::ui::Text> m_TitleText;
    platform::Ref<platform::ui::CanvasGroup> m_EffectRoot;
    platform::Ref<platform::ui::RawImage> m_UIModelTarget;
    platform::Ref<platform::ui::Text> m_UnlockNameText;
    platform::Ref<platform::ui::Text> m_DetailsText;
    platform::Ref<platform::ui::Text> m_PreviewUnavailable;

    void Init(std::shared_ptr<kvo::zeph::GameOverData> gameOverData) override;
    // Called right after Init.
    void ShowCharacterSkin(CharacterType characterType, const std::string& skinID);
    void ShowWeaponSkin(const std::string& skinID);

    GameOverUIModel* UIModel() const { return m_GameOverUIModel.get(); }
    const std::shared_ptr<platform::render::RenderTexture>& RenderTexture() const { return m_RenderTexture; }

protected:
    void DisposeSelf() override;
    platform::tween::Sequence BuildPopulateSequence() override;

private:
    void HandleOnAssetVisualUnavailable();

    platform::Ref<GameOverUIModel> m_GameOverUIModel;
    std::shared_ptr<platform::render::RenderTexture> m_RenderTexture;
};

}  // namespace kvo::zeph
