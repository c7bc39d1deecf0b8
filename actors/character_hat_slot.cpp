/*
 * Hides the listed parts of a model when a hat arrives, skipping references whose target is gone;
 * nothing here switches them back on.
 */
#include "actors/character_hat_slot.hpp"

#include "platform/core/object.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace kvo::zeph {

void CharacterHatSlot::NotifyHatAttached() {
    for (const platform::Ref<platform::Object>& object : disableWhenAttached)
        if (platform::Object* live = object.get()) live->setActive(false);
    for (const platform::Ref<platform::render::SkinnedRenderer>& mesh : disableMeshWhenAttached)
        if (platform::render::SkinnedRenderer* live = mesh.get()) live->setEnabled(false);
}

}  // namespace kvo::zeph
