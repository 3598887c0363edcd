// Large blocks mapped and remapped as pages, small ones from the allocator.
#include "platform/rtl/PageBlock.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// From here on a block is pages of its own (the allocator's own starting threshold).
constexpr std::size_t MappedFrom = 128 * 1024;

std::size_t pageBytes(std::size_t bytes)
{
    static const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page * page;
}

bool mapped(std::size_t bytes) { return bytes >= MappedFrom; }

}  // namespace

void* GrowPageBlock(void* block, std::size_t oldBytes, std::size_t newBytes)
{
    if (!mapped(newBytes)) {
        if (block && mapped(oldBytes)) {
            // Shrunk below pages of its own: back to the allocator, as FreePageBlock will take it.
            void* small = std::malloc(newBytes > 0 ? newBytes : 1);
            if (!small) throw std::bad_alloc();
            std::memcpy(small, block, newBytes);
            munmap(block, pageBytes(oldBytes));
            return small;
        }
        void* grown = std::realloc(block, newBytes);
        if (!grown) throw std::bad_alloc();
        return grown;
    }
    if (block && mapped(oldBytes)) {
        void* grown = mremap(block, pageBytes(oldBytes), pageBytes(newBytes), MREMAP_MAYMOVE);
        if (grown == MAP_FAILED) throw std::bad_alloc();
        return grown;
    }
    void* pages = mmap(nullptr, pageBytes(newBytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED) throw std::bad_alloc();
    if (block) std::memcpy(pages, block, oldBytes);
    std::free(block);
    return pages;
}

std::size_t PreparePageBlock(void* block, std::size_t bytes, std::size_t from)
{
    // A few pages ahead of the appends: a call a stretch, and little held unused.
    constexpr std::size_t Ahead = 64 * 1024;
    static std::atomic<bool> populates{true};  // false once the system has not known how
    if (!block || !mapped(bytes) || !populates.load(std::memory_order_relaxed) || from >= bytes) return bytes;
    const std::size_t page = pageBytes(1), start = from / page * page;
    const std::size_t end = std::min(pageBytes(bytes), start + Ahead);
#if defined(MADV_POPULATE_WRITE)
    if (madvise(static_cast<char*>(block) + start, end - start, MADV_POPULATE_WRITE) == 0) return std::min(end, bytes);
    if (errno == EINVAL) populates.store(false, std::memory_order_relaxed);
#else
    populates.store(false, std::memory_order_relaxed);
#endif
    // Refused (out of memory, which the writes will meet as they would have): the pages come as
    // they are written.
    return bytes;
}

void FreePageBlock(void* block, std::size_t bytes)
{
    if (!block) return;
    if (mapped(bytes))
        munmap(block, pageBytes(bytes));
    else
        std::free(block);
}
