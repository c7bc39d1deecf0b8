#include "platform/ui/detail/canvas_space.hpp"

#include <algorithm>
#include <cmath>

namespace platform::ui::detail {

bool CanvasXf::invert(Vec2 p, Vec2& local) const {
    Vec2 d = p - Vec2(offset);
    if (!general) {
        if (scale.x == 0.0f || scale.y == 0.0f) return false;
        local = d / Vec2(scale);
        return true;
    }
    float a = linear[0][0], b = linear[1][0], c = linear[0][1], e = linear[1][1];
    float det = a * e - b * c;
    if (std::fabs(det) < 1e-12f) return false;
    local = Vec2((e * d.x - b * d.y) / det, (-c * d.x + a * d.y) / det);
    return true;
}

CanvasXf rotatedChildXf(const CanvasXf& parent, Vec3 pos, Vec3 s, Quat q) {
    glm::mat3 parentLinear = parent.general
                                 ? parent.linear
                                 : glm::mat3(glm::vec3(parent.scale.x, 0, 0), glm::vec3(0, parent.scale.y, 0),
                                             glm::vec3(0, 0, parent.scale.z));
    glm::mat3 local = glm::mat3_cast(q);
    local[0] *= s.x;
    local[1] *= s.y;
    local[2] *= s.z;
    CanvasXf out;
    out.general = true;
    out.linear = parentLinear * local;
    out.offset = parent.offset + parentLinear * pos;
    return out;
}

Rect canvasBox(const CanvasXf& xf, const Rect& r) {
    Vec2 a = xf.apply(r.min()), b = xf.apply(r.max());
    if (!xf.general) return Rect::fromMinMax(glm::min(a, b), glm::max(a, b));
    Vec2 c = xf.apply(Vec2(r.xMin(), r.yMax())), d = xf.apply(Vec2(r.xMax(), r.yMin()));
    return Rect::fromMinMax(glm::min(glm::min(a, b), glm::min(c, d)),
                            glm::max(glm::max(a, b), glm::max(c, d)));
}

}  // namespace platform::ui::detail
