#include "engine/base/RecyclingPool.h"

#include <array>
#include <cstdlib>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A kept block stays poisoned past its link, so a use after its owner released it is still
// reported; the link stays readable, since the leak checker follows no poisoned pointer.
#define POOL_POISON(block, size) ASAN_POISON_MEMORY_REGION(static_cast<char*>(block) + Granule, (size) - Granule)
#define POOL_UNPOISON(block, size) ASAN_UNPOISON_MEMORY_REGION(block, size)
#else
#define POOL_POISON(block, size) ((void)(block), (void)(size))
#define POOL_UNPOISON(block, size) ((void)(block), (void)(size))
#endif

namespace Engine::RecyclingPool {
namespace {

constexpr std::size_t Granule = 16;
constexpr std::size_t ClassCount = LargestPooledSize / Granule;
// Enough for every routine and tween of a busy level several times over; beyond it a
// released block goes back to the heap, so a burst does not pin its peak for good.
constexpr std::size_t MaxKeptBytes = std::size_t{16} << 20;

struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::mutex lock;
    std::array<FreeBlock*, ClassCount> free{};
    std::size_t kept = 0;
};

Pool& Shared() {
    // Never destroyed: frames may be released during static destruction.
    static Pool* pool = new Pool();
    return *pool;
}

std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / Granule; }
std::size_t ClassSize(std::size_t index) { return (index + 1) * Granule; }

} // namespace

void* Allocate(std::size_t size) {
    if (size > LargestPooledSize) {
        if (void* block = std::malloc(size)) return block;
        throw std::bad_alloc();
    }
    const std::size_t index = ClassOf(size);
    Pool& pool = Shared();
    {
        std::lock_guard guard(pool.lock);
        if (FreeBlock* block = pool.free[index]) {
            POOL_UNPOISON(block, ClassSize(index));
            pool.free[index] = block->next;
            pool.kept -= ClassSize(index);
            return block;
        }
    }
    if (void* block = std::malloc(ClassSize(index))) return block;
    throw std::bad_alloc();
}

void Release(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size > LargestPooledSize) {
        std::free(block);
        return;
    }
    const std::size_t index = ClassOf(size);
    Pool& pool = Shared();
    std::lock_guard guard(pool.lock);
    if (pool.kept + ClassSize(index) > MaxKeptBytes) {
        std::free(block);
        return;
    }
    auto* kept = static_cast<FreeBlock*>(block);
    kept->next = pool.free[index];
    pool.free[index] = kept;
    pool.kept += ClassSize(index);
    POOL_POISON(block, ClassSize(index));
}

std::size_t KeptBytes() {
    Pool& pool = Shared();
    std::lock_guard guard(pool.lock);
    return pool.kept;
}

} // namespace Engine::RecyclingPool
