/*
 * Replaces every global operator new and delete in the test binary, so each allocation adds one to
 * a process-wide count and can be made to fail on the calling thread. All new forms go through
 * CountedAlloc. It counts before checking the failure flag, so a refused allocation is still
 * counted. It then throws std::bad_alloc inside a failure scope, or else takes memory from malloc,
 * or from the platform's aligned allocator for over-aligned requests. Each delete form hands the
 * block back to the free that matches its allocator. AllocationFailureScope saves and restores the
 * thread-local flag, so scopes can nest.
 */
#include "alloc_counter.h"

#include <atomic>
#include <cstdlib>
#if defined(_WIN32)
#include <malloc.h>
#endif
#include <new>

namespace {
// Relaxed order is enough here, because only the running total is read and no other memory is
// published through it.
std::atomic<std::size_t> gAllocations{0};
// The flag is per thread, so a failure scope on one thread leaves the allocations of other threads
// alone.
thread_local bool tFailAllocations = false;

// Over-aligned blocks: the C library's aligned allocation, which Windows' runtime offers only
// under its own name, with a matching free.
void* AlignedAlloc(std::size_t align, std::size_t size)
{
#if defined(_WIN32)
    return _aligned_malloc(size, align);
#else
    return std::aligned_alloc(align, size);
#endif
}

void AlignedFree(void* p) noexcept
{
#if defined(_WIN32)
    _aligned_free(p);
#else
    std::free(p);
#endif
}

void* CountedAlloc(std::size_t size, std::size_t align)
{
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (tFailAllocations)
        throw std::bad_alloc();
    // operator new must return a usable pointer even for zero bytes, and malloc(0) may return
    // null, which the check below would take for a failure.
    if (size == 0)
        size = 1;
    void* p = nullptr;
    if (align > alignof(std::max_align_t)) {
        // aligned_alloc needs a size that is a multiple of the alignment: 100 bytes at alignment
        // 64 become (163 / 64) * 64 = 128.
        size = (size + align - 1) / align * align;
        p = AlignedAlloc(align, size);
    } else {
        p = std::malloc(size);
    }
    if (!p)
        throw std::bad_alloc();
    return p;
}
} // namespace

std::size_t tdl::test::AllocationCount() { return gAllocations.load(std::memory_order_relaxed); }

tdl::test::AllocationFailureScope::AllocationFailureScope() : previous_(tFailAllocations) { tFailAllocations = true; }

tdl::test::AllocationFailureScope::~AllocationFailureScope() { tFailAllocations = previous_; }

void* operator new(std::size_t n) { return CountedAlloc(n, 0); }
void* operator new[](std::size_t n) { return CountedAlloc(n, 0); }
void* operator new(std::size_t n, std::align_val_t a) { return CountedAlloc(n, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return CountedAlloc(n, static_cast<std::size_t>(a)); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept
{
    try { return CountedAlloc(n, 0); } catch (...) { return nullptr; }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept
{
    try { return CountedAlloc(n, 0); } catch (...) { return nullptr; }
}
// Blocks from the forms without an alignment came from malloc; the align_val_t forms below use
// AlignedFree, because Windows' aligned blocks need their own free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { AlignedFree(p); }
void operator delete[](void* p, std::align_val_t) noexcept { AlignedFree(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { AlignedFree(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { AlignedFree(p); }
