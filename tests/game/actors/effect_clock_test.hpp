#pragma once
// The actor world with a running run clock at a fixed frame time: effects taken from the pool
// play on it.
#include <memory>
#include <string>

#include "actors/effect.hpp"
#include "effects/abstract_effect.hpp"
#include "run/sessions/effect_session.hpp"
#include "run/timing/delta_time_manager.hpp"
#include "run/timing/game_timer.hpp"
#include "tests/game/actors/actor_world_test.hpp"

namespace kvo::zeph::test {

class EffectClockTest : public ActorWorldTest {
protected:
    static constexpr double FRAME = 0.05;

    void SetUp() override {
        ActorWorldTest::SetUp();
        setFrameDelta(FRAME);
        GameTimer::CreateInstance();
        GameTimer::Instance()->Start();
        DeltaTimeManager::Instance()->UpdateAnimationDeltaTime(1.0f);
    }

    void TearDown() override {
        if (auto timer = GameTimer::Instance()) timer->Dispose();
        DeltaTimeManager::Instance()->Dispose();
        ActorWorldTest::TearDown();
    }

    Effect* TakeEffect(const std::string& id) {
        Effect* effect =
            pools().GetEffect(std::make_shared<EffectSession>(content->GetEffectDefinitionByID(id)));
        effect->SetVirtualPosition(0.0f, 0.0f, 20.0f);
        return effect;
    }

    template <typename T>
    T* Take(const std::string& id) {
        return dynamic_cast<T*>(TakeEffect(id)->EffectComponent());
    }

    // Frames until the effect completes, at most maxFrames (then maxFrames + 1).
    int FramesUntilComplete(AbstractEffect& effect, int maxFrames) {
        bool done = false;
        effect.OnComplete.add([&done] { done = true; });
        for (int i = 1; i <= maxFrames; ++i) {
            step();
            if (done) return i;
        }
        return maxFrames + 1;
    }
};

}  // namespace kvo::zeph::test
