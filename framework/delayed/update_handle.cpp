#include "framework/delayed/update_handle.hpp"

#include <cstdint>
#include <string>

#include "framework/delayed/update_handle_event_pump.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/reset.hpp"
#include "platform/core/time.hpp"

namespace velmo {

namespace {
platform::Ref<UpdateHandleEventPump> s_UpdateHandleEventPump;
platform::Ref<platform::Transform> s_UpdateHandleTransformRoot;
bool s_IsAppQuitting = false;
bool s_QuitSubscribed = false;
uint32_t s_NextID = 0;

void SubscribeToQuitting() {
    if (s_QuitSubscribed) return;
    s_QuitSubscribed = true;
    platform::Engine::current().app().quitting.add([] { s_IsAppQuitting = true; });
}

std::string Format(std::string format, const std::string& a, const std::string& b = std::string()) {
    auto put = [&format](const std::string& token, const std::string& value) {
        auto at = format.find(token);
        if (at != std::string::npos) format.replace(at, token.size(), value);
    };
    put("{0}", a);
    put("{1}", b);
    return format;
}

UpdateHandleEventPump* EnsurePump() {
    if (!s_UpdateHandleTransformRoot) {
        platform::Object* root = platform::createObject(UpdateHandle::ROOT_NAME);
        platform::markSurvivesSceneSwitch(root);
        s_UpdateHandleTransformRoot = &root->transform();
    }
    if (!s_UpdateHandleEventPump && !s_IsAppQuitting) {
        platform::Object* obj =
            platform::createObject(UpdateHandleEventPump::EVENT_PUMP_NAME, s_UpdateHandleTransformRoot.get());
        s_UpdateHandleEventPump = obj->add<UpdateHandleEventPump>();
    }
    return s_UpdateHandleEventPump.get();
}

uint32_t GetNextCallID() {
    s_NextID = s_NextID == 4294967295u ? 1u : s_NextID + 1u;
    return s_NextID;
}
}  // namespace

PLATFORM_RESET_HOOK(velmoUpdateHandle) {
    s_UpdateHandleEventPump.reset();
    s_UpdateHandleTransformRoot.reset();
    s_IsAppQuitting = false;
    s_QuitSubscribed = false;
    s_NextID = 0;
}

// One pending call, itself a subscriber of its handle's update (or fixed update) event.
class UpdateHandle::DelayedCall : public platform::Trackable,
                                  public std::enable_shared_from_this<DelayedCall> {
public:
    static constexpr uint32_t FIRST_ID = 1;
    enum class TimeUnit { Seconds = 0, Frames = 1 };
    enum class TimeBase { Scaled, Unscaled, FrameCounter };

    platform::Event<uint32_t> OnComplete;
    uint32_t ID = 0;
    std::weak_ptr<UpdateHandle> m_UpdateHandle;
    Callback m_Callback;
    float m_StartTime = 0;
    uint32_t m_StartFrame = 0;
    uint32_t m_Loops = 0;
    TimeUnit m_TimeUnit = TimeUnit::Seconds;
    TimeBase m_TimeBase = TimeBase::Scaled;
    float m_DelaySeconds = 0;
    uint32_t m_DelayFrames = 0;
    bool m_Ended = false;

    float Now() const {
        return m_TimeBase == TimeBase::Unscaled ? platform::Time::unscaledTime() : platform::Time::time();
    }
    void Restart() {
        if (m_TimeUnit == TimeUnit::Seconds) {
            m_StartTime = Now();
        } else {
            m_StartFrame = uint32_t(platform::Time::frame());
        }
    }
    bool Due() const {
        if (m_TimeUnit == TimeUnit::Seconds) return Now() - m_StartTime >= m_DelaySeconds;
        int64_t passed = int64_t(uint32_t(platform::Time::frame())) - int64_t(m_StartFrame);
        return passed >= int64_t(m_DelayFrames);
    }
    void HandleUpdate() {
        if (m_Ended || !Due()) return;
        // The table may release this call from inside its own callback.
        auto self = shared_from_this();
        m_Callback();  // an empty callback throws: the call is required
        if (m_Ended) return;
        if (m_Loops == 0) {
            Complete();
        } else {
            --m_Loops;
            Restart();
        }
    }
    void Complete() {
        if (m_Ended) return;
        m_Ended = true;
        auto self = shared_from_this();
        if (auto handle = m_UpdateHandle.lock()) {
            handle->OnUpdate.remove(this, &DelayedCall::HandleUpdate);
            handle->OnFixedUpdate.remove(this, &DelayedCall::HandleUpdate);
        }
        OnComplete.raiseIfAny(ID);
    }
};

std::shared_ptr<UpdateHandle> UpdateHandle::Create(const std::string& id) {
    std::shared_ptr<UpdateHandle> handle(new UpdateHandle(id));
    handle->Subscribe();
    return handle;
}

UpdateHandle::UpdateHandle(std::string id) : m_ID(Format(NAME_FORMAT, id)) {}

UpdateHandle::~UpdateHandle() = default;

void UpdateHandle::Subscribe() {
    SubscribeToQuitting();
    UpdateHandleEventPump* pump = EnsurePump();
    if (!pump) return;
    pump->OnUpdate.add(this, &UpdateHandle::HandlePumpUpdate);
    pump->OnLateUpdate.add(this, &UpdateHandle::HandlePumpLateUpdate);
    pump->OnFixedUpdate.add(this, &UpdateHandle::HandlePumpFixedUpdate);
    ++pump->m_LateHandles;
    ++pump->m_FixedHandles;
    m_PumpPtr = pump;
    m_CountedPump = pump;
    m_Pump = pump->lifeToken();
}

void UpdateHandle::PhaseEvent::Count(int64_t delta) {
    UpdateHandleEventPump* pump = m_Owner.m_CountedPump;
    if (!pump || !platform::isLive(m_Owner.m_Pump)) return;
    (m_Late ? pump->m_LateSubscriptions : pump->m_FixedSubscriptions) += delta;
}

bool UpdateHandle::IsAppQuitting() {
    SubscribeToQuitting();
    return s_IsAppQuitting;
}

std::string UpdateHandle::GenerateIdentiferFrom(const platform::Component& component) {
    return Format(COMPONENT_NAME_FORMAT, component.object().name(), component.object().name());
}

void UpdateHandle::CallNextFrame(Callback callback) {
    SubscribeToQuitting();
    // No pump serves the call (the application is quitting): it can never run.
    UpdateHandleEventPump* pump = EnsurePump();
    if (!pump) return;
    // The pump runs it where a handle of its own would; it takes the id that handle's call would.
    GetNextCallID();
    pump->CallNextFrame(std::move(callback), uint32_t(platform::Time::frame()));
}

void UpdateHandle::SetLastCallID(uint32_t id) {
    s_NextID = id;
}

uint32_t UpdateHandle::Schedule(std::shared_ptr<DelayedCall> call, bool fixedUpdate) {
    // After the ids wrap, skip those of calls still pending here.
    uint32_t id = GetNextCallID();
    while (m_DelayedCalls.count(id) != 0) id = GetNextCallID();
    call->ID = id;
    call->m_UpdateHandle = weak_from_this();
    call->Restart();
    if (fixedUpdate) {
        OnFixedUpdate.add(call.get(), &DelayedCall::HandleUpdate);
    } else {
        OnUpdate.add(call.get(), &DelayedCall::HandleUpdate);
    }
    call->OnComplete.add(this, &UpdateHandle::HandleCallComplete);
    m_DelayedCalls[call->ID] = call;
    return call->ID;
}

uint32_t UpdateHandle::CallLaterSeconds(float seconds, Callback callback, bool unscaled) {
    return CallLaterEverySeconds(seconds, std::move(callback), 0, unscaled);
}

uint32_t UpdateHandle::CallLaterEverySeconds(float seconds, Callback callback, uint32_t loops,
                                             bool unscaled) {
    if (IsDisposed()) return UNSET_CALL_ID;
    auto call = std::make_shared<DelayedCall>();
    call->m_Callback = std::move(callback);
    call->m_TimeUnit = DelayedCall::TimeUnit::Seconds;
    call->m_TimeBase = unscaled ? DelayedCall::TimeBase::Unscaled : DelayedCall::TimeBase::Scaled;
    call->m_DelaySeconds = seconds;
    call->m_Loops = loops;
    return Schedule(std::move(call), false);
}

uint32_t UpdateHandle::CallLaterFrames(uint32_t frames, Callback callback, bool fixedUpdate) {
    return CallLaterEveryFrames(frames, std::move(callback), 0, fixedUpdate);
}

uint32_t UpdateHandle::CallLaterEveryFrames(uint32_t frames, Callback callback, uint32_t loops,
                                            bool fixedUpdate) {
    if (IsDisposed()) return UNSET_CALL_ID;
    auto call = std::make_shared<DelayedCall>();
    call->m_Callback = std::move(callback);
    call->m_TimeUnit = DelayedCall::TimeUnit::Frames;
    call->m_TimeBase = DelayedCall::TimeBase::FrameCounter;
    call->m_DelayFrames = frames;
    call->m_Loops = loops;
    return Schedule(std::move(call), fixedUpdate);
}

void UpdateHandle::HandleCallComplete(uint32_t id) {
    m_DelayedCalls.erase(id);
}

void UpdateHandle::CancelCall(uint32_t id) {
    if (IsDisposed()) return;
    auto it = m_DelayedCalls.find(id);
    if (it == m_DelayedCalls.end()) return;
    std::shared_ptr<DelayedCall> call = it->second;
    call->Complete();
}

bool UpdateHandle::IsDelayedCallPending(uint32_t id) const {
    return m_DelayedCalls.count(id) != 0;
}

float UpdateHandle::GetRemainingTime(uint32_t id) const {
    if (IsDisposed()) {
        platform::log::warning(
            "Call to GetRemainingTime() is invalid since the UpdateHandle is already disposed");
        return 0;
    }
    auto it = m_DelayedCalls.find(id);
    if (it == m_DelayedCalls.end()) {
        platform::log::warning(
            Format("Call to GetRemainingTime() is invalid since no DelayedCall with the id of ({0}) exists",
                   std::to_string(id)));
        return 0;
    }
    const DelayedCall& call = *it->second;
    if (call.m_TimeUnit != DelayedCall::TimeUnit::Seconds) {
        platform::log::warning(
            Format("Call to GetRemainingTime() is invalid since the current DelayedCall is in {0} but it is "
                   "expecting it "
                   "to be in Seconds",
                   "Frames"));
        return 0;
    }
    return call.m_DelaySeconds - (call.Now() - call.m_StartTime);
}

uint32_t UpdateHandle::GetRemainingFrames(uint32_t id) const {
    if (IsDisposed()) {
        platform::log::warning(
            "Call to GetRemainingFrames() is invalid since the UpdateHandle is already disposed");
        return 0;
    }
    auto it = m_DelayedCalls.find(id);
    if (it == m_DelayedCalls.end()) {
        platform::log::warning(
            Format("Call to GetRemainingFrames() is invalid since no DelayedCall with the id of ({0}) exists",
                   std::to_string(id)));
        return 0;
    }
    const DelayedCall& call = *it->second;
    if (call.m_TimeUnit != DelayedCall::TimeUnit::Frames) {
        platform::log::warning(
            Format("Call to GetRemainingFrames() is invalid since the current DelayedCall is in {0} but it "
                   "is expecting it "
                   "to be in Frames",
                   "Seconds"));
        return 0;
    }
    return call.m_DelayFrames + call.m_StartFrame - uint32_t(platform::Time::frame());
}

void UpdateHandle::CancelAllDelayedCalls() {
    auto calls = m_DelayedCalls;
    for (auto& [id, call] : calls) {
        call->OnComplete.remove(this, &UpdateHandle::HandleCallComplete);
        call->Complete();
    }
    m_DelayedCalls.clear();
}

namespace {
platform::Routine Watch(std::weak_ptr<UpdateHandle> owner, platform::RoutineHandle watched,
                        std::function<void(UpdateHandle&, platform::RoutineHandle)> done) {
    co_await platform::wait::routine(watched);
    if (auto o = owner.lock()) done(*o, watched);
}
}  // namespace

platform::RoutineHandle UpdateHandle::StartRoutine(platform::Routine routine) {
    UpdateHandleEventPump* pump = platform::isLive(m_Pump) ? m_PumpPtr : nullptr;
    if (!pump || IsDisposed()) return {};
    platform::RoutineHandle h = platform::startRoutine(*pump, std::move(routine));
    if (!h) return h;
    if (!platform::isRoutineRunning(h)) return h;  // finished before its first wait
    m_Routines.insert(h);
    platform::startRoutine(
        *pump, Watch(weak_from_this(), h,
                     [](UpdateHandle& self, platform::RoutineHandle w) { self.m_Routines.erase(w); }));
    return h;
}

void UpdateHandle::StopRoutine(platform::RoutineHandle handle) {
    if (m_Routines.erase(handle) == 0) return;
    platform::stopRoutine(handle);
}

void UpdateHandle::StopAllRoutines() {
    auto routines = m_Routines;
    m_Routines.clear();
    for (auto h : routines) platform::stopRoutine(h);
}

void UpdateHandle::DisposeSelf() {
    if (platform::isLive(m_Pump)) {
        m_PumpPtr->OnUpdate.remove(this, &UpdateHandle::HandlePumpUpdate);
        if (m_PumpPtr->OnLateUpdate.remove(this, &UpdateHandle::HandlePumpLateUpdate))
            --m_PumpPtr->m_LateHandles;
        if (m_PumpPtr->OnFixedUpdate.remove(this, &UpdateHandle::HandlePumpFixedUpdate))
            --m_PumpPtr->m_FixedHandles;
    }
    m_PumpPtr = nullptr;
    CancelAllDelayedCalls();
    StopAllRoutines();
    OnUpdate.clear();
    OnLateUpdate.clear();
    OnFixedUpdate.clear();
    VAbstractDisposable::DisposeSelf();
}

}  // namespace velmo
