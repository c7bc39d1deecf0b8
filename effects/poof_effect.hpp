#pragma once
// A flip-book of smoke at ten frames a second of run time, scaled by its size.
#include <map>
#include <memory>
#include <vector>

#include "effects/abstract_effect.hpp"
#include "effects/poof_size.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace kvo::zeph {

class PoofEffect : public AbstractEffect {
public:
    static const std::map<PoofSize, float> SCALE_MAP;
    static constexpr float FRAMES_PER_SECOND = 10.0f;
    static constexpr float SECONDS_PER_FRAME = 0.1f;

    platform::Ref<platform::render::SpriteRenderer> m_Sprite;
    std::vector<std::shared_ptr<platform::render::Sprite>> m_SpriteList;
    PoofSize Size = PoofSize::LARGE;

    void Play() override;

protected:
    void onEnable() override;
    void DisposeSelf() override;

private:
    void HandleDeltaTime(float deltaTime);
    void Unsubscribe();

    float m_Time = 0.0f;
    int m_SpriteIndex = 0;
};

}  // namespace kvo::zeph
