#include "platform/physics/physics_system.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "platform/core/component_snapshot.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/layer_changes.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene_graph.hpp"
#include "platform/math/math_util.hpp"
#include "platform/physics/detail/overlap.hpp"

namespace platform::physics {

namespace {

// The broad phase sweeps along the track (world z), where the volumes spread out most.
constexpr int kSweepAxis = 2;
// Room around the spheres that tell coarse volumes apart: relative to their size, and to where they are.
constexpr float kSphereRoom = 1e-2f;
constexpr float kSphereSlack = 1e-4f;

void checkLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount) {
        throw std::invalid_argument("[Platform Physics] - Layer " + std::to_string(layer) +
                                    " is outside 0..31");
    }
}

bool keyLess(uint64_t alo, uint64_t ahi, uint64_t blo, uint64_t bhi) {
    return alo < blo || (alo == blo && ahi < bhi);
}

bool allocated(const std::weak_ptr<LifeToken>& t) {
    return !t.expired();
}

// Enabled, on an active object, not destroyed (and still allocated).
bool live(const Collider* c, const std::weak_ptr<LifeToken>& token) {
    return c && allocated(token) && !c->isDestroyed() && c->isActiveAndEnabled();
}

bool finiteBounds(const Bounds& b) {
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(b.center[i]) || !std::isfinite(b.extents[i])) return false;
    }
    return true;
}

// Closed boxes, as the sweep tests them.
bool boundsMeet(const Bounds& a, const Bounds& b) {
    const Vec3 amin = a.min(), amax = a.max(), bmin = b.min(), bmax = b.max();
    for (int i = 0; i < 3; ++i) {
        if (amax[i] < bmin[i] || bmax[i] < amin[i]) return false;
    }
    return true;
}

// Tells the enabled components of the volume's object, in add order, while the volume stays live.
void tell(Collider& self, const std::weak_ptr<LifeToken>& selfToken, Collider& other, ContactKind kind) {
    const ComponentSnapshot comps(self.object());
    const char* hook = kind == ContactKind::Enter ? "onTriggerEnter" : "onTriggerExit";
    for (Component* c : comps) {
        if (!live(&self, selfToken)) return;
        if (c->isDestroyed() || !c->isActiveAndEnabled()) continue;
        SceneGraph::guarded(*c, hook, [&] {
            if (kind == ContactKind::Enter) {
                c->onTriggerEnter(other);
            } else {
                c->onTriggerExit(other);
            }
        });
    }
}

}  // namespace

PhysicsSystem::PhysicsSystem() {
    layerMask_.fill(0xFFFFFFFFu);
}

PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::onPhase(Phase phase) {
    switch (phase) {
        case Phase::FrameBegin:
            lateInFrame_ = false;
            break;
        case Phase::FixedContacts:
            runPass();
            break;
        case Phase::Layout:
            // Destroyed volumes are freed at the end of the frame: their exits go out before that.
            deliverPending();
            lateInFrame_ = true;
            break;
        default:
            break;
    }
}

void PhysicsSystem::onApplicationRestart() {
    pairs_.clear();
    pendingExits_.clear();
    ignored_.clear();
    found_.clear();
    layersKept_ = false;
}

void PhysicsSystem::setLayerCollision(int a, int b, bool enabled) {
    checkLayer(a);
    checkLayer(b);
    if (enabled) {
        layerMask_[a] |= 1u << b;
        layerMask_[b] |= 1u << a;
    } else {
        layerMask_[a] &= ~(1u << b);
        layerMask_[b] &= ~(1u << a);
    }
    idleKept_ = false;
}

bool PhysicsSystem::layerCollision(int a, int b) const {
    checkLayer(a);
    checkLayer(b);
    return (layerMask_[a] >> b) & 1u;
}

void PhysicsSystem::ignorePair(const Collider& a, const Collider& b, bool ignore) {
    if (&a == &b) return;
    std::pair<uint64_t, uint64_t> k(std::min(a.creationId(), b.creationId()),
                                    std::max(a.creationId(), b.creationId()));
    auto it = std::lower_bound(ignored_.begin(), ignored_.end(), k);
    bool present = it != ignored_.end() && *it == k;
    if (ignore && !present) ignored_.insert(it, k);
    if (!ignore && present) ignored_.erase(it);
}

bool PhysicsSystem::isPairIgnored(const Collider& a, const Collider& b) const {
    return ignored(std::min(a.creationId(), b.creationId()), std::max(a.creationId(), b.creationId()));
}

bool PhysicsSystem::ignored(uint64_t lo, uint64_t hi) const {
    return std::binary_search(ignored_.begin(), ignored_.end(), std::pair<uint64_t, uint64_t>(lo, hi));
}

void PhysicsSystem::activate(Collider& c) {
    auto it = std::lower_bound(live_.begin(), live_.end(), c.creationId(),
                               [](const Collider* x, uint64_t id) { return x->creationId() < id; });
    if (it != live_.end() && *it == &c) return;
    const auto index = uint32_t(it - live_.begin());
    live_.insert(it, &c);
    Entry e;
    e.collider = &c;
    e.id = c.creationId();
    e.layer = uint8_t(c.object().layer());
    entries_.insert(entries_.begin() + index, e);
    idle_.insert(idle_.begin() + index, Idle::No);
    for (uint32_t& i : sweepOrder_) i += i >= index ? 1 : 0;
    sweepOrder_.push_back(index);
    liveLayersKept_ = false;
    idleKept_ = false;
}

void PhysicsSystem::dropLive(size_t index) {
    live_.erase(live_.begin() + ptrdiff_t(index));
    entries_.erase(entries_.begin() + ptrdiff_t(index));
    idle_.erase(idle_.begin() + ptrdiff_t(index));
    std::erase(sweepOrder_, uint32_t(index));
    for (uint32_t& i : sweepOrder_) i -= i > index ? 1 : 0;
    liveLayersKept_ = false;
    idleKept_ = false;
}

void PhysicsSystem::deactivate(Collider& c) {
    auto it = std::find(live_.begin(), live_.end(), &c);
    if (it != live_.end()) dropLive(size_t(it - live_.begin()));
    // Its pairs end now; the exits go out at the next pass, or at the end of this frame at the latest.
    for (const Pair& p : pairs_) {
        if (p.a == &c || p.b == &c) pendingExits_.push_back(makeContact(ContactKind::Exit, p));
    }
    std::erase_if(pairs_, [&c](const Pair& p) { return p.a == &c || p.b == &c; });
}

void PhysicsSystem::destroyed(Collider& c) {
    uint64_t id = c.creationId();
    std::erase_if(ignored_, [id](const auto& k) { return k.first == id || k.second == id; });
    if (lateInFrame_) deliverPendingOf(c);
}

void PhysicsSystem::forget(Collider& c) {
    auto it = std::find(live_.begin(), live_.end(), &c);
    if (it != live_.end()) dropLive(size_t(it - live_.begin()));
    std::erase_if(pairs_, [&c](const Pair& p) { return p.a == &c || p.b == &c; });
    std::erase_if(pendingExits_, [&c](const Contact& p) { return p.a == &c || p.b == &c; });
    uint64_t id = c.creationId();
    std::erase_if(ignored_, [id](const auto& k) { return k.first == id || k.second == id; });
}

PhysicsSystem::Contact PhysicsSystem::makeContact(ContactKind kind, const Pair& p) {
    Contact c;
    c.kind = kind;
    c.lo = p.lo;
    c.hi = p.hi;
    c.a = p.a;
    c.b = p.b;
    c.tokenA = p.a->lifeToken();
    c.tokenB = p.b->lifeToken();
    return c;
}

void PhysicsSystem::runPass() {
    std::vector<Contact> exits;
    exits.swap(pendingExits_);
    findPairs(found_);

    std::vector<Contact> enters;
    size_t i = 0, j = 0;
    while (i < pairs_.size() || j < found_.size()) {
        if (j == found_.size() ||
            (i < pairs_.size() && keyLess(pairs_[i].lo, pairs_[i].hi, found_[j].lo, found_[j].hi))) {
            exits.push_back(makeContact(ContactKind::Exit, pairs_[i++]));
        } else if (i == pairs_.size() || keyLess(found_[j].lo, found_[j].hi, pairs_[i].lo, pairs_[i].hi)) {
            enters.push_back(makeContact(ContactKind::Enter, found_[j++]));
        } else {
            ++i;
            ++j;
        }
    }
    pairs_.swap(found_);
    std::stable_sort(exits.begin(), exits.end(),
                     [](const Contact& x, const Contact& y) { return keyLess(x.lo, x.hi, y.lo, y.hi); });
    deliver(exits);
    deliver(enters);
}

void PhysicsSystem::findPairs(std::vector<Pair>& out) {
    out.clear();
    const size_t n = live_.size();
    // The objects' layers are read again only after one changed.
    if (const uint64_t changes = layerChanges(); !layersKept_ || changes != layerChangesSeen_) {
        for (size_t k = 0; k < n; ++k) entries_[k].layer = uint8_t(live_[k]->object().layer());
        layerChangesSeen_ = changes;
        layersKept_ = true;
        liveLayersKept_ = false;
        idleKept_ = false;
    }
    if (!liveLayersKept_) {
        liveLayers_ = 0;
        for (const Entry& e : entries_) liveLayers_ |= 1u << e.layer;
        liveLayersKept_ = true;
    }
    const uint32_t liveLayers = liveLayers_;
    // Compact boxes of the volumes that may meet another, in last pass's order (volumes switched on
    // since come last); entry indices follow creation ids, so they break ties. The others follow them
    // in the sweep order by creation id.
    sweep_.resize(n);
    size_t m = 0;
    std::array<uint32_t, kLayerCount> perLayer{};  // boxes of each layer
    // Without kept flags, every entry is read and flagged again; with them, the flagged ones, which the
    // last pass put at the end of the sweep order, stay invalid as it left them.
    const bool idleKept = std::exchange(idleKept_, false);
    if (!idleKept) {
        std::fill(idle_.begin(), idle_.end(), Idle::No);
        idleCount_ = 0;
    }
    const size_t visited = n - idleCount_;
    invalid_.clear();
    for (size_t k = 0; k < visited; ++k) {
        const uint32_t index = sweepOrder_[k];
        Entry& e = entries_[index];
        Collider* c = e.collider;
        Bounds bounds;
        e.coarse = false;
        e.shape = nullptr;
        if ((layerMask_[e.layer] & liveLayers) == 0) {
            idle_[index] = Idle::Yes;
            ++idleCount_;
            e.valid = false;  // no live volume's layer meets it: its shape is never asked for
            continue;
        } else if (c->coarseBounds(bounds)) {
            // A moved volume's shape waits until a box of the sweep meets its coarse box.
            e.coarse = true;
            e.valid = true;
        } else {
            e.shape = &c->currentShape();
            bounds = e.shape->bounds;
            // A volume whose transform is not finite overlaps nothing.
            e.valid = finiteBounds(bounds);
        }
        if (!e.valid) {
            invalid_.push_back(index);
            continue;
        }
        SweepBox& box = sweep_[m++];
        box.entry = index;
        box.layer = e.layer;
        box.min = bounds.min();
        box.max = bounds.max();
        ++perLayer[e.layer];
    }
    idleKept_ = true;
    auto before = [](const SweepBox& a, const SweepBox& b) {
        return a.min[kSweepAxis] < b.min[kSweepAxis] ||
               (a.min[kSweepAxis] == b.min[kSweepAxis] && a.entry < b.entry);
    };
    // Nearly sorted already, so an insertion sort costs little.
    for (size_t k = 1; k < m; ++k) {
        if (!before(sweep_[k], sweep_[k - 1])) continue;
        SweepBox v = sweep_[k];
        size_t j = k;
        while (j > 0 && before(v, sweep_[j - 1])) {
            sweep_[j] = sweep_[j - 1];
            --j;
        }
        sweep_[j] = v;
    }
    // The volumes without a box follow by creation id: the ones to read again first, then the flagged ones.
    for (size_t k = 0; k < m; ++k) sweepOrder_[k] = sweep_[k].entry;
    std::sort(invalid_.begin(), invalid_.end());
    std::copy(invalid_.begin(), invalid_.end(), sweepOrder_.begin() + ptrdiff_t(m));
    if (!idleKept) {
        for (size_t k = 0, idle = m + invalid_.size(); k < n; ++k) {
            if (idle_[k] == Idle::Yes) sweepOrder_[idle++] = uint32_t(k);
        }
    }

    // Many boxes are often of one layer, which meets few others. Boxes whose layers meet what that one
    // meets go only through the boxes of those layers: nextMet_[k] is the first of them from box k on.
    int common = 0;
    for (uint32_t bits = liveLayers; bits != 0; bits &= bits - 1) {
        const int layer = std::countr_zero(bits);
        if (perLayer[size_t(layer)] > perLayer[size_t(common)]) common = layer;
    }
    const uint32_t commonMask = layerMask_[common];
    nextMet_.resize(m + 1);
    nextMet_[m] = uint32_t(m);

    // From the back, so `later` holds the layers of the boxes after the current one: a box with no
    // partner among them meets nothing further on. The boxes after it have their nextMet_ entries.
    uint32_t later = 0;
    for (size_t oi = m; oi-- > 0;) {
        const SweepBox& sa = sweep_[oi];
        nextMet_[oi] = (commonMask >> sa.layer) & 1u ? uint32_t(oi) : nextMet_[oi + 1];
        const float end = sa.max[kSweepAxis];
        const uint32_t mask = layerMask_[sa.layer];
        const bool partnersLater = (mask & later) != 0;
        later |= 1u << sa.layer;
        if (!partnersLater) continue;
        const bool skips = mask == commonMask;
        for (size_t oj = skips ? nextMet_[oi + 1] : oi + 1; oj < m; oj = skips ? nextMet_[oj + 1] : oj + 1) {
            const SweepBox& sb = sweep_[oj];
            if (sb.min[kSweepAxis] > end) break;
            // One branch for the layers and both other axes: which of them fails varies too much.
            const bool apart = (((mask >> sb.layer) & 1u) == 0) | (sa.max.x < sb.min.x) |
                               (sb.max.x < sa.min.x) | (sa.max.y < sb.min.y) | (sb.max.y < sa.min.y);
            if (apart) continue;
            Entry& a = entries_[sa.entry];
            Entry& b = entries_[sb.entry];
            uint64_t lo = std::min(a.id, b.id), hi = std::max(a.id, b.id);
            if (!ignored_.empty() && ignored(lo, hi)) continue;
            if (a.coarse || b.coarse) {
                // Coarse boxes met: the spheres inside them may still lie apart; otherwise the exact bounds
                // decide, as the sweep would have with them. The larger shape comes first: the other's
                // sphere may still lie clear of it.
                if (spheresApart(sa, a, sb, b)) continue;
                const bool aFirst = !a.coarse || (b.coarse && sa.max.x - sa.min.x >= sb.max.x - sb.min.x);
                Entry& first = aFirst ? a : b;
                Entry& second = aFirst ? b : a;
                if (!resolve(first)) continue;
                if (second.coarse && clearOfBox(aFirst ? sb : sa, *first.shape)) continue;
                if (!resolve(second) || !boundsMeet(a.shape->bounds, b.shape->bounds)) continue;
            }
            if (!detail::overlaps(*a.shape, *b.shape)) continue;
            Pair p;
            p.lo = lo;
            p.hi = hi;
            p.a = a.id == lo ? a.collider : b.collider;
            p.b = a.id == lo ? b.collider : a.collider;
            out.push_back(p);
        }
    }
    std::sort(out.begin(), out.end(),
              [](const Pair& x, const Pair& y) { return keyLess(x.lo, x.hi, y.lo, y.hi); });
}

bool PhysicsSystem::spheresApart(const SweepBox& sa, const Entry& a, const SweepBox& sb, const Entry& b) {
    auto sphere = [](const SweepBox& box, const Entry& e, Vec3& center) {
        if (e.coarse) {
            // A cube around the sphere; the rounding here is far below the room.
            center = (box.min + box.max) * 0.5f;
            return (box.max.x - box.min.x) * 0.5f;
        }
        const WorldShape& s = *e.shape;
        center = s.center;
        // No corner of an oriented box lies further than its half diagonal.
        return s.kind == ShapeKind::Box ? glm::length(s.halfExtents) : std::fabs(s.radius);
    };
    Vec3 ca, cb;
    const float ra = sphere(sa, a, ca), rb = sphere(sb, b, cb);
    // The room covers the rounding of the exact tests, and the tolerance of the box test's axes, which
    // shrinks with the gap between nearly parallel edges.
    const float room = kSphereRoom * (ra + rb) + kSphereSlack * (sumAbs(ca) + sumAbs(cb));
    const float apart = ra + rb + room;
    const Vec3 d = ca - cb;
    return glm::dot(d, d) > apart * apart;
}

bool PhysicsSystem::clearOfBox(const SweepBox& coarse, const WorldShape& box) {
    if (box.kind != ShapeKind::Box) return false;  // spheresApart() has tested the sphere already
    const Vec3 center = (coarse.min + coarse.max) * 0.5f;
    const float reach = (coarse.max.x - coarse.min.x) * 0.5f;
    // How far the center lies outside the box, along the box's axes.
    const Vec3 d = center - box.center;
    float outsideSq = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float outside = std::max(std::fabs(glm::dot(d, box.axes[i])) - box.halfExtents[i], 0.0f);
        outsideSq += outside * outside;
    }
    const float room = kSphereRoom * (reach + glm::length(box.halfExtents)) +
                       kSphereSlack * (sumAbs(center) + sumAbs(box.center));
    const float apart = reach + room;
    return outsideSq > apart * apart;
}

bool PhysicsSystem::resolve(Entry& e) {
    if (e.coarse) {
        e.shape = &e.collider->currentShape();
        e.valid = finiteBounds(e.shape->bounds);
        e.coarse = false;
    }
    return e.valid;
}

void PhysicsSystem::deliverPending() {
    if (pendingExits_.empty()) return;
    std::vector<Contact> exits;
    exits.swap(pendingExits_);
    std::stable_sort(exits.begin(), exits.end(),
                     [](const Contact& x, const Contact& y) { return keyLess(x.lo, x.hi, y.lo, y.hi); });
    deliver(exits);
}

void PhysicsSystem::deliverPendingOf(const Collider& c) {
    std::vector<Contact> exits;
    for (auto& p : pendingExits_) {
        if (p.a == &c || p.b == &c) exits.push_back(p);
    }
    if (exits.empty()) return;
    std::erase_if(pendingExits_, [&c](const Contact& p) { return p.a == &c || p.b == &c; });
    std::stable_sort(exits.begin(), exits.end(),
                     [](const Contact& x, const Contact& y) { return keyLess(x.lo, x.hi, y.lo, y.hi); });
    deliver(exits);
}

void PhysicsSystem::deliver(std::vector<Contact>& contacts) {
    for (Contact& c : contacts) {
        // A volume freed since (it cannot be while its contact is pending) is left out.
        Collider* a = allocated(c.tokenA) ? c.a : nullptr;
        Collider* b = allocated(c.tokenB) ? c.b : nullptr;
        ContactRecord rec;
        rec.frame = Engine::current().frameIndex();
        rec.kind = c.kind;
        rec.first = a ? a->object().path() : std::string();
        rec.second = b ? b->object().path() : std::string();
        log_.push_back(std::move(rec));
        if (!a || !b) continue;
        if (live(a, c.tokenA)) tell(*a, c.tokenA, *b, c.kind);
        if (live(b, c.tokenB)) tell(*b, c.tokenB, *a, c.kind);
    }
}

PhysicsSystem& world() {
    return Engine::current().system<PhysicsSystem>();
}

void setLayerCollision(int a, int b, bool enabled) {
    world().setLayerCollision(a, b, enabled);
}
bool layerCollision(int a, int b) {
    return world().layerCollision(a, b);
}
void ignorePair(const Collider& a, const Collider& b, bool ignore) {
    world().ignorePair(a, b, ignore);
}

}  // namespace platform::physics
