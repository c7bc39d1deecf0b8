/*
 * Places a pooled actor on the track spline from its virtual position, updates its modules and
 * swaps its materials once the camera rig is far enough ahead of it. InitFromPool clears the state
 * of the last use, binds the modules and hangs the actor under Root. After that the position
 * setters just mark the placement dirty, and the next full frame update turns the virtual position
 * into a transform. An actor whose Z leaves the spline's range raises the cull event, and
 * ResetToPool undoes the material swap and lets go of the visual.
 */
#include "actors/abstract_actor.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>

#include "actors/abstract_actor_frame.hpp"
#include "actors/actor_visual.hpp"
#include "actors/camera_rig.hpp"
#include "actors/decorative_visual.hpp"
#include "framework/assets/asset_manager.hpp"
#include "platform/core/object.hpp"
#include "platform/core/reset.hpp"
#include "platform/math/math_util.hpp"
#include "platform/math/rotation.hpp"
#include "platform/render/material.hpp"
#include "platform/render/renderer.hpp"
#include "run/constants/material_constants.hpp"
#include "run/modules/animation_module.hpp"
#include "run/modules/bend_geometry_module.hpp"
#include "run/modules/collision_module.hpp"
#include "run/modules/color_add_module.hpp"
#include "run/modules/component_kinds.hpp"
#include "run/modules/gravity_module.hpp"
#include "run/modules/lane_module.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "run/sessions/abstract_actor_session.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/track/environment_spline.hpp"

namespace kvo::zeph {

namespace {
constexpr std::string_view INSTANCE_SUFFIX = " (Instance)";
constexpr size_t MODULE_KINDS = 6;

// A lower bound for the reserve, not a limit: a longer name still grows the string.
constexpr size_t SWAP_KEY_BUILDER_CAPACITY = 10;

// One builder for every material key.
std::string s_SwapKeyBuilder;

// Hands out the shared string with its old text in it, so the caller clears it first. Two keys
// must not be built at the same time.
std::string& SwapKeyBuilder() {
    if (s_SwapKeyBuilder.capacity() < SWAP_KEY_BUILDER_CAPACITY)
        s_SwapKeyBuilder.reserve(SWAP_KEY_BUILDER_CAPACITY);
    return s_SwapKeyBuilder;
}
}  // namespace

PLATFORM_RESET_HOOK(kvo_zeph_AbstractActor) {
    s_SwapKeyBuilder = std::string();
}

// InitModules fills six slots with at most one module each, so the list stays within this reserve.
AbstractActor::AbstractActor(bool updatesLate) : m_UpdatesLate(updatesLate) {
    m_Modules.reserve(MODULE_KINDS);
}

AbstractActor::~AbstractActor() = default;

void AbstractActor::SetVirtualPositionX(float x) {
    if (x == m_VPX) return;
    m_VPX = x;
    m_IsVirtualPositionDirty = true;
}

void AbstractActor::SetVirtualPositionY(float y) {
    if (y == m_VPY) return;
    m_VPY = y;
    m_IsVirtualPositionDirty = true;
}

void AbstractActor::SetVirtualPositionZ(float z) {
    if (z == m_VPZ) return;
    m_VPZ = z;
    m_IsVirtualPositionDirty = true;
}

// Goes through the single-axis setters, so that setting the present position again leaves a clean
// actor clean and on the short frame path.
void AbstractActor::SetVirtualPosition(float x, float y, float z) {
    SetVirtualPositionX(x);
    SetVirtualPositionY(y);
    SetVirtualPositionZ(z);
}

void AbstractActor::Cull() {
    if (m_HasBeenFlaggedForCulling) return;
    // Set before the event, so that a handler that calls Cull again returns at once. InitFromPool
    // clears it for the next use.
    m_HasBeenFlaggedForCulling = true;
    OnShouldBeCulled.raise(this);
}

void AbstractActor::InitFromPool(std::shared_ptr<AbstractActorSession> session) {
    m_HasBeenFlaggedForCulling = false;
    m_Session = std::move(session);
    m_GameDataManager = GameDataManager::Instance();
    m_GameAssetManager = GameAssetManager::Instance();
    // Without a remembered spline the next placement samples anew, whatever Z and version are
    // still stored.
    m_PlacedSpline = nullptr;
    // The transform goes back to the origin below: so does the virtual position, as a new actor's,
    // so that a spawn at the position of the last use is placed too.
    m_VPX = m_VPY = m_VPZ = 0.0f;
    // Nothing is waiting to be placed at the origin: the frame update culls an actor with a Z of 0
    // before it gets to the placement, so a spawn has to set a positive Z.
    m_IsVirtualPositionDirty = false;
    // Comes after the session and the managers are set, because each module's Init is handed this
    // actor.
    InitModules();
    transform().setParent(Root(), false);
    // Written after the change of parent, so that the values are relative to Root.
    transform().setLocalPosition(platform::Vec3(0.0f));
    transform().setLocalRotation(platform::identityQuat());
    transform().setLocalScale(platform::Vec3(1.0f));
}

// Puts a module into its slot and into the update lists. The former one is erased from both lists
// first, so a pooled actor that comes back with the same module lists it once; a null module
// leaves the slot empty.
template <typename M>
void AbstractActor::SetModule(M*& slot, M* module) {
    if (slot) {
        std::erase(m_Modules, static_cast<AbstractModule*>(slot));
        std::erase(m_FrameModules, static_cast<AbstractModule*>(slot));
    }
    slot = module;
    if (!module) return;
    // The module gets its actor before it is asked whether it updates each frame.
    module->Init(this);
    m_Modules.push_back(module);
    if (module->UpdatesEachFrame()) m_FrameModules.push_back(module);
}

void AbstractActor::InitModules() {
    // The first live module of each slot in add order, as a search per kind would find it; no
    // module's Init adds or removes components, so all are found before the first Init.
    std::array<AbstractModule*, size_t(ModuleSlot::COUNT)> found{};
    for (const std::unique_ptr<platform::Component>& component : sceneObject().components()) {
        if (component->isDestroyed()) continue;
        AbstractModule* module = ComponentKinds::AsModule(component.get());
        if (!module) continue;
        // The slot number is the array index, so it has to lie below ModuleSlot::COUNT.
        AbstractModule*& slot = found[size_t(module->Slot())];
        if (!slot) slot = module;
    }
    // The casts below are unchecked: they rely on a module reporting the slot that belongs to its
    // own class.
    auto at = [&found](ModuleSlot slot) { return found[size_t(slot)]; };
    // The order of these calls is the order of updating and disposal. On a later use each call
    // moves its module to the back, so [collision, gravity] becomes [gravity, collision] and then
    // [collision, gravity] again.
    SetModule(m_CollisionModule, static_cast<kvo::zeph::CollisionModule*>(at(ModuleSlot::COLLISION)));
    SetModule(m_BendGeometryModule,
              static_cast<kvo::zeph::BendGeometryModule*>(at(ModuleSlot::BEND_GEOMETRY)));
    SetModule(m_AnimationModule, static_cast<kvo::zeph::AnimationModule*>(at(ModuleSlot::ANIMATION)));
    SetModule(m_ColorAddModule, static_cast<kvo::zeph::ColorAddModule*>(at(ModuleSlot::COLOR_ADD)));
    SetModule(m_GravityModule, static_cast<kvo::zeph::GravityModule*>(at(ModuleSlot::GRAVITY)));
    SetModule(m_LaneModule, static_cast<kvo::zeph::LaneModule*>(at(ModuleSlot::LANE)));
}

void AbstractActor::SetObjectVisual(ActorVisual* visual) {
    m_ObjectVisual = visual;
    // Null just forgets the visual; the former one keeps its parent and its actor.
    if (!visual) return;
    platform::Transform& t = visual->transform();
    t.setParent(Visual.get(), false);
    t.setLocalPosition(platform::Vec3(0.0f));
    t.setLocalRotation(platform::identityQuat());
    t.setLocalScale(platform::Vec3(1.0f));
    visual->SetActor(this);
}

void AbstractActor::ResetToPool() {
    // Has to run while m_ObjectVisual is still set, because it finds the renderers through it.
    RestoreOriginalMaterials();
    if (platform::Transform* visual = Visual.get()) {
        visual->setLocalScale(platform::Vec3(1.0f));
        visual->setLocalRotation(platform::identityQuat());
        visual->setLocalPosition(platform::Vec3(0.0f));
    }
    if (m_ObjectVisual) {
        m_ObjectVisual->ResetToPool();
        // Cuts the link back, so that a visual lying in its pool does not name an actor it no
        // longer belongs to.
        m_ObjectVisual->SetActor(nullptr);
        m_ObjectVisual = nullptr;
    }
}

void AbstractActor::UpdateWorldPositionFromVirtualPosition() {
    // Neither pointer is checked here; UpdateFrameInFull has made sure of both before it calls.
    const EnvironmentSpline& spline = *m_GameDataManager->Spline;
    // The same virtual Z on the same track samples the same pose. The Z, which differs most often,
    // is checked first.
    if (!platform::sameBits(m_PlacedZ, m_VPZ) || m_PlacedSpline != &spline ||
        m_PlacedVersion != spline.Version()) {
        if (m_ShouldIgnoreSplineRotation) {
            spline.GetOrientation(m_Orientation, m_VPZ);
        } else {
            spline.GetOrientationAndRotation(m_Orientation, m_SplineRotation, m_VPZ);
        }
        m_PlacedSpline = &spline;
        m_PlacedVersion = spline.Version();
        m_PlacedZ = m_VPZ;
        m_SplineRotationKept = !m_ShouldIgnoreSplineRotation;
    }
    // Offsets the spline point along its own right and up vectors: with the point (0, 0, 50),
    // Right (1, 0, 0) and Up (0, 1, 0), a virtual X of 2 and Y of 1 give (2, 1, 50).
    const platform::Vec3 position =
        m_Orientation.Position + m_Orientation.Right * m_VPX + m_Orientation.Up * m_VPY;
    platform::Transform& t = PlacedTransform();
    if (m_ShouldIgnoreSplineRotation) {
        t.setLocalPosition(position);
    } else {
        // Reached when the last sample was taken with the rotation ignored and the flag was then
        // turned off at the same Z: the stored rotation belongs to an older sample and is rebuilt
        // from the stored pose.
        if (!m_SplineRotationKept) {
            m_SplineRotation = platform::lookRotation(m_Orientation.Direction, m_Orientation.Up);
            m_SplineRotationKept = true;
        }
        t.setLocalPositionAndWorldRotation(position, m_SplineRotation);
    }
    m_IsVirtualPositionDirty = false;
}

void AbstractActor::UpdateSelf(float deltaTime) {
    UpdateFrame(deltaTime);
}

// Places first and advances last, so the transform shows the Z reached at the end of the frame
// before. At Z 10 with a speed of 20 and a step of 0.5, the actor is placed at 10, then moved to
// 20 and placed there in the next frame.
void AbstractActor::UpdateFrameInFull(float deltaTime) {
    if (!m_GameDataManager || !m_GameDataManager->Spline)
        throw std::logic_error("[AbstractActor] - An actor updates only in a run with a track");
    const EnvironmentSpline& spline = *m_GameDataManager->Spline;
    // The range excludes 0 and includes the maximum. Outside it the actor is neither placed nor
    // moved, and in later frames Cull returns at its flag.
    if (m_VPZ <= 0.0f || m_VPZ > spline.MaxVirtualZAllowed()) {
        Cull();
        return;
    }
    if (m_IsVirtualPositionDirty) UpdateWorldPositionFromVirtualPosition();
    // Indexed, with the size read on each pass, so that the loop stays valid if a module's update
    // changes the list.
    for (size_t i = 0; i < m_FrameModules.size(); ++i) m_FrameModules[i]->UpdateModule(deltaTime);
    AdvanceAndFade(deltaTime);
}

// Shifts the transform and the virtual Z together, so the actor keeps its place relative to the
// track. The changed Z also marks it dirty, and the next frame places it from the spline again.
void AbstractActor::HandleEnvironmentReset(const EnvironmentResetData& data) {
    platform::Transform& t = PlacedTransform();
    t.setPosition(t.position() + data.Offset);
    SetVirtualPositionZ(m_VPZ + data.OffsetVirtualZ);
}

void AbstractActor::DisposeSelf() {
    // Raised first, while the modules and the session are still there for the handlers.
    OnActorDisposed.raise(this);
    OnShouldBeCulled.clear();
    OnShouldAddActor.clear();
    for (AbstractModule* module : m_Modules) {
        if (module) module->Dispose();
    }
    // The lists and the six slots hold the same raw pointers, so they are emptied together once
    // the modules are disposed.
    m_Modules.clear();
    m_FrameModules.clear();
    m_CollisionModule = nullptr;
    m_BendGeometryModule = nullptr;
    m_AnimationModule = nullptr;
    m_ColorAddModule = nullptr;
    m_GravityModule = nullptr;
    m_LaneModule = nullptr;
    velmo::VBehaviour::DisposeSelf();
}

// ---- Distance fade --------------------------------------------------------------------------

std::string AbstractActor::GetMaterialSwapKey(const std::string& materialName) {
    std::string& key = SwapKeyBuilder();
    key.clear();
    key.append(materialName);
    // The search goes on from the point of the erase, so suffixes in a row are all removed: "Rock
    // (Instance) (Instance)" ends as "rock". It is case-sensitive and so has to come before the
    // lowering.
    for (size_t at = key.find(INSTANCE_SUFFIX); at != std::string::npos; at = key.find(INSTANCE_SUFFIX, at))
        key.erase(at, INSTANCE_SUFFIX.size());
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

// Returns the fade material, or the given one when it is null or has no entry in the swap table.
// The original is stored under the key of the fade material, because that is the name a renderer
// carries when the restore looks it up.
std::shared_ptr<platform::render::Material> AbstractActor::GetAndStoreFadeOrDefaultMaterial(
    const std::shared_ptr<platform::render::Material>& material) {
    if (!material) return material;
    const std::string* fadeKey =
        MaterialConstants::MATERIAL_SWAP_TABLE.find(GetMaterialSwapKey(material->name()));
    if (!fadeKey) return material;
    // Made on the first hit, so an actor without fade materials allocates no table.
    if (!m_MaterialReverseSwapTable)
        m_MaterialReverseSwapTable =
            std::make_unique<std::unordered_map<std::string, std::shared_ptr<platform::render::Material>>>();
    auto fade = velmo::AssetManager::Instance()->GetManagedAsset<platform::render::Material>(*fadeKey);
    (*m_MaterialReverseSwapTable)[GetMaterialSwapKey(fade->name())] = material;
    m_HasMaterialsToRestore = true;
    return fade;
}

// A material without an entry comes back as it is, so slots that were not swapped pass through a
// restore unchanged.
std::shared_ptr<platform::render::Material> AbstractActor::GetOriginalMaterial(
    const std::shared_ptr<platform::render::Material>& material) const {
    if (!material || !m_MaterialReverseSwapTable) return material;
    auto it = m_MaterialReverseSwapTable->find(GetMaterialSwapKey(material->name()));
    return it == m_MaterialReverseSwapTable->end() ? material : it->second;
}

// Needs a visual, which both callers check, and the list of decorative renderers that the last
// swap collected.
std::vector<platform::render::Renderer*> AbstractActor::SwappableRenderers() const {
    std::vector<platform::render::Renderer*> out;
    for (platform::render::Renderer* renderer :
         m_ObjectVisual->sceneObject().getAllInChildren<platform::render::Renderer>()) {
        if (!renderer->enabled()) continue;
        if (std::find(m_UnswappableRenderers.begin(), m_UnswappableRenderers.end(), renderer) !=
            m_UnswappableRenderers.end())
            continue;
        out.push_back(renderer);
    }
    return out;
}

void AbstractActor::SwapToDistanceFadeMaterials() {
    if (!m_ObjectVisual || m_MaterialSwapped) return;
    // Collected anew for each swap, since a pooled actor can carry another visual than last time.
    m_UnswappableRenderers.clear();
    for (DecorativeVisual* decorative :
         m_ObjectVisual->sceneObject().getAllInChildren<DecorativeVisual>(true)) {
        for (platform::render::Renderer* renderer :
             decorative->sceneObject().getAllInChildren<platform::render::Renderer>(true))
            m_UnswappableRenderers.push_back(renderer);
    }
    for (platform::render::Renderer* renderer : SwappableRenderers()) {
        const auto& materials = renderer->sharedMaterials();
        // Replaces all slots in one call by a list of the same length and order; null and unmapped
        // materials keep their places.
        if (materials.size() > 1) {
            std::vector<std::shared_ptr<platform::render::Material>> swapped;
            swapped.reserve(materials.size());
            for (const auto& m : materials) swapped.push_back(GetAndStoreFadeOrDefaultMaterial(m));
            renderer->setSharedMaterials(std::move(swapped));
        } else {
            renderer->setSharedMaterial(GetAndStoreFadeOrDefaultMaterial(renderer->sharedMaterial()));
        }
    }
    // Set even when no material had a fade version, so that the renderers are not walked again in
    // each frame.
    m_MaterialSwapped = true;
}

void AbstractActor::RestoreOriginalMaterials() {
    if (!m_ObjectVisual || !m_MaterialSwapped || !m_MaterialReverseSwapTable ||
        m_MaterialReverseSwapTable->empty())
        return;
    for (platform::render::Renderer* renderer : SwappableRenderers()) {
        const auto& materials = renderer->sharedMaterials();
        if (materials.size() > 1) {
            std::vector<std::shared_ptr<platform::render::Material>> restored;
            restored.reserve(materials.size());
            for (const auto& m : materials) restored.push_back(GetOriginalMaterial(m));
            renderer->setSharedMaterials(std::move(restored));
        } else {
            renderer->setSharedMaterial(GetOriginalMaterial(renderer->sharedMaterial()));
        }
    }
    // Emptied but kept for the next swap, together with the two flags that describe it.
    m_MaterialReverseSwapTable->clear();
    m_HasMaterialsToRestore = false;
    m_MaterialSwapped = false;
}

}  // namespace kvo::zeph
