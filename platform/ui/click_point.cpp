#include "platform/ui/click_point.hpp"

#include <sstream>

#include "platform/core/object.hpp"
#include "platform/render/screen.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/raycast.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/selectable.hpp"

namespace platform::ui {

namespace {
ClickCheck fail(ClickCheck::Status s, std::string reason) {
    ClickCheck c;
    c.status = s;
    c.reason = std::move(reason);
    return c;
}
std::string at(Vec2 p) {
    std::ostringstream o;
    o << "(" << p.x << ", " << p.y << ")";
    return o.str();
}
}  // namespace

ClickCheck checkClick(std::string_view path) {
    std::string name(path);
    Object* obj = findByPath(path);
    if (!obj || obj->isDestroyed())
        return fail(ClickCheck::Status::NotFound, "no object at \"" + name + "\"");
    if (!obj->activeInHierarchy())
        return fail(ClickCheck::Status::Inactive, "\"" + name + "\" is not active");
    RectTransform* rt = rectOf(*obj);
    if (!rt) return fail(ClickCheck::Status::NotFound, "\"" + name + "\" is not a UI object");
    Selectable* s = obj->get<Selectable>();
    if ((s && !s->isInteractable()) || !isInteractableInHierarchy(*obj))
        return fail(ClickCheck::Status::NotInteractable, "\"" + name + "\" is not interactable");
    auto centre = screenCentre(*rt);
    if (!centre) return fail(ClickCheck::Status::Blocked, "\"" + name + "\" is not on a screen canvas");
    ClickCheck out;
    out.point = *centre;
    Vec2 p = *centre;
    if (p.x < 0 || p.y < 0 || p.x > float(render::Screen::width()) || p.y > float(render::Screen::height())) {
        out.status = ClickCheck::Status::Blocked;
        out.reason = "\"" + name + "\" is off screen at " + at(p);
        return out;
    }
    auto hit = raycast(p);
    if (!hit) {
        out.status = ClickCheck::Status::Blocked;
        out.reason = "nothing takes the pointer at " + at(p) + " over \"" + name + "\"";
        return out;
    }
    if (hit->object != obj && !hit->object->transform().isChildOf(obj->transform())) {
        out.status = ClickCheck::Status::Blocked;
        out.blockedBy = hit->object->path();
        out.reason = "\"" + name + "\" is covered by \"" + out.blockedBy + "\" at " + at(p);
        return out;
    }
    return out;
}

std::optional<Vec2> clickPoint(const std::string& path, std::string& whyNot) {
    ClickCheck c = checkClick(path);
    if (c.status != ClickCheck::Status::Ok) {
        whyNot = c.reason;
        return std::nullopt;
    }
    return c.point;
}

}  // namespace platform::ui
