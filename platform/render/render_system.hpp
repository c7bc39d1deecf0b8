#pragma once
// The engine's render state: shaders, globals, cameras, renderers, particles, temporaries, the log.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/engine_system.hpp"
#include "platform/math/color.hpp"
#include "platform/render/detail/property_table.hpp"

namespace platform {
class Object;
}

namespace platform::render {

class Shader;
class Material;
class Camera;
class Renderer;
class ParticleSystem;
class RenderTexture;
class Texture;

struct RenderLogEntry {
    enum class Kind { Render, Blit };
    Kind kind = Kind::Render;
    int64_t frame = 0;
    std::string subject;    // camera path, or "<source> -> <destination>"
    int rendererCount = 0;  // Render: renderers the camera sees
    std::string material;   // Blit: material name, empty for a plain copy
    int pass = -1;          // Blit
};

class RenderSystem : public EngineSystem {
public:
    // Oldest entries are dropped beyond this many.
    static constexpr size_t kLogCapacity = 10000;

    RenderSystem();
    ~RenderSystem() override;
    void onPhase(Phase phase) override;
    PhaseSet phases() const override { return phaseSet(Phase::Particles, Phase::Render); }
    // Global shader values and temporary render textures belong to the old application.
    void onApplicationRestart() override;

    int targetFrameRate() const { return targetFrameRate_; }

private:
    friend class Shader;
    friend class Camera;
    friend class Renderer;
    friend class ParticleSystem;
    friend class RenderTexture;
    friend class Texture;
    friend class Screen;
    friend class RenderControl;
    friend void blit(const Texture*, RenderTexture*, const Material*, int);
    friend void markStatic(Object&);
    friend bool isStatic(const Object&);

    void record(RenderLogEntry entry);
    void advanceParticles();
    void renderCameras();
    int visibleRendererCount(int cullingMask) const;

    struct Temporary {
        std::shared_ptr<RenderTexture> texture;
        bool inUse = false;
        std::string name;  // the pool's own, restored on reuse
    };

    std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders_;
    detail::PropertyTable globals_;
    std::deque<RenderLogEntry> log_;
    std::vector<Temporary> temporaries_;
    int temporaryCounter_ = 0;
    std::vector<Camera*> cameras_;            // construction order
    std::vector<Renderer*> renderers_;        // construction order
    std::vector<ParticleSystem*> particles_;  // construction order
    // The systems of particles_ that are alive (playing or lingering), in the same order: advancing
    // any other does nothing.
    std::vector<ParticleSystem*> aliveParticles_;
    // Lists a system of particles_ that came alive.
    void wakeParticles(ParticleSystem& p);
    // The last clear colours converted, by their bits: the conversion depends on nothing else.
    struct ClearColour {
        Color color;
        Color32 converted;
    };
    std::array<ClearColour, 4> clearColours_{};
    size_t clearColoursUsed_ = 0;
    Color32 clearColour(const Color& c);
    // Reused by each frame's passes, which never nest, so that a frame allocates nothing for them.
    std::vector<Camera*> cameraPass_;
    std::set<uint64_t> staticObjects_;  // creation ids
    std::shared_ptr<Texture> white_;
    int targetFrameRate_ = -1;
};

// Throws std::logic_error when the engine has no render system.
RenderSystem& system();
// Null when there is no engine or no render system (used while objects are torn down).
RenderSystem* findSystem();

}  // namespace platform::render
