#pragma once
// Memory blocks that grow without being copied. A large block is pages of its own, remapped as it
// grows: its pages stay with it and only the new ones are added, where the allocator's realloc
// copies whenever it serves the block from its heap (as it does once large blocks have been freed
// and its threshold for pages of their own has risen). Small blocks come from the allocator.
#include <cstddef>

// A block of newBytes holding what of the first oldBytes of block fits (oldBytes as the block was
// asked for, 0 with no block). Throws std::bad_alloc; the old block is then kept.
void* GrowPageBlock(void* block, std::size_t oldBytes, std::size_t newBytes);
// A block of bytes as it was asked for; nothing for no block.
void FreePageBlock(void* block, std::size_t bytes);
// The bytes of a block of `bytes` (as asked for) ready for writing from its start, once the pages
// from byte `from` on are made ready a stretch at a time: a large block's new pages are taken in
// one call rather than one fault each as appends reach them. An allocator's block (or a system
// that cannot) is ready as it is: all of it.
std::size_t PreparePageBlock(void* block, std::size_t bytes, std::size_t from);
