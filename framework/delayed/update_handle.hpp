#pragma once
// A named subscription point of the frame-update pump, with delayed and repeating calls.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "framework/core/v_abstract_disposable.hpp"
#include "platform/core/event.hpp"
#include "platform/core/routine.hpp"

namespace platform {
class Component;
}

namespace velmo {

class UpdateHandleEventPump;

class UpdateHandle : public VAbstractDisposable, public std::enable_shared_from_this<UpdateHandle> {
public:
    static constexpr uint32_t INFINITE_LOOPS = 4294967295u;
    static constexpr uint32_t UNSET_CALL_ID = 0;
    static constexpr const char* ROOT_NAME = "[Update Handles]";
    static constexpr const char* NAME_FORMAT = "[UH] - {0}";
    static constexpr const char* COMPONENT_NAME_FORMAT = "{0}_{1}_UpdateHandle";
    static constexpr const char* NEXT_FRAME_DELAY_NAME = "Next Frame Delay";

    using Callback = std::function<void()>;

    // A new handle, subscribed to the pump at once.
    static std::shared_ptr<UpdateHandle> Create(const std::string& id);
    static std::string GenerateIdentiferFrom(const platform::Component& component);
    // Runs the callback on the next frame update. When no pump serves it (while quitting, or the
    // pump is destroyed before then) the callback is dropped and freed without running.
    static void CallNextFrame(Callback callback);
    // Tests: the id the last call received, process-wide; the next call gets the one after it.
    static void SetLastCallID(uint32_t id);
    // Set by the engine's application-quitting notification.
    static bool IsAppQuitting();

    ~UpdateHandle() override;

    const std::string& ID() const { return m_ID; }

    // A late or fixed update event. It keeps its handle's pump told how many subscriptions it holds,
    // so that the pump skips a phase no handle listens to (most handles only use OnUpdate).
    class PhaseEvent : private platform::Event<> {
    public:
        using Fn = platform::Event<>::Fn;
        using Token = platform::Event<>::Token;

        PhaseEvent(UpdateHandle& owner, bool late) : m_Owner(owner), m_Late(late) {}

        template <typename T>
        void add(T* obj, void (T::*m)()) {
            platform::Event<>::add(obj, m);
            Count(1);
        }
        Token add(Fn fn, const platform::Trackable* guard = nullptr) {
            const Token token = platform::Event<>::add(std::move(fn), guard);
            Count(1);
            return token;
        }
        template <typename T>
        bool remove(T* obj, void (T::*m)()) {
            if (!platform::Event<>::remove(obj, m)) return false;
            Count(-1);
            return true;
        }
        bool remove(Token token) {
            if (!platform::Event<>::remove(token)) return false;
            Count(-1);
            return true;
        }
        void clear() {
            Count(-int64_t(count()));
            platform::Event<>::clear();
        }
        using platform::Event<>::count;
        using platform::Event<>::empty;
        using platform::Event<>::raise;
        using platform::Event<>::raiseIfAny;

    private:
        void Count(int64_t delta);

        UpdateHandle& m_Owner;
        bool m_Late;
    };

    platform::Event<> OnUpdate;
    PhaseEvent OnLateUpdate{*this, true};
    PhaseEvent OnFixedUpdate{*this, false};

    uint32_t CallLaterSeconds(float seconds, Callback callback, bool unscaled = false);
    uint32_t CallLaterEverySeconds(float seconds, Callback callback, uint32_t loops = INFINITE_LOOPS,
                                   bool unscaled = false);
    uint32_t CallLaterFrames(uint32_t frames, Callback callback, bool fixedUpdate = false);
    uint32_t CallLaterEveryFrames(uint32_t frames, Callback callback, uint32_t loops = INFINITE_LOOPS,
                                  bool fixedUpdate = false);
    void CancelCall(uint32_t id);
    bool IsDelayedCallPending(uint32_t id) const;
    float GetRemainingTime(uint32_t id) const;
    uint32_t GetRemainingFrames(uint32_t id) const;
    void CancelAllDelayedCalls();

    platform::RoutineHandle StartRoutine(platform::Routine routine);
    void StopRoutine(platform::RoutineHandle handle);
    void StopAllRoutines();

    size_t PendingCallCount() const { return m_DelayedCalls.size(); }

protected:
    void DisposeSelf() override;

private:
    class DelayedCall;
    explicit UpdateHandle(std::string id);
    void Subscribe();
    void HandlePumpUpdate() { OnUpdate.raiseIfAny(); }
    void HandlePumpLateUpdate() { OnLateUpdate.raiseIfAny(); }
    void HandlePumpFixedUpdate() { OnFixedUpdate.raiseIfAny(); }
    void HandleCallComplete(uint32_t id);
    uint32_t Schedule(std::shared_ptr<DelayedCall> call, bool fixedUpdate);

    std::string m_ID;
    std::map<uint32_t, std::shared_ptr<DelayedCall>> m_DelayedCalls;
    std::set<platform::RoutineHandle> m_Routines;
    std::weak_ptr<platform::LifeToken> m_Pump;
    UpdateHandleEventPump* m_PumpPtr = nullptr;
    // The pump subscribed to, kept after disposal for the counts of the late and fixed events.
    UpdateHandleEventPump* m_CountedPump = nullptr;
};

}  // namespace velmo
