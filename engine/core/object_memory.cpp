#include "engine/core/object_memory.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>

#include <sys/mman.h>

namespace engine::detail {
namespace {

// Under the address sanitizer every object keeps its own heap block, so that it can check them.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kChunkSize = std::size_t{2} << 20;
constexpr std::size_t kGrain = 16;         // blocks of up to 16-byte alignment
constexpr std::size_t kWideGrain = 64;     // blocks aligned to a cache line
constexpr std::size_t kLargestBlock = 2048;  // larger objects are few: the general heap takes them

struct FreeBlock {
    FreeBlock* next;
};

class ObjectMemory {
public:
    void* Allocate(std::size_t size, std::size_t alignment) {
        const SizeClass c = ClassOf(size, alignment);
        if (!c.list) return nullptr;
        if (FreeBlock* block = *c.list) {
            *c.list = block->next;
            return block;
        }
        return Carve(c.size, c.grain);
    }

    // False when the block did not come from here.
    bool Free(void* block, std::size_t size, std::size_t alignment) {
        const SizeClass c = ClassOf(size, alignment);
        if (!c.list) return false;
        auto* freed = static_cast<FreeBlock*>(block);
        freed->next = *c.list;
        *c.list = freed;
        return true;
    }

private:
    struct SizeClass {
        std::size_t size;   // the block's, rounded up to the grain
        std::size_t grain;  // which is also its alignment
        FreeBlock** list;   // null for blocks the general heap takes
    };

    SizeClass ClassOf(std::size_t size, std::size_t alignment) {
        const std::size_t grain = alignment <= kGrain ? kGrain : kWideGrain;
        const std::size_t rounded = (std::max<std::size_t>(size, 1) + grain - 1) / grain * grain;
        if (alignment > kWideGrain || rounded > kLargestBlock) return {rounded, grain, nullptr};
        return {rounded, grain, grain == kGrain ? &narrow_[rounded / kGrain] : &wide_[rounded / kWideGrain]};
    }

    void* Carve(std::size_t size, std::size_t alignment) {
        std::uintptr_t at = (next_ + alignment - 1) / alignment * alignment;
        if (next_ == 0 || at + size > end_) {
            NewChunk();
            at = next_;  // chunks are aligned far beyond any block
        }
        next_ = at + size;
        return reinterpret_cast<void*>(at);
    }

    void NewChunk() {
        // Twice the size, trimmed to a 2 MB boundary, so that the chunk can be one huge page.
        void* mapped = mmap(nullptr, 2 * kChunkSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) throw std::bad_alloc();
        const auto base = reinterpret_cast<std::uintptr_t>(mapped);
        const std::uintptr_t aligned = (base + kChunkSize - 1) / kChunkSize * kChunkSize;
        if (aligned > base) munmap(mapped, aligned - base);
        const std::uintptr_t tail = aligned + kChunkSize;
        if (tail < base + 2 * kChunkSize) munmap(reinterpret_cast<void*>(tail), base + 2 * kChunkSize - tail);
        madvise(reinterpret_cast<void*>(aligned), kChunkSize, MADV_HUGEPAGE);  // a hint; fine if refused
        next_ = aligned;
        end_ = aligned + kChunkSize;
    }

    std::array<FreeBlock*, kLargestBlock / kGrain + 1> narrow_{};
    std::array<FreeBlock*, kLargestBlock / kWideGrain + 1> wide_{};
    std::uintptr_t next_ = 0;
    std::uintptr_t end_ = 0;
};

// Never destroyed: objects freed during static destruction still find it.
ObjectMemory& Memory() {
    static ObjectMemory* memory = new ObjectMemory();
    return *memory;
}

}  // namespace

void* AllocateObjectMemory(std::size_t size, std::size_t alignment) {
    if (kPooled)
        if (void* block = Memory().Allocate(size, alignment)) return block;
    return ::operator new(size, std::align_val_t(alignment));
}

void FreeObjectMemory(void* block, std::size_t size, std::size_t alignment) {
    if (!block) return;
    if (kPooled && Memory().Free(block, size, alignment)) return;
    ::operator delete(block, size, std::align_val_t(alignment));
}

}  // namespace engine::detail
