#include "platform/ui/graphic.hpp"

#include "platform/core/object.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_system.hpp"

namespace platform::ui {

Graphic::Graphic() {
    if (UISystem* s = findSystem()) s->partsChanged();
}

Graphic::~Graphic() {
    if (UISystem* s = findSystem()) s->partsChanged();
}

void Graphic::setColor(const Color& c) {
    if (c == color_) return;
    color_ = c;
    markVerticesDirty();
}

RectTransform* Graphic::rectTransform() const {
    return rectOf(object());
}

Canvas* Graphic::canvas() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->canvas() : nullptr;
}

void Graphic::markVerticesDirty() {
    ++verticesDirty_;
    queueRebuild();
}

void Graphic::markMaterialDirty() {
    ++materialDirty_;
    queueRebuild();
}

void Graphic::onFillMesh(std::vector<UIVertex>& vertices) {
    ++fillMesh_;
    vertices.clear();
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Color32 c = color_.toColor32();
    for (const Vec3& p : rt->localCorners()) vertices.push_back(UIVertex{p, c});
}

void Graphic::queueRebuild() {
    if (queued_) return;
    UISystem* s = findSystem();
    if (!s) return;
    queued_ = true;
    s->graphicsToRebuild_.push_back(Ref<Graphic>(this));
}

void Graphic::rebuild() {
    queued_ = false;
    onFillMesh(mesh_);
}

void Graphic::onEnable() {
    markVerticesDirty();
    markMaterialDirty();
}

}  // namespace platform::ui
