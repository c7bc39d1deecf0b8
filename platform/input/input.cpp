#include "platform/input/input.hpp"

#include <stdexcept>
#include <string>
#include <utility>

#include "platform/core/engine.hpp"

namespace platform::input {

namespace {
constexpr std::string_view kNames[] = {
    "Escape",    "Tab",        "Return", "KeypadEnter", "LeftShift", "Space", "UpArrow", "DownArrow",
    "LeftArrow", "RightArrow", "A",      "B",           "C",         "D",     "E",       "F",
    "G",         "H",          "I",      "J",           "K",         "L",     "M",       "N",
    "O",         "P",          "Q",      "R",           "S",         "T",     "U",       "V",
    "W",         "X",          "Y",      "Z",           "0",         "1",     "2",       "3",
    "4",         "5",          "6",      "7",           "8",         "9"};
static_assert(std::size(kNames) == size_t(Key::Count));
}  // namespace

std::optional<Key> keyFromName(std::string_view name) {
    for (size_t i = 0; i < std::size(kNames); ++i) {
        if (kNames[i] == name) return Key(i);
    }
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
        return Key(size_t(Key::A) + size_t(name[0] - 'a'));
    return std::nullopt;
}

std::string_view keyName(Key key) {
    return size_t(key) < std::size(kNames) ? kNames[size_t(key)] : "?";
}

bool InputSystem::anyKeyDown() const {
    for (bool b : down_) {
        if (b) return true;
    }
    return mouseDown_;
}

const Touch& InputSystem::touch(int index) const {
    if (index < 0 || index >= int(touches_.size()))
        throw std::out_of_range("[Platform Input] - No touch " + std::to_string(index));
    return touches_[size_t(index)];
}

void InputSystem::onPhase(Phase phase) {
    if (phase == Phase::FrameBegin) {
        down_.fill(false);
        up_.fill(false);
        mouseDown_ = mouseUp_ = false;
        std::erase_if(touches_, [](const Touch& t) {
            return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        });
        for (Touch& t : touches_) {
            t.phase = TouchPhase::Stationary;
            t.delta = Vec2(0.0f);
        }
        return;
    }
    if (phase != Phase::Input) return;
    if (queue_.empty()) return;
    int64_t frame = Engine::current().frameIndex();
    // The split goes into kept lists, so a frame with events allocates nothing once warm. The due
    // list is taken out while it applies: what a handler queues goes to queue_.
    std::vector<Queued> due = std::exchange(due_, {});
    due.clear();
    later_.clear();
    for (auto& q : queue_) (q.frame <= frame ? due : later_).push_back(q);
    queue_.swap(later_);
    // Keys first, then pointer events through the UI, then the accelerometer.
    for (auto& q : due) {
        if (q.type == Queued::Type::KeyDown || q.type == Queued::Type::KeyUp) apply(q);
    }
    for (auto& q : due) {
        if (q.type == Queued::Type::Pointer) apply(q);
    }
    for (auto& q : due) {
        if (q.type == Queued::Type::Accel) apply(q);
    }
    due_ = std::move(due);
}

void InputSystem::apply(const Queued& q) {
    switch (q.type) {
        case Queued::Type::KeyDown:
            if (!held_[size_t(q.key)]) down_[size_t(q.key)] = true;
            held_[size_t(q.key)] = true;
            break;
        case Queued::Type::KeyUp:
            if (held_[size_t(q.key)]) up_[size_t(q.key)] = true;
            held_[size_t(q.key)] = false;
            break;
        case Queued::Type::Accel:
            acceleration_ = q.accel;
            break;
        case Queued::Type::Pointer: {
            const PointerEvent& p = q.pointer;
            Touch* t = nullptr;
            for (auto& existing : touches_) {
                if (existing.id == p.id && existing.phase != TouchPhase::Ended) t = &existing;
            }
            if (p.kind == PointerKind::Down) {
                if (!t) {
                    touches_.push_back(Touch{p.id, p.position, Vec2(0.0f), TouchPhase::Began});
                } else {
                    t->position = p.position;
                }
            } else if (t) {
                t->delta += p.position - t->position;
                t->position = p.position;
                t->phase = p.kind == PointerKind::Up       ? TouchPhase::Ended
                           : t->phase == TouchPhase::Began ? TouchPhase::Began
                                                           : TouchPhase::Moved;
            }
            if (p.id == 0) {
                mouse_ = p.position;
                if (p.kind == PointerKind::Down) {
                    mouseDown_ = !mouseHeld_;
                    mouseHeld_ = true;
                } else if (p.kind == PointerKind::Up) {
                    mouseUp_ = mouseHeld_;
                    mouseHeld_ = false;
                }
            }
            if (router_) router_(p);
            break;
        }
    }
}

void InputSystem::onApplicationRestart() {
    held_.fill(false);
    down_.fill(false);
    up_.fill(false);
    touches_.clear();
    mouseHeld_ = mouseDown_ = mouseUp_ = false;
    queue_.clear();
}

InputSystem& system() {
    return Engine::current().system<InputSystem>();
}
const InputSystem& state() {
    return system();
}

void InputControl::push(InputSystem::Queued q, int frameOffset) {
    InputSystem& s = system();
    q.frame = Engine::current().frameIndex() + 1 + frameOffset;
    s.queue_.push_back(q);
}

void InputControl::keyDown(Key k) {
    InputSystem::Queued q(InputSystem::Queued::Type::KeyDown);
    q.key = k;
    push(q, 0);
}
void InputControl::keyUp(Key k) {
    InputSystem::Queued q(InputSystem::Queued::Type::KeyUp);
    q.key = k;
    push(q, 0);
}
void InputControl::pointerDown(int id, Vec2 pos) {
    InputSystem::Queued q(InputSystem::Queued::Type::Pointer);
    q.pointer = PointerEvent{PointerKind::Down, id, pos};
    push(q, 0);
}
void InputControl::pointerMove(int id, Vec2 pos) {
    InputSystem::Queued q(InputSystem::Queued::Type::Pointer);
    q.pointer = PointerEvent{PointerKind::Move, id, pos};
    push(q, 0);
}
void InputControl::pointerUp(int id, Vec2 pos) {
    InputSystem::Queued q(InputSystem::Queued::Type::Pointer);
    q.pointer = PointerEvent{PointerKind::Up, id, pos};
    push(q, 0);
}
void InputControl::tap(Vec2 pos) {
    pointerDown(0, pos);
    pointerUp(0, pos);
}
void InputControl::swipe(Vec2 from, Vec2 to, int frames) {
    if (frames < 1) frames = 1;
    InputSystem::Queued down(InputSystem::Queued::Type::Pointer);
    down.pointer = PointerEvent{PointerKind::Down, 0, from};
    push(down, 0);
    for (int i = 1; i <= frames; ++i) {
        InputSystem::Queued move(InputSystem::Queued::Type::Pointer);
        move.pointer = PointerEvent{PointerKind::Move, 0, from + (to - from) * (float(i) / float(frames))};
        push(move, i);
    }
    InputSystem::Queued up(InputSystem::Queued::Type::Pointer);
    up.pointer = PointerEvent{PointerKind::Up, 0, to};
    push(up, frames);
}
void InputControl::setAcceleration(Vec3 v) {
    InputSystem::Queued q(InputSystem::Queued::Type::Accel);
    q.accel = v;
    push(q, 0);
}
size_t InputControl::pendingCount() {
    return system().queue_.size();
}

}  // namespace platform::input
