#include "platform/graphics/PixelStore_p.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <mutex>

namespace {

// Smaller images come and go through the allocator's own reused memory.
constexpr std::size_t SmallestKept = std::size_t(256) << 10;
// What the kept buffers may hold in all; one bigger than this is freed at once.
constexpr std::size_t KeptBytes = std::size_t(16) << 20;
// A buffer serves a request of at least this share of its size (no 8 MB buffer for a 300 KB image).
constexpr std::size_t ServesFrom = 2;

// The buffer's size sits in a header before its pixels, where the image's clean-up finds it.
constexpr std::size_t Header = 64;

struct Buffer {
    std::byte* base = nullptr;
    std::size_t size = 0;  // of the pixels, header not counted
};

// Oldest first. Plain globals with nothing to destroy: an image freed while the program ends
// still finds them, and what they hold at exit goes back with the process.
constinit std::mutex keptLock;
constexpr std::size_t Slots = 4;
constinit std::array<Buffer, Slots> kept{};
constinit std::size_t keptCount = 0;
constinit std::size_t keptTotal = 0;

std::size_t& sizeOf(std::byte* base) { return *reinterpret_cast<std::size_t*>(base); }

void dropAt(std::size_t i)
{
    keptTotal -= kept[i].size;
    for (std::size_t k = i + 1; k < keptCount; ++k) kept[k - 1] = kept[k];
    kept[--keptCount] = {};
}

Buffer take(std::size_t bytes)
{
    {
        const std::lock_guard guard(keptLock);
        std::size_t best = keptCount;
        for (std::size_t i = 0; i < keptCount; ++i)
            if (kept[i].size >= bytes && kept[i].size / ServesFrom <= bytes &&
                (best == keptCount || kept[i].size < kept[best].size))
                best = i;
        if (best < keptCount) {
            const Buffer found = kept[best];
            dropAt(best);
            return found;
        }
    }
    // Whole pages, so that a buffer serves the next request of nearly the same size.
    const std::size_t size = (bytes + 4095) & ~std::size_t(4095);
    auto* base = static_cast<std::byte*>(std::aligned_alloc(Header, Header + size));
    if (!base) return {};
    sizeOf(base) = size;
    return {base, size};
}

void giveBack(void* info)
{
    auto* base = static_cast<std::byte*>(info);
    const Buffer buffer{base, sizeOf(base)};
    if (buffer.size > KeptBytes) return std::free(base);
    std::array<std::byte*, Slots> dropped{};
    std::size_t drops = 0;
    {
        const std::lock_guard guard(keptLock);
        while (keptCount > 0 && (keptCount == Slots || keptTotal + buffer.size > KeptBytes)) {
            dropped[drops++] = kept[0].base;
            dropAt(0);
        }
        kept[keptCount++] = buffer;
        keptTotal += buffer.size;
    }
    for (std::size_t i = 0; i < drops; ++i) std::free(dropped[i]);
}

}  // namespace

QImage NewPixels(int w, int h, QImage::Format format)
{
    if (w <= 0 || h <= 0) return {};
    // The format's meaningful bits; whole bytes are stored from 8 on (15-bit pixels take two).
    const int bits = QImage::toPixelFormat(format).bitsPerPixel();
    const int depth = bits < 8 ? bits : (bits + 7) / 8 * 8;
    const auto line = static_cast<std::size_t>((std::int64_t(w) * depth + 31) / 32 * 4);
    if (line > std::size_t(std::numeric_limits<int>::max())) return {};
    const std::size_t bytes = line * static_cast<std::size_t>(h);
    if (bytes < SmallestKept) return QImage(w, h, format);
    const Buffer buffer = take(bytes);
    if (!buffer.base) return {};
    QImage image(reinterpret_cast<uchar*>(buffer.base + Header), w, h, static_cast<qsizetype>(line), format, giveBack,
                 buffer.base);
    if (image.isNull()) giveBack(buffer.base);  // a refused image never calls its clean-up
    return image;
}
