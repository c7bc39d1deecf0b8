#pragma once
// Bends a straight-modelled segment onto the track spline: every mesh under it and every
// decorative slot. Spline samples are cached by exact virtual Z for the length of one bend.
#include <cstddef>
#include <memory>
#include <vector>

#include "framework/core/v_behaviour.hpp"
#include "platform/math/vector.hpp"
#include "run/modules/orientation_lookup.hpp"
#include "run/track/orientation_struct.hpp"

namespace kvo::zeph {

class EnvironmentSpline;
class MeshStorage;
class TransformStorage;

class GeometryBender final : public velmo::VBehaviour {
public:
    GeometryBender();
    ~GeometryBender() override;

    // Builds the storages from the hierarchy as modelled, inactive parts included.
    void onCreate() override;

    void BendToSpline(const EnvironmentSpline& spline, platform::Vec3 worldPosition, float objectVirtualZ);
    const OrientationStruct& GetCachedOrientation(const EnvironmentSpline& spline, float virtualZ);

    const std::vector<std::shared_ptr<MeshStorage>>& Meshes() const { return m_Meshes; }
    const std::vector<std::shared_ptr<TransformStorage>>& Transforms() const { return m_Transforms; }
    // Distinct virtual Zs sampled by the last bend.
    size_t CachedOrientationCount() const { return m_OrientationLookup.Size(); }
    // Vertices rewritten by every bend of this process (for the benchmark).
    static size_t BentVertexCount();
    static void AddBentVertices(size_t count);

protected:
    void DisposeSelf() override;

private:
    void BuildStorages();

    bool m_StoragesBuilt = false;
    std::vector<std::shared_ptr<MeshStorage>> m_Meshes;
    std::vector<std::shared_ptr<TransformStorage>> m_Transforms;
    OrientationLookup m_OrientationLookup;
};

}  // namespace kvo::zeph
