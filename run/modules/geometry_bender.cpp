/*
 * Owns one storage per mesh and per decorative slot of a segment and drives them through a bend.
 * BendToSpline empties the orientation cache, then lets the storages place themselves on the
 * spline; the meshes come back through GetCachedOrientation for their samples, while the slots
 * sample the spline directly. The bent vertex total is shared by every bender of the process until
 * the reset hook zeroes it.
 */
#include "run/modules/geometry_bender.hpp"

#include "actors/decorative_slot.hpp"
#include "platform/core/object.hpp"
#include "platform/core/reset.hpp"
#include "platform/render/mesh_filter.hpp"
#include "run/modules/mesh_storage.hpp"
#include "run/modules/transform_storage.hpp"
#include "run/track/environment_spline.hpp"

namespace kvo::zeph {

namespace {
constexpr size_t MESHES_CAPACITY = 1;
constexpr size_t TRANSFORMS_CAPACITY = 4;
constexpr size_t ORIENTATION_LOOKUP_CAPACITY = 20;

size_t s_BentVertexCount = 0;
}  // namespace

PLATFORM_RESET_HOOK(kvo_zeph_GeometryBender) {
    s_BentVertexCount = 0;
}

size_t GeometryBender::BentVertexCount() {
    return s_BentVertexCount;
}
void GeometryBender::AddBentVertices(size_t count) {
    s_BentVertexCount += count;
}

// Asking for 2 * 20 = 40 slots gives 64, the next power of two. The lookup stays at most half
// full, so it holds 32 distinct Zs before it has to grow.
GeometryBender::GeometryBender() : m_OrientationLookup(2 * ORIENTATION_LOOKUP_CAPACITY) {
    m_Meshes.reserve(MESHES_CAPACITY);
    m_Transforms.reserve(TRANSFORMS_CAPACITY);
}

GeometryBender::~GeometryBender() = default;

void GeometryBender::onCreate() {
    BuildStorages();
}

void GeometryBender::BuildStorages() {
    if (m_StoragesBuilt) return;
    m_StoragesBuilt = true;
    for (platform::render::MeshFilter* filter :
         sceneObject().getAllInChildren<platform::render::MeshFilter>(true))
        m_Meshes.push_back(std::make_shared<MeshStorage>(this, filter));
    for (DecorativeSlot* slot : sceneObject().getAllInChildren<DecorativeSlot>(true))
        m_Transforms.push_back(std::make_shared<TransformStorage>(this, &slot->transform()));
}

void GeometryBender::BendToSpline(const EnvironmentSpline& spline, platform::Vec3 worldPosition,
                                  float objectVirtualZ) {
    // Covers a bend that comes before onCreate; after the first build it does nothing.
    BuildStorages();
    // Cached poses are keyed by Z alone, so those of another spline or an earlier bend would be
    // taken for current ones.
    m_OrientationLookup.Clear();
    for (const std::shared_ptr<MeshStorage>& mesh : m_Meshes)
        mesh->BendToSpline(spline, worldPosition, objectVirtualZ);
    for (const std::shared_ptr<TransformStorage>& slot : m_Transforms)
        slot->BendToSpline(spline, worldPosition, objectVirtualZ);
}

const OrientationStruct& GeometryBender::GetCachedOrientation(const EnvironmentSpline& spline,
                                                              float virtualZ) {
    // The reference points into the lookup, and a later call may grow the table and move it: use
    // it before asking for the next pose.
    return m_OrientationLookup.Get(virtualZ,
                                   [&](OrientationStruct& pose) { spline.GetOrientation(pose, virtualZ); });
}

void GeometryBender::DisposeSelf() {
    m_OrientationLookup.Clear();
    for (const std::shared_ptr<MeshStorage>& mesh : m_Meshes) mesh->Dispose();
    for (const std::shared_ptr<TransformStorage>& slot : m_Transforms) slot->Dispose();
    m_Meshes.clear();
    m_Transforms.clear();
    velmo::VBehaviour::DisposeSelf();
}

}  // namespace kvo::zeph
