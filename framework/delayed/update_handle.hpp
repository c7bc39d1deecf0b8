#pragma once
// A named subscription point of the frame-update pump, with delayed and repeating calls.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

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

    platform::Event<> OnUpdate;
    platform::Event<> OnLateUpdate;
    platform::Event<> OnFixedUpdate;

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
};

}  // namespace velmo
