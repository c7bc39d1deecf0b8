#include "platform/core/component_slab.hpp"

#include <new>

namespace platform {

namespace {
// The chunk header keeps the slots after it on a kGranule boundary.
constexpr size_t kHeader = ComponentSlab::kGranule;
}  // namespace

ComponentSlab::~ComponentSlab() {
    while (chunks_) {
        Chunk* next = chunks_->next;
        ::operator delete(chunks_, kChunkBytes, std::align_val_t(kGranule));
        chunks_ = next;
    }
}

void* ComponentSlab::allocate(size_t size) {
    if (size == 0) size = 1;
    if (size > kMaxSize) return ::operator new(size, std::align_val_t(kGranule));
    const size_t index = classOf(size);
    const size_t slot = index * kGranule;
    std::lock_guard lock(mutex_);
    SizeClass& sizeClass = classes_[index];
    if (FreeSlot* reused = sizeClass.free) {
        sizeClass.free = reused->next;
        return reused;
    }
    if (size_t(sizeClass.end - sizeClass.cursor) < slot) {
        auto* chunk = static_cast<Chunk*>(::operator new(kChunkBytes, std::align_val_t(kGranule)));
        chunk->next = chunks_;
        chunks_ = chunk;
        ++chunkCount_;
        sizeClass.cursor = reinterpret_cast<char*>(chunk) + kHeader;
        sizeClass.end = reinterpret_cast<char*>(chunk) + kChunkBytes;
    }
    void* p = sizeClass.cursor;
    sizeClass.cursor += slot;
    return p;
}

void ComponentSlab::deallocate(void* p, size_t size) noexcept {
    if (!p) return;
    if (size == 0) size = 1;
    if (size > kMaxSize) {
        ::operator delete(p, size, std::align_val_t(kGranule));
        return;
    }
    std::lock_guard lock(mutex_);
    SizeClass& sizeClass = classes_[classOf(size)];
    auto* slot = static_cast<FreeSlot*>(p);
    slot->next = sizeClass.free;
    sizeClass.free = slot;
}

size_t ComponentSlab::chunkCount() const {
    std::lock_guard lock(mutex_);
    return chunkCount_;
}

ComponentSlab& ComponentSlab::shared() {
    alignas(ComponentSlab) static unsigned char storage[sizeof(ComponentSlab)];
    static ComponentSlab* slab = new (storage) ComponentSlab();
    return *slab;
}

}  // namespace platform
