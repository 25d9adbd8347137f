#pragma once
// Blocks that short-lived objects of the frame loop (routine frames, their records, tweens)
// return when they end and the next of their size reuses, so that work which starts and ends
// such objects every turn reaches the heap only until the pool holds what the game uses at
// once. Blocks are kept in size classes of 16 bytes up to LargestPooledSize; larger ones and
// those beyond the kept total go straight to the heap. Any thread may use it.
#include <cstddef>
#include <memory>
#include <utility>

namespace Engine::RecyclingPool {

inline constexpr std::size_t LargestPooledSize = 4096;

// Throws std::bad_alloc when the heap has no block either.
void* Allocate(std::size_t size);
// `size` is the one given to Allocate.
void Release(void* block, std::size_t size) noexcept;
// Bytes held for reuse now.
std::size_t KeptBytes();

// A standard allocator over the pool, for containers and allocate_shared.
template <class T>
struct Allocator {
    using value_type = T;
    static_assert(alignof(T) <= alignof(std::max_align_t), "pool blocks are aligned as malloc's");

    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}

    T* allocate(std::size_t count) { return static_cast<T*>(Allocate(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { Release(block, count * sizeof(T)); }

    template <class U>
    friend bool operator==(const Allocator&, const Allocator<U>&) noexcept {
        return true;
    }
};

// make_shared with the object and its count in one pooled block.
template <class T, class... Args>
std::shared_ptr<T> MakeShared(Args&&... args) {
    return std::allocate_shared<T>(Allocator<T>{}, std::forward<Args>(args)...);
}

} // namespace Engine::RecyclingPool
