#pragma once
// Base of everything drawn on a canvas: colour, pointer-hit flag and counted rebuild hooks.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/math/color.hpp"
#include "platform/math/vector.hpp"

namespace platform::ui {

class Canvas;
class RectTransform;

struct UIVertex {
    Vec3 position{0.0f};
    Color32 color{255, 255, 255, 255};
};

class Graphic : public Component {
public:
    Graphic();
    ~Graphic() override;

    const Color& color() const { return color_; }
    void setColor(const Color& c);
    float alpha() const { return color_.a; }
    void setAlpha(float a) { setColor(color_.withAlpha(a)); }
    // Off: the pointer passes through this graphic.
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }

    // Null when the object has no rect transform.
    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // Hooks of the (absent) canvas renderer. The base versions count the call and queue a rebuild,
    // which runs onFillMesh in phase 8.2.
    virtual void markVerticesDirty();
    virtual void markMaterialDirty();
    // The base fills the rect's four corners (bottom-left, top-left, top-right, bottom-right).
    virtual void onFillMesh(std::vector<UIVertex>& vertices);

    int verticesDirtyCount() const { return verticesDirty_; }
    int materialDirtyCount() const { return materialDirty_; }
    int fillMeshCount() const { return fillMesh_; }
    // What the last rebuild produced.
    const std::vector<UIVertex>& mesh() const { return mesh_; }
    // Runs a queued rebuild now.
    void rebuild();

    void onEnable() override;

protected:
    // What the base onFillMesh counts, for overrides that fill the mesh without it.
    void countFillMesh() { ++fillMesh_; }

private:
    friend class UISystem;
    void queueRebuild();

    Color color_ = Color::white;
    bool raycastTarget_ = true;
    bool queued_ = false;
    int verticesDirty_ = 0;
    int materialDirty_ = 0;
    int fillMesh_ = 0;
    std::vector<UIVertex> mesh_;
};

// A graphic that draws nothing and is never rebuilt, but still takes pointer hits.
class NonDrawingGraphic : public Graphic {
public:
    void markVerticesDirty() override {}
    void markMaterialDirty() override {}
    void onFillMesh(std::vector<UIVertex>& vertices) override { vertices.clear(); }
};

}  // namespace platform::ui
