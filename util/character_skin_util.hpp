#pragma once
// Turns a character model into the look of one of its skins: gold copies of its materials, copies
// of the skin's material with the skin's effect, or the skin's model swapped in under the body.
#include <functional>
#include <string>

namespace platform {
class Transform;
}

namespace kvo::zeph {

class ActorVisual;

class CharacterSkinUtil {
public:
    CharacterSkinUtil() = delete;

    static constexpr const char* GOLD_SHADER_NAME = "ZEPH/Gold";
    static constexpr const char* GOLD_MATERIAL_SUFFIX = " (Gold)";
    static constexpr const char* GOLD_LIBRARY = "LibraryGoldMaterial";
    static constexpr const char* GOLD_REFLECTION_MAP = "GoldReflection.png";
    static constexpr const char* GOLD_REFLECTION_MAP_PROPERTY = "_CubeMap";
    static constexpr const char* BODY_TAG = "Character_Body";
    static int GOLD_REFLECTION_MAP_PROP_ID();

    // An empty id changes nothing and calls back on the next frame. An unknown id throws the
    // definition lookup's error; in a model swap, a skin model that cannot be made, a visual
    // without an active animator tagged "Character_Body" or a body without an active weapon
    // slot throw before anything changes. onCompleteCallback (may be empty) runs once the look is
    // in place: two frames after a model swap, after the library load otherwise. A visual
    // destroyed while loading is left alone; the callback still runs.
    static void ApplySkin(ActorVisual* characterVisual, const std::string& skinID,
                          std::function<void()> onCompleteCallback);

private:
    static void MakeGold(ActorVisual* characterVisual, std::function<void()> onCompleteCallback);
    static void HandleOnGoldLibraryLoaded(ActorVisual* characterVisual,
                                          const std::function<void()>& onCompleteCallback);
    static void ApplyMaterialAndEffect(const std::string& assetLibrary, const std::string& materialID,
                                       const std::string& effectID, ActorVisual* characterVisual,
                                       std::function<void()> onCompleteCallback);
    static void HandleOnMaterialLibraryLoaded(const std::string& materialID, ActorVisual* characterVisual,
                                              const std::function<void()>& onCompleteCallback);
    static void HandleOnEffectLibraryLoaded(const std::string& effectID, ActorVisual* characterVisual,
                                            const std::function<void()>& onCompleteCallback);
    static void SwapModel(ActorVisual& characterVisual, const std::string& modelTemplateID,
                          std::function<void()> onCompleteCallback);
    static void TransferWeaponSlots(platform::Transform& oldRoot, platform::Transform& newRoot);
    static void TransferHatSlot(platform::Transform& oldRoot, platform::Transform& newRoot);
    static void ReplaceChildObjects(platform::Transform& oldRoot, platform::Transform& newRoot);
};

}  // namespace kvo::zeph
