#pragma once
// The trigger pass: after each fixed step, finds the overlapping volume pairs and reports the pairs that
// began and ended since the last pass, exits first, each list by (lower id, higher id), the lower id's
// object told first. A pair also ends when one of its volumes is switched off, deactivated or destroyed;
// only the live side hears that exit, at the next pass or at the end of the frame at the latest, since a
// destroyed volume is freed there.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine_system.hpp"
#include "platform/core/trackable.hpp"
#include "platform/physics/collider.hpp"

namespace platform::physics {

enum class ContactKind { Enter, Exit };

// One reported pair: the paths of both objects, lower volume creation id first.
struct ContactRecord {
    int64_t frame = 0;
    ContactKind kind = ContactKind::Enter;
    std::string first;
    std::string second;
};

constexpr int kLayerCount = 32;

class PhysicsSystem : public EngineSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    void onPhase(Phase phase) override;
    PhaseSet phases() const override {
        return phaseSet(Phase::FrameBegin, Phase::FixedContacts, Phase::Layout);
    }
    // Drops the pairs, the pending exits and the ignore flags; the layer matrix stays.
    void onApplicationRestart() override;

    // Symmetric; every pair of layers collides by default. Throws std::invalid_argument outside 0..31.
    void setLayerCollision(int a, int b, bool enabled);
    bool layerCollision(int a, int b) const;
    void ignorePair(const Collider& a, const Collider& b, bool ignore);
    bool isPairIgnored(const Collider& a, const Collider& b) const;

    // One trigger pass; the frame loop runs it after every fixed step.
    void runPass();
    size_t pairCount() const { return pairs_.size(); }
    size_t liveCount() const { return live_.size(); }

private:
    friend class Collider;
    friend class PhysicsControl;

    struct Pair {
        uint64_t lo = 0, hi = 0;
        Collider* a = nullptr;  // the volume with id lo
        Collider* b = nullptr;
    };
    struct Contact {
        ContactKind kind = ContactKind::Enter;
        uint64_t lo = 0, hi = 0;
        Collider* a = nullptr;
        Collider* b = nullptr;
        std::weak_ptr<LifeToken> tokenA, tokenB;
    };
    // A live volume, next to what the pass reads of it; the first two stay while it is live.
    struct Entry {
        Collider* collider = nullptr;
        uint64_t id = 0;
        const WorldShape* shape = nullptr;  // the collider's kept shape, once computed in this pass
        uint8_t layer = 0;                  // the object's layer, read again after any object's layer changed
        bool valid = true;
        bool coarse = false;  // shape not computed yet: the sweep holds a box around its bounds
    };
    struct SweepBox {
        Vec3 min{0.0f}, max{0.0f};
        uint32_t entry = 0;
        uint8_t layer = 0;
    };

    void activate(Collider& c);
    void deactivate(Collider& c);
    void destroyed(Collider& c);
    void forget(Collider& c);

    // Drops live_[index] and its entry.
    void dropLive(size_t index);
    void findPairs(std::vector<Pair>& out);
    // Computes a coarse entry's shape; false when it overlaps nothing.
    static bool resolve(Entry& e);
    // Whether spheres around both shapes lie apart, with room for rounding, so the shapes do not overlap;
    // a coarse entry's sphere is the one its sweep box is drawn around.
    static bool spheresApart(const SweepBox& sa, const Entry& a, const SweepBox& sb, const Entry& b);
    // Whether the sphere a coarse sweep box is drawn around lies clear of an exact box, with the same room.
    static bool clearOfBox(const SweepBox& coarse, const WorldShape& box);
    void deliverPending();
    void deliverPendingOf(const Collider& c);
    void deliver(std::vector<Contact>& contacts);
    static Contact makeContact(ContactKind kind, const Pair& p);
    bool ignored(uint64_t lo, uint64_t hi) const;

    std::vector<Collider*> live_;  // by creation id
    std::vector<Entry> entries_;   // one for each of live_, in its order
    // For each of entries_: its layer meets no live volume's, as the last pass found. While idleKept_
    // holds (no volume came or went, no layer or layer pair changed since), such an entry is not read:
    // the idleCount_ flagged ones end the sweep order.
    // (A byte type of its own: stores to it are not taken to alias every other value.)
    enum class Idle : uint8_t { No, Yes };
    std::vector<Idle> idle_;
    bool idleKept_ = false;
    size_t idleCount_ = 0;
    std::vector<Pair> pairs_;  // by (lo, hi)
    std::vector<Contact> pendingExits_;
    std::vector<std::pair<uint64_t, uint64_t>> ignored_;  // sorted
    std::array<uint32_t, kLayerCount> layerMask_{};
    std::vector<ContactRecord> log_;
    bool lateInFrame_ = false;  // past the end-of-frame flush; destroyed volumes report at once
    // The entries' layers hold while layerChanges() stays at layerChangesSeen_.
    bool layersKept_ = false;
    uint64_t layerChangesSeen_ = 0;
    // The layers of the live volumes, while liveLayersKept_ holds.
    bool liveLayersKept_ = false;
    uint32_t liveLayers_ = 0;

    // Scratch kept between passes.
    // Indices in live_ by the start of their bounds along the sweep axis, then the ones without a box.
    std::vector<uint32_t> sweepOrder_;
    std::vector<SweepBox> sweep_;
    std::vector<uint32_t> nextMet_;
    std::vector<uint32_t> invalid_;  // entries read in this pass without a box
    std::vector<Pair> found_;
};

PhysicsSystem& world();
void setLayerCollision(int a, int b, bool enabled);
bool layerCollision(int a, int b);
void ignorePair(const Collider& a, const Collider& b, bool ignore = true);

}  // namespace platform::physics
