#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "platform/core/component_slab.hpp"

using platform::ComponentSlab;

namespace {

bool aligned(const void* p) {
    return reinterpret_cast<uintptr_t>(p) % ComponentSlab::kGranule == 0;
}

struct SlabSize {
    const char* name;
    size_t size;
};

class ComponentSlabSizes : public testing::TestWithParam<SlabSize> {};

// Slots of one size never overlap, sit on the granule, hold their bytes while their neighbours are
// written, and freed slots come back before the slab grows.
TEST_P(ComponentSlabSizes, SlotsAreAlignedDisjointAndReused) {
    const size_t size = GetParam().size;
    const size_t count = 2 * ComponentSlab::kChunkBytes / ComponentSlab::kGranule;  // several chunks
    ComponentSlab slab;
    std::vector<unsigned char*> slots;
    for (size_t i = 0; i < count; ++i) {
        auto* p = static_cast<unsigned char*>(slab.allocate(size));
        ASSERT_TRUE(aligned(p)) << i;
        std::memset(p, int(i & 0xff), size ? size : 1);
        slots.push_back(p);
    }
    for (size_t i = 0; i < count; ++i) {
        const size_t n = size ? size : 1;
        for (size_t b = 0; b < n; b += 7) ASSERT_EQ(slots[i][b], i & 0xff) << "slot " << i << " byte " << b;
    }
    const size_t chunks = slab.chunkCount();
    std::set<void*> freed;
    for (size_t i = 0; i < count; i += 3) {
        slab.deallocate(slots[i], size);
        freed.insert(slots[i]);
    }
    const bool onSlab = size <= ComponentSlab::kMaxSize;
    for (size_t i = 0; i < count; i += 3) {
        slots[i] = static_cast<unsigned char*>(slab.allocate(size));
        if (onSlab) {
            EXPECT_TRUE(freed.count(slots[i])) << i;
        }
    }
    if (onSlab) {
        EXPECT_EQ(slab.chunkCount(), chunks);
    }
    for (unsigned char* p : slots) slab.deallocate(p, size);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ComponentSlabSizes,
                         testing::Values(SlabSize{"Empty", 0}, SlabSize{"OneByte", 1},
                                         SlabSize{"OneGranule", ComponentSlab::kGranule},
                                         SlabSize{"JustOverAGranule", ComponentSlab::kGranule + 1},
                                         SlabSize{"Largest", ComponentSlab::kMaxSize},
                                         SlabSize{"OnTheHeap", ComponentSlab::kMaxSize + 1}),
                         [](const testing::TestParamInfo<SlabSize>& info) { return info.param.name; });

// A freed slot of one size is never handed out for another size.
TEST(ComponentSlab, SizeClassesKeepTheirOwnFreeSlots) {
    ComponentSlab slab;
    void* small = slab.allocate(ComponentSlab::kGranule);
    slab.deallocate(small, ComponentSlab::kGranule);
    void* large = slab.allocate(3 * ComponentSlab::kGranule);
    EXPECT_NE(large, small);
    EXPECT_EQ(slab.allocate(ComponentSlab::kGranule), small);
    slab.deallocate(small, ComponentSlab::kGranule);
    slab.deallocate(large, 3 * ComponentSlab::kGranule);
}

}  // namespace
