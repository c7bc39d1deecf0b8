/*
 * Turns the content's skin list into registered materials and body templates. Register picks a
 * path by skin type: gold adds nothing, a premium material skin defines its material, and the
 * default path defines a material and then a template that uses it. The key lists in the run's
 * assets double as the record of what is already defined, so skins that share a key, or a second
 * call with the same assets, define it once.
 */
#include "run/templates/character_skin_templates.hpp"

#include <algorithm>
#include <memory>

#include "platform/core/object.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/templates.hpp"
#include "platform/render/material.hpp"
#include "run/constants/character_skin_type.hpp"
#include "run/definitions/character_skin_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/templates/run_actor_templates.hpp"

namespace kvo::zeph {

namespace {

constexpr const char* TEMPLATE_SUFFIX = ".template";

bool Contains(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The key list is searched before defining and extended after it, so a material shared by several
// skins is defined by the first of them and skipped for the rest.
void DefineMaterialOnce(platform::Resources& resources, const std::string& key, RunActorAssets& assets) {
    if (Contains(assets.MaterialKeys, key)) return;
    RunActorTemplates::DefineActorMaterial(resources, key);
    assets.MaterialKeys.push_back(key);
}

}  // namespace

// Swaps a trailing ".template" for ".mat", or just appends ".mat" when there is no such ending:
// "robot.template" and "robot" both give "robot.mat". Two IDs that differ only in that ending
// therefore share one material.
std::string CharacterSkinTemplates::ModelMaterialKey(const std::string& modelTemplateID) {
    const std::string suffix = TEMPLATE_SUFFIX;
    // The length test must come first: for a shorter ID the subtraction would wrap around and
    // compare would throw.
    const bool suffixed =
        modelTemplateID.size() >= suffix.size() &&
        modelTemplateID.compare(modelTemplateID.size() - suffix.size(), suffix.size(), suffix) == 0;
    return (suffixed ? modelTemplateID.substr(0, modelTemplateID.size() - suffix.size()) : modelTemplateID) +
           MODEL_MATERIAL_SUFFIX;
}

void CharacterSkinTemplates::Register(const GameDefinition& content, platform::Resources& resources,
                                      platform::Templates& templates, RunActorAssets& assets) {
    for (const auto& skin : content.CharacterSkinDefinitions) {
        if (!skin) continue;
        switch (skin->Type) {
            case CharacterSkinType::GOLD:
                // The shared gold look is made from the run's gold assets.
                break;
            case CharacterSkinType::PREMIUM_MATERIAL:
                if (!skin->MaterialID.empty()) DefineMaterialOnce(resources, skin->MaterialID, assets);
                break;
            default: {
                const std::string key = skin->ModelTemplateID;
                // This break leaves only the switch, so the loop goes on to the next skin.
                if (key.empty() || Contains(assets.TemplateKeys, key)) break;
                const std::string material = ModelMaterialKey(key);
                DefineMaterialOnce(resources, material, assets);
                // Key and material are captured by value, so the builder holds no reference to
                // this iteration's locals. The material is loaded only when the builder runs,
                // which is why its definition comes first.
                templates.define(key, [key, material](platform::TemplateContext&, platform::Object& root) {
                    RunActorTemplates::AddCharacterBodyParts(root, false);
                    RunActorTemplates::AddCharacterMesh(
                        root, platform::templateRootName(key),
                        platform::resources().load<platform::render::Material>(material));
                });
                assets.TemplateKeys.push_back(key);
                break;
            }
        }
    }
}

}  // namespace kvo::zeph
