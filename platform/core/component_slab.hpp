#pragma once
// Size-class slabs for components: components of one size sit side by side, so the per-frame hook
// passes walk dense memory instead of objects scattered between their scene objects and transforms.
// Thread-safe. Sizes above kMaxSize go to the global heap.
#include <array>
#include <cstddef>
#include <mutex>

namespace platform {

class ComponentSlab {
public:
    // A cache line: a slot starts on one, so the hook loops find a component's vtable pointer and
    // flags (and a small component's fields) in a single line.
    static constexpr size_t kGranule = 64;
    static constexpr size_t kMaxSize = 512;
    static constexpr size_t kChunkBytes = 64 * 1024;

    ComponentSlab() = default;
    ~ComponentSlab();
    ComponentSlab(const ComponentSlab&) = delete;
    ComponentSlab& operator=(const ComponentSlab&) = delete;

    // At least size bytes, aligned to kGranule; size must be given again to deallocate.
    void* allocate(size_t size);
    void deallocate(void* p, size_t size) noexcept;
    // Chunks taken from the heap so far.
    size_t chunkCount() const;

    // The slab behind every component. Never destroyed: components freed during static
    // destruction still return their memory. Its free lists only recycle memory, so an engine
    // reset leaves it alone.
    static ComponentSlab& shared();

private:
    struct FreeSlot {
        FreeSlot* next;
    };
    struct SizeClass {
        FreeSlot* free = nullptr;
        char* cursor = nullptr;
        char* end = nullptr;
    };
    struct Chunk {
        Chunk* next;
    };
    static size_t classOf(size_t size) { return (size + kGranule - 1) / kGranule; }

    mutable std::mutex mutex_;
    std::array<SizeClass, kMaxSize / kGranule + 1> classes_{};
    Chunk* chunks_ = nullptr;
    size_t chunkCount_ = 0;
};

}  // namespace platform
