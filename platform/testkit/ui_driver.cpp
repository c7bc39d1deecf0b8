#include "platform/testkit/ui_driver.hpp"

#include "platform/core/object.hpp"
#include "platform/input/input.hpp"
#include "platform/render/screen.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/click_point.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/raycast.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace platform::testkit {

std::string ClickResult::toString() const {
    std::string s;
    switch (kind) {
        case Kind::Clicked:
            s = "Clicked";
            break;
        case Kind::NotFound:
            s = "NotFound";
            break;
        case Kind::Inactive:
            s = "Inactive";
            break;
        case Kind::NotInteractable:
            s = "NotInteractable";
            break;
        case Kind::Blocked:
            s = "Blocked(\"" + blockedBy + "\")";
            break;
    }
    if (!reason.empty()) s += ": " + reason;
    return s;
}

ClickResult UiDriver::check(const std::string& path, Vec2& point) const {
    ui::ClickCheck c = ui::checkClick(path);
    ClickResult r;
    switch (c.status) {
        case ui::ClickCheck::Status::Ok:
            r.kind = ClickResult::Kind::Clicked;
            break;
        case ui::ClickCheck::Status::NotFound:
            r.kind = ClickResult::Kind::NotFound;
            break;
        case ui::ClickCheck::Status::Inactive:
            r.kind = ClickResult::Kind::Inactive;
            break;
        case ui::ClickCheck::Status::NotInteractable:
            r.kind = ClickResult::Kind::NotInteractable;
            break;
        case ui::ClickCheck::Status::Blocked:
            r.kind = ClickResult::Kind::Blocked;
            break;
    }
    r.blockedBy = c.blockedBy;
    r.reason = c.reason;
    point = c.point;
    return r;
}

ClickResult UiDriver::click(const std::string& path) {
    Vec2 p;
    ClickResult r = check(path, p);
    if (!r.ok()) return r;
    input::InputControl::pointerDown(0, p);
    input::InputControl::pointerUp(0, p);
    step_(1);
    return r;
}

ClickResult UiDriver::drag(const std::string& path, Vec2 delta, int frames) {
    Vec2 p;
    ClickResult r = check(path, p);
    if (!r.ok()) return r;
    if (frames < 1) frames = 1;
    input::InputControl::swipe(p, p + delta, frames);
    step_(frames + 1);
    return r;
}

ClickResult UiDriver::type(const std::string& path, std::string_view text) {
    Vec2 p;
    ClickResult r = check(path, p);
    if (!r.ok()) return r;
    Object* obj = findByPath(path);
    ui::InputField* field = obj->get<ui::InputField>();
    if (!field) {
        r.kind = ClickResult::Kind::NotFound;
        r.reason = "\"" + path + "\" has no input field";
        return r;
    }
    ui::EventSystem* es = ui::EventSystem::current();
    if (es) es->setSelected(obj);
    field->activate();
    for (char c : text) field->typeChar(c);
    if (es && es->selected() == obj)
        es->submit();
    else
        field->submit();
    step_(1);
    return r;
}

std::string UiDriver::text(const std::string& path) const {
    Object* obj = findByPath(path);
    if (!obj) return {};
    if (auto* field = obj->get<ui::InputField>()) return field->text();
    if (auto* label = obj->get<ui::Text>()) return label->text();
    if (auto* label = obj->getInChildren<ui::Text>(true)) return label->text();
    return {};
}

bool UiDriver::isVisible(const std::string& path) const {
    Object* obj = findByPath(path);
    if (!obj || obj->isDestroyed() || !obj->activeInHierarchy()) return false;
    if (ui::effectiveAlpha(*obj) <= 0.0f) return false;
    ui::RectTransform* rt = ui::rectOf(*obj);
    if (!rt) return false;
    auto corners = ui::screenCorners(*rt);
    if (!corners) return false;
    Vec2 lo = (*corners)[0], hi = (*corners)[0];
    for (Vec2 c : *corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    float w = float(render::Screen::width()), h = float(render::Screen::height());
    return hi.x > 0 && hi.y > 0 && lo.x < w && lo.y < h;
}

Object* findActiveNamed(Object& root, std::string_view prefix) {
    if (!root.activeInHierarchy()) return nullptr;
    if (root.name().rfind(prefix, 0) == 0) return &root;
    for (Transform* child : root.transform().children()) {
        if (Object* found = findActiveNamed(child->object(), prefix)) return found;
    }
    return nullptr;
}

std::string UiDriver::clickFirstActive(Object* root, const std::vector<std::string>& prefixes) {
    if (!root) return {};
    for (const std::string& prefix : prefixes) {
        Object* control = findActiveNamed(*root, prefix);
        if (control && click(control->path()).ok()) return prefix;
    }
    return {};
}

}  // namespace platform::testkit
