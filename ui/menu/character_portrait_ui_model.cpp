#include "ui/menu/character_portrait_ui_model.hpp"

#include <cmath>

#include "framework/assets/asset_manager.hpp"
#include "framework/assets/asset_mode_vo.hpp"
#include "framework/delayed/update_handle.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/templates.hpp"
#include "platform/render/texture.hpp"

namespace kvo::zeph {

int CharacterPortraitUIModel::PortraitSize() {
    float multiplier = 1.0f;
    if (velmo::AssetManager::HasInstance())
        if (const auto& mode = velmo::AssetManager::Instance()->CurrentAssetMode())
            multiplier = mode->AssetMultiplier;
    return int(std::lround(float(BASE_PORTRAIT_SIZE) * multiplier));
}

void CharacterPortraitUIModel::CreatePortraits(CharacterType characterType, const std::string&) {
    platform::Ref<CharacterPortraitUIModel> self(this);
    velmo::UpdateHandle::CallNextFrame([self, characterType] {
        if (CharacterPortraitUIModel* live = self.get()) live->Capture(characterType);
    });
}

void CharacterPortraitUIModel::Capture(CharacterType characterType) {
    if (IsDisposed()) return;
    const int size = PortraitSize();
    for (CharacterPortraitType type : CHARACTER_PORTRAIT_TYPES)
        OnPortraitCreated.raise(characterType, type, std::make_shared<platform::render::Texture>(size, size));
    OnComplete.raise(characterType);
    Dispose();
}

void RegisterCharacterPortraitUIModelTemplate(platform::Templates& templates) {
    templates.define(
        CharacterPortraitUIModel::TEMPLATE_ID,
        [](platform::TemplateContext&, platform::Object& root) { root.add<CharacterPortraitUIModel>(); });
}

}  // namespace kvo::zeph
