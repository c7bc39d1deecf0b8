#pragma once
// Key, pointer, touch and accelerometer state, applied from the injection queue in phase 2.
#include <array>
#include <functional>
#include <vector>

#include "platform/core/engine_system.hpp"
#include "platform/input/key.hpp"
#include "platform/math/vector.hpp"

namespace platform::input {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int id = 0;
    Vec2 position{0.0f};
    Vec2 delta{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

enum class PointerKind { Down, Move, Up };

// One pointer event in screen pixels, origin bottom-left.
struct PointerEvent {
    PointerKind kind = PointerKind::Down;
    int id = 0;
    Vec2 position{0.0f};
};

class InputSystem : public EngineSystem {
public:
    void onPhase(Phase phase) override;
    PhaseSet phases() const override { return phaseSet(Phase::FrameBegin, Phase::Input); }
    void onApplicationRestart() override;

    bool keyDown(Key k) const { return down_[size_t(k)]; }
    bool keyUp(Key k) const { return up_[size_t(k)]; }
    bool key(Key k) const { return held_[size_t(k)]; }
    bool anyKeyDown() const;
    int touchCount() const { return int(touches_.size()); }
    // Throws std::out_of_range for a bad index.
    const Touch& touch(int index) const;
    Vec2 mousePosition() const { return mouse_; }
    bool mouseButton(int b) const { return b == 0 && mouseHeld_; }
    bool mouseButtonDown(int b) const { return b == 0 && mouseDown_; }
    bool mouseButtonUp(int b) const { return b == 0 && mouseUp_; }
    Vec3 acceleration() const { return acceleration_; }

    // The UI event system routes pointer events; installed by the ui module.
    void setPointerRouter(std::function<void(const PointerEvent&)> router) { router_ = std::move(router); }

private:
    friend class InputControl;
    struct Queued {
        enum class Type { KeyDown, KeyUp, Pointer, Accel };
        explicit Queued(Type t) : type(t) {}
        Type type;
        Key key = Key::Escape;
        PointerEvent pointer;
        Vec3 accel{0.0f};
        int64_t frame = 0;  // applied in phase 2 of this frame or later
    };
    void apply(const Queued& q);

    std::array<bool, size_t(Key::Count)> held_{};
    std::array<bool, size_t(Key::Count)> down_{};
    std::array<bool, size_t(Key::Count)> up_{};
    std::vector<Touch> touches_;
    Vec2 mouse_{0.0f};
    bool mouseHeld_ = false, mouseDown_ = false, mouseUp_ = false;
    Vec3 acceleration_{0.0f, 0.0f, -1.0f};
    std::vector<Queued> queue_;
    // The input phase's split of the queue, kept for the next frame's.
    std::vector<Queued> due_;
    std::vector<Queued> later_;
    std::function<void(const PointerEvent&)> router_;
};

// Tests, the input script and the host inject through this; events apply in phase 2 of the next frame.
class InputControl {
public:
    static void keyDown(Key k);
    static void keyUp(Key k);
    static void pointerDown(int id, Vec2 pos);
    static void pointerMove(int id, Vec2 pos);
    static void pointerUp(int id, Vec2 pos);
    static void tap(Vec2 pos);
    // Down now, moves spread over the frames, up after the last move.
    static void swipe(Vec2 from, Vec2 to, int frames);
    static void setAcceleration(Vec3 v);
    static size_t pendingCount();

private:
    static void push(InputSystem::Queued q, int frameOffset);
};

InputSystem& system();
const InputSystem& state();

}  // namespace platform::input
