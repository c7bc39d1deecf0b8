#pragma once
// Track poses by virtual Z for one bend: each distinct Z is sampled once. Keys match by ==, as in a
// map keyed by the float (0 and -0 are one key, a NaN never matches). Clearing keeps the storage,
// so a bend allocates nothing once the table has grown to the bender's size.
#include <cstdint>
#include <cstring>
#include <vector>

#include "run/track/orientation_struct.hpp"

namespace kvo::zeph {

class OrientationLookup {
public:
    explicit OrientationLookup(size_t capacity = 0) { Grow(capacity); }
    // The last key found points into the table's own slots.
    OrientationLookup(const OrientationLookup&) = delete;
    OrientationLookup& operator=(const OrientationLookup&) = delete;

    // The pose for key; fill(pose) samples it into a fresh pose on the key's first use since Clear.
    template <typename Fill>
    const OrientationStruct& Get(float key, const Fill& fill) {
        // Neighbouring vertices mostly share a Z: the last key found is tried before the table.
        if (key == m_LastKey && m_Last) return *m_Last;
        ++m_Size;
        if (key != key) {
            // No later lookup can find a NaN key: its pose is sampled every time.
            m_Unmatched = OrientationStruct{};
            fill(m_Unmatched);
            m_Last = nullptr;
            return m_Unmatched;
        }
        if (2 * m_Size > m_Slots.size()) Grow(2 * m_Size);
        const size_t mask = m_Slots.size() - 1;
        for (size_t at = Hash(key) & mask;; at = (at + 1) & mask) {
            Slot& slot = m_Slots[at];
            if (slot.Generation != m_Generation) {
                slot.Generation = m_Generation;
                slot.Key = key;
                slot.Pose = OrientationStruct{};
                fill(slot.Pose);
                return Remember(key, slot.Pose);
            }
            if (slot.Key == key) {
                --m_Size;
                return Remember(key, slot.Pose);
            }
        }
    }

    void Clear() {
        m_Size = 0;
        m_Last = nullptr;
        if (++m_Generation == 0) {
            for (Slot& slot : m_Slots) slot.Generation = 0;
            m_Generation = 1;
        }
    }
    // Distinct keys since Clear (every NaN lookup counts as one).
    size_t Size() const { return m_Size; }

private:
    struct Slot {
        float Key = 0.0f;
        uint32_t Generation = 0;
        OrientationStruct Pose;
    };

    // The slots only move when the table grows, which happens before an insert that remembers anew.
    const OrientationStruct& Remember(float key, const OrientationStruct& pose) {
        m_LastKey = key;
        m_Last = &pose;
        return pose;
    }

    static size_t Hash(float key) {
        if (key == 0.0f) key = 0.0f;  // -0 hashes as 0
        uint32_t bits = 0;
        std::memcpy(&bits, &key, sizeof(bits));
        return size_t(bits * 2654435761u) ^ (bits >> 15);
    }

    // Rehashes the live entries into at least `wanted` slots (a power of two).
    void Grow(size_t wanted) {
        size_t count = 16;
        while (count < wanted) count *= 2;
        if (count <= m_Slots.size()) return;
        std::vector<Slot> old;
        old.swap(m_Slots);
        m_Slots.resize(count);
        const uint32_t generation = m_Generation;
        for (const Slot& slot : old) {
            if (slot.Generation != generation) continue;
            for (size_t at = Hash(slot.Key) & (count - 1);; at = (at + 1) & (count - 1)) {
                if (m_Slots[at].Generation != generation) {
                    m_Slots[at] = slot;
                    break;
                }
            }
        }
    }

    std::vector<Slot> m_Slots;
    uint32_t m_Generation = 1;
    size_t m_Size = 0;
    OrientationStruct m_Unmatched;
    float m_LastKey = 0.0f;
    const OrientationStruct* m_Last = nullptr;
};

}  // namespace kvo::zeph
