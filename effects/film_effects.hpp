#pragma once
// Film grain: a new noise seed and damage offset at a fixed rate of run time.
#include <memory>

#include "framework/core/v_behaviour.hpp"
#include "platform/render/material.hpp"

namespace kvo::zeph {

class FilmEffects : public velmo::VBehaviour {
public:
    // Shader property ids of "_Damage" and "_NoiseSeed", looked up on first use.
    static int DAMAGE_TEX_PROP_ID();
    static int NOISE_SEED_PROP_ID();

    FilmEffects();

    std::shared_ptr<platform::render::Material> FilmGrainMaterial;
    // Updates per second.
    float FrameRate = 12.0f;

protected:
    void onUpdate() override;

private:
    float m_LastFlicker = 0.0f;
};

}  // namespace kvo::zeph
