#pragma once
// The run's HUD view over a started run (see ViewGameTest), with the intro control, frame counts in
// run time and a count of the fire events the input raises.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/trackable.hpp"
#include "run/input/input_manager.hpp"
#include "tests/game/ui/run/view_game_test.hpp"
#include "ui/run/episode_intro_control.hpp"
#include "util/quantity_util.hpp"

namespace kvo::zeph::test {

inline constexpr int FPS = 60;

inline int Frames(double seconds) {
    return int(seconds * FPS + 0.5);
}

inline std::string QuantityText(int64_t amount) {
    return QuantityUtil::FormatQuantityLongForm(amount);
}

class ViewGameControllerTest : public ViewGameTest {
protected:
    EpisodeIntroControl* Intro() {
        platform::Object* object = find(Path("IntroHolder/EpisodeIntro"));
        return object ? object->get<EpisodeIntroControl>() : nullptr;
    }
    // Frames stepped until the predicate holds (the test fails past maxFrames).
    int FramesUntil(const std::function<bool()>& pred, int maxFrames, const std::string& what) {
        const int64_t start = frame();
        EXPECT_TRUE(stepUntil(pred, maxFrames, what));
        return int(frame() - start);
    }
    int FireEvents() { return m_FireEvents; }
    void CountFireEvents() {
        InputManager::Instance()->OnCharacterFireWeapon.add([this] { ++m_FireEvents; }, &m_Guard);
    }

private:
    int m_FireEvents = 0;
    platform::Trackable m_Guard;
};

}  // namespace kvo::zeph::test
