// The trigger pass with 500 volumes along a 200-unit track, 50 of them moving: one fixed step each.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/host/make_engine.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_control.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/sphere_collider.hpp"

namespace {

using namespace platform;

constexpr int kVolumes = 500;
constexpr int kMoving = 50;
constexpr float kTrackLength = 200.0f;

class TriggerWorld {
public:
    TriggerWorld() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "zeph-physics-bench-XXXXXX").string();
        if (mkdtemp(tmpl.data())) dir_ = tmpl;
        EngineConfig config;
        config.dataRoot = dir_;
        engine_ = host::makeEngine(config);
        engine_->boot();
        for (int i = 0; i < kVolumes; ++i) {
            Object* o = createObject("Volume" + std::to_string(i));
            float lane = float(i % 3 - 1) * 1.5f;
            float z = kTrackLength * float(i) / float(kVolumes);
            o->transform().setPosition(Vec3(lane, float(i % 2), z));
            if (i % 4 == 0) {
                o->add<physics::SphereCollider>(Vec3(0.0f), 0.6f);
            } else {
                o->add<physics::BoxCollider>(Vec3(0.0f), Vec3(1.0f, 1.0f, 1.2f));
            }
            if (i % (kVolumes / kMoving) == 0) movers_.push_back(o);
        }
    }
    ~TriggerWorld() {
        engine_.reset();
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }

    // One fixed step: the movers run along the track (wrapping at its end), then the pass.
    void step() {
        for (size_t k = 0; k < movers_.size(); ++k) {
            Transform& t = movers_[k]->transform();
            Vec3 p = t.position();
            p.z += k % 2 == 0 ? 0.35f : -0.25f;
            if (p.z > kTrackLength) p.z -= kTrackLength;
            if (p.z < 0.0f) p.z += kTrackLength;
            t.setPosition(p);
        }
        physics::world().runPass();
    }
    size_t pairs() const { return physics::PhysicsControl::pairCount(); }
    size_t contacts() const { return physics::PhysicsControl::log().size(); }

private:
    std::string dir_;
    std::unique_ptr<Engine> engine_;
    std::vector<Object*> movers_;
};

void TriggerPass500Volumes50Moving(benchmark::State& state) {
    TriggerWorld world;
    for (int i = 0; i < 100; ++i) world.step();  // warm up to a steady state
    size_t contactsBefore = world.contacts();
    for (auto _ : state) world.step();
    state.counters["pairs"] = double(world.pairs());
    state.counters["contacts/step"] =
        benchmark::Counter(double(world.contacts() - contactsBefore) / double(state.iterations()));
}

BENCHMARK(TriggerPass500Volumes50Moving)->Unit(benchmark::kMicrosecond);

}  // namespace
