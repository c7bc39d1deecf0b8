#include "platform/ui/event_system.hpp"

#include "platform/core/engine.hpp"
#include "platform/math/math_util.hpp"
#include "platform/ui/raycast.hpp"
#include "platform/ui/ui_system.hpp"

namespace platform::ui {

EventSystem* EventSystem::current() {
    UISystem* s = findSystem();
    return s ? s->eventSystem_.get() : nullptr;
}

void EventSystem::onEnable() {
    system().eventSystem_ = Ref<EventSystem>(this);
    if (auto* in = Engine::current().findSystem<input::InputSystem>())
        in->setPointerRouter([this](const input::PointerEvent& e) { route(e); });
}

void EventSystem::onDisable() {
    pointers_.clear();
    UISystem* s = findSystem();
    if (!s || s->eventSystem_.get() != this) return;
    s->eventSystem_.reset();
    if (auto* in = Engine::current().findSystem<input::InputSystem>()) in->setPointerRouter(nullptr);
}

void EventSystem::setSelected(Object* object) {
    if (selecting_ || object == selected_.get()) return;
    selecting_ = true;
    BaseEventData e;
    e.eventSystem = this;
    Object* old = selected_.get();
    selected_.reset();
    if (old) execute<DeselectHandler>(old, [&](DeselectHandler& h) { h.onDeselect(e); });
    selected_ = Ref<Object>(object);
    if (object) execute<SelectHandler>(object, [&](SelectHandler& h) { h.onSelect(e); });
    selecting_ = false;
}

void EventSystem::submit() {
    Object* target = selected_.get();
    if (!target) return;
    BaseEventData e;
    e.eventSystem = this;
    execute<SubmitHandler>(target, [&](SubmitHandler& h) { h.handleSubmit(e); });
}

const PointerEventData* EventSystem::pointer(int id) const {
    auto it = pointers_.find(id);
    return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::route(const input::PointerEvent& e) {
    // Handlers may disable this system; work on a copy and store it back only while it runs.
    PointerEventData p;
    if (e.kind == input::PointerKind::Down) {
        p.eventSystem = this;
        p.pointerId = e.id;
        p.position = p.pressPosition = e.position;
        pointers_.erase(e.id);
        down(p);
    } else {
        auto it = pointers_.find(e.id);
        if (it == pointers_.end()) return;  // no press: nothing to route
        p = it->second;
        pointers_.erase(it);
        p.delta = e.position - p.position;
        p.position = e.position;
        if (e.kind == input::PointerKind::Up) {
            up(p);
            return;
        }
        move(p);
    }
    if (isActiveAndEnabled()) pointers_[e.id] = p;
}

void EventSystem::down(PointerEventData& p) {
    auto hit = raycast(p.position);
    Object* over = hit ? hit->object : nullptr;
    p.hitObject = Ref<Object>(over);
    p.eligibleForClick = true;
    // A press outside the selected object's select handler clears the selection.
    if (findHandler<SelectHandler>(over) != selected()) setSelected(nullptr);
    Object* pressed = findHandler<PointerDownHandler>(over);
    if (pressed) execute<PointerDownHandler>(pressed, [&](PointerDownHandler& h) { h.onPointerDown(p); });
    p.clickTarget = Ref<Object>(findHandler<PointerClickHandler>(over));
    p.pressTarget = Ref<Object>(pressed ? pressed : p.clickTarget.get());
    p.dragTarget = Ref<Object>(findHandler<DragHandler>(over));
    if (Object* d = p.dragTarget.get())
        execute<DragCandidateHandler>(d, [&](DragCandidateHandler& h) { h.onInitializePotentialDrag(p); });
}

void EventSystem::move(PointerEventData& p) {
    auto hit = raycast(p.position);
    p.hitObject = Ref<Object>(hit ? hit->object : nullptr);
    Object* drag = p.dragTarget.get();
    if (!drag) return;
    if (!p.dragging) {
        if (p.dragThresholdOn && distance(p.pressPosition, p.position) < dragThreshold_) return;
        // Another object takes the drag: the press ends there without a click.
        Object* pressed = p.pressTarget.get();
        if (pressed && pressed != drag) {
            execute<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.onPointerUp(p); });
            p.pressTarget.reset();
        }
        p.eligibleForClick = false;
        p.dragging = true;
        execute<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.onBeginDrag(p); });
        return;
    }
    execute<DragHandler>(drag, [&](DragHandler& h) { h.onDrag(p); });
}

void EventSystem::up(PointerEventData& p) {
    auto hit = raycast(p.position);
    Object* over = hit ? hit->object : nullptr;
    p.hitObject = Ref<Object>(over);
    if (p.dragging) {
        if (Object* drag = p.dragTarget.get())
            execute<EndDragHandler>(drag, [&](EndDragHandler& h) { h.onEndDrag(p); });
        p.dragging = false;
    }
    if (Object* pressed = p.pressTarget.get())
        execute<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.onPointerUp(p); });
    Object* click = p.clickTarget.get();
    if (p.eligibleForClick && click && findHandler<PointerClickHandler>(over) == click)
        execute<PointerClickHandler>(click, [&](PointerClickHandler& h) { h.onPointerClick(p); });
}

}  // namespace platform::ui
