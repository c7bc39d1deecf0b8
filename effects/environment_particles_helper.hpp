#pragma once
// Moves the live particles of its particle system along when the run world is recentred.
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/particle_system.hpp"

namespace kvo::zeph {

struct EnvironmentResetData;

class EnvironmentParticlesHelper : public platform::Component {
public:
    platform::Ref<platform::render::ParticleSystem> particleSystem;

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    void HandleRecentered(const EnvironmentResetData& data);
};

}  // namespace kvo::zeph
