#pragma once
// Fixture for tween tests: frames of 0.25 s (exact in binary) and state that outlives the engine.
#include <functional>
#include <string>
#include <vector>

#include "platform/testkit/engine_test.hpp"
#include "platform/tween/sequence.hpp"
#include "platform/tween/transform_tweens.hpp"
#include "platform/tween/tween.hpp"
#include "platform/tween/tween_system.hpp"

namespace tweentest {

class TweenTest : public platform::testkit::EngineTest {
protected:
    TweenTest() { config().frameDelta = 0.25; }

    // A float tween of `value` with a linear ease.
    platform::tween::Tween tweenValue(float end, float duration) { return tweenOf(value, end, duration); }
    platform::tween::Tween tweenOf(float& v, float end, float duration) {
        return platform::tween::to([&v] { return v; }, [&v](float x) { v = x; }, end, duration)
            .ease(platform::tween::Ease::Linear);
    }
    std::function<void()> note(std::string text) {
        return [this, text] { events.push_back(text); };
    }

    float value = 0.0f;
    float other = 0.0f;
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

}  // namespace tweentest
