#pragma once
// Base of every thing in a run: a pooled scene component placed by a virtual position along the
// track spline, updated by the environment, culled when it leaves play and given back to its pool.
// X is the lateral offset along the spline's right vector, Y the height along its up vector and
// Z the distance along the spline in track units.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "actors/environment_reset_data.hpp"
#include "framework/core/v_behaviour.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/transform.hpp"
#include "platform/math/vector.hpp"
#include "run/constants/actor_type.hpp"
#include "run/track/orientation_struct.hpp"

namespace platform::render {
class Material;
class Renderer;
}  // namespace platform::render

namespace kvo::zeph {

class AbstractActorSession;
class AbstractModule;
class ActorVisual;
class AnimationModule;
class BendGeometryModule;
class CollisionModule;
class ColorAddModule;
class EnvironmentSpline;
class GameAssetManager;
class GameDataManager;
class GravityModule;
class LaneModule;

class AbstractActor : public velmo::VBehaviour {
    // The rarely read flags fill the rest of the line the component's fields start.
    bool m_HasBeenFlaggedForCulling = false;
    const bool m_UpdatesLate;

protected:
    bool m_ShouldIgnoreSplineRotation = false;

private:
    // What every frame's update reads, together in the next line: an actor updated without the
    // virtual call needs no other line of its own.
    kvo::zeph::GameDataManager* m_GameDataManager = nullptr;
    std::shared_ptr<AbstractActorSession> m_Session;
    // The modules of m_Modules that update each frame, in the same order.
    std::vector<AbstractModule*> m_FrameModules;
    float m_VPX = 0.0f;
    float m_VPY = 0.0f;
    float m_VPZ = 0.0f;
    bool m_IsVirtualPositionDirty = false;
    bool m_MaterialSwapped = false;
    // m_MaterialReverseSwapTable is there and holds an entry.
    bool m_HasMaterialsToRestore = false;
    // Then the placement's inputs and results, together: the pose sampled for m_PlacedZ on
    // m_PlacedSpline at m_PlacedVersion, and the world rotation built from it while
    // m_SplineRotationKept holds.
    platform::Transform* m_Transform = nullptr;  // transform(), which never changes
    const EnvironmentSpline* m_PlacedSpline = nullptr;
    uint64_t m_PlacedVersion = 0;
    float m_PlacedZ = 0.0f;
    bool m_SplineRotationKept = false;
    OrientationStruct m_Orientation;
    platform::Quat m_SplineRotation = platform::identityQuat();

public:
    // An actor that overrides LateUpdateSelf passes true: the environment's late pass calls only those.
    explicit AbstractActor(bool updatesLate = false);
    ~AbstractActor() override;

    // The transform the pooled visual hangs under; set by the object template.
    platform::Ref<platform::Transform> Visual;

    // Each carries the actor itself (for OnShouldAddActor: the actor to add).
    platform::Event<AbstractActor*> OnShouldBeCulled;
    platform::Event<AbstractActor*> OnShouldAddActor;
    platform::Event<AbstractActor*> OnActorDisposed;

    virtual ActorType Type() const = 0;
    // The transform the actor hangs under while in play.
    virtual platform::Transform* Root() const = 0;

    // Raises OnShouldBeCulled once per stay in play.
    virtual void Cull();
    // Called by the pool after it has set ObjectVisual.
    virtual void InitFromPool(std::shared_ptr<AbstractActorSession> session);
    virtual void ResetToPool();
    virtual void UpdateSelf(float deltaTime);
    // This class's UpdateSelf, inline where actors/abstract_actor_frame.hpp is included: for a caller
    // that knows the actor's class keeps it, or an override that runs it first.
    inline void UpdateFrame(float deltaTime);
    virtual void LateUpdateSelf(float deltaTime) { (void)deltaTime; }
    bool UpdatesLate() const { return m_UpdatesLate; }
    virtual void HandleEnvironmentReset(const EnvironmentResetData& data);

    kvo::zeph::GameDataManager* GameDataManager() const { return m_GameDataManager; }
    kvo::zeph::GameAssetManager* GameAssetManager() const { return m_GameAssetManager; }
    const std::shared_ptr<AbstractActorSession>& Session() const { return m_Session; }
    bool HasBeenFlaggedForCulling() const { return m_HasBeenFlaggedForCulling; }

    float VirtualPositionX() const { return m_VPX; }
    float VirtualPositionY() const { return m_VPY; }
    float VirtualPositionZ() const { return m_VPZ; }
    platform::Vec3 VirtualPosition() const { return {m_VPX, m_VPY, m_VPZ}; }
    // Each marks the position dirty only when the value changes.
    void SetVirtualPositionX(float x);
    void SetVirtualPositionY(float y);
    void SetVirtualPositionZ(float z);
    void SetVirtualPosition(float x, float y, float z);
    void SetVirtualPosition(platform::Vec3 position) {
        SetVirtualPosition(position.x, position.y, position.z);
    }
    bool IsVirtualPositionDirty() const { return m_IsVirtualPositionDirty; }
    // The spline frame sampled by the last placement.
    const OrientationStruct& Orientation() const { return m_Orientation; }

    bool ShouldIgnoreSplineRotation() const { return m_ShouldIgnoreSplineRotation; }
    void SetShouldIgnoreSplineRotation(bool value) { m_ShouldIgnoreSplineRotation = value; }

    kvo::zeph::CollisionModule* CollisionModule() const { return m_CollisionModule; }
    kvo::zeph::BendGeometryModule* BendGeometryModule() const { return m_BendGeometryModule; }
    kvo::zeph::AnimationModule* AnimationModule() const { return m_AnimationModule; }
    kvo::zeph::ColorAddModule* ColorAddModule() const { return m_ColorAddModule; }
    kvo::zeph::GravityModule* GravityModule() const { return m_GravityModule; }
    kvo::zeph::LaneModule* LaneModule() const { return m_LaneModule; }
    // The present modules in update order.
    const std::vector<AbstractModule*>& Modules() const { return m_Modules; }

    ActorVisual* ObjectVisual() const { return m_ObjectVisual; }
    // Parents the visual under Visual at identity and names this actor as its owner.
    void SetObjectVisual(ActorVisual* visual);

    bool IsMaterialSwapped() const { return m_MaterialSwapped; }
    void SwapToDistanceFadeMaterials();
    void RestoreOriginalMaterials();

    // The material key of a name: every " (Instance)" removed, lower case.
    static std::string GetMaterialSwapKey(const std::string& materialName);

protected:
    void DisposeSelf() override;
    void UpdateWorldPositionFromVirtualPosition();
    platform::Transform& PlacedTransform() {
        if (!m_Transform) m_Transform = &transform();
        return *m_Transform;
    }

private:
    // UpdateFrame past the checks that most frames stop at.
    [[gnu::noinline]] void UpdateFrameInFull(float deltaTime);
    // The frame's last steps: the advance along the track, then the distance fade.
    inline void AdvanceAndFade(float deltaTime);
    void InitModules();
    template <typename M>
    void SetModule(M*& slot, M* module);
    std::shared_ptr<platform::render::Material> GetAndStoreFadeOrDefaultMaterial(
        const std::shared_ptr<platform::render::Material>& material);
    std::shared_ptr<platform::render::Material> GetOriginalMaterial(
        const std::shared_ptr<platform::render::Material>& material) const;
    std::vector<platform::render::Renderer*> SwappableRenderers() const;

    kvo::zeph::GameAssetManager* m_GameAssetManager = nullptr;
    kvo::zeph::CollisionModule* m_CollisionModule = nullptr;
    kvo::zeph::BendGeometryModule* m_BendGeometryModule = nullptr;
    kvo::zeph::AnimationModule* m_AnimationModule = nullptr;
    kvo::zeph::ColorAddModule* m_ColorAddModule = nullptr;
    kvo::zeph::GravityModule* m_GravityModule = nullptr;
    kvo::zeph::LaneModule* m_LaneModule = nullptr;
    std::vector<AbstractModule*> m_Modules;
    ActorVisual* m_ObjectVisual = nullptr;
    std::unique_ptr<std::unordered_map<std::string, std::shared_ptr<platform::render::Material>>>
        m_MaterialReverseSwapTable;
    std::vector<platform::render::Renderer*> m_UnswappableRenderers;
};

}  // namespace kvo::zeph
