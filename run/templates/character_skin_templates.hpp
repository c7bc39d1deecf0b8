#pragma once
// The assets of the content's character skins: the material of every material skin, and for
// every model skin a body model (the parts every body carries and a skinned mesh in the skin's
// own material, "<model>.mat") that replaces the children of the character's body.
#include <string>

namespace platform {
class Resources;
class Templates;
}  // namespace platform

namespace kvo::zeph {

class GameDefinition;
struct RunActorAssets;

class CharacterSkinTemplates {
public:
    static constexpr const char* MODEL_MATERIAL_SUFFIX = ".mat";

    // The material a model skin's mesh is drawn in.
    static std::string ModelMaterialKey(const std::string& modelTemplateID);
    // Defines the skins' templates and materials and adds their keys to `assets`.
    static void Register(const GameDefinition& content, platform::Resources& resources,
                         platform::Templates& templates, RunActorAssets& assets);

    CharacterSkinTemplates() = delete;
};

}  // namespace kvo::zeph
