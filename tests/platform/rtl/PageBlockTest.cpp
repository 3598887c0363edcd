// Blocks grown without copies: what they hold survives every growth (and what fits, a shrinking),
// across the allocator's small blocks and pages of their own, and a block refused keeps the old one;
// pages made ready ahead of the writes lie within the block and leave what it holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "platform/rtl/PageBlock.h"

namespace {

// Each byte tells where it lies.
std::uint8_t Mark(std::size_t i) { return static_cast<std::uint8_t>(i * 7 + i / 251); }

}  // namespace

TEST(PageBlock, GrowthKeepsWhatTheBlockHolds)
{
    // Sizes in bytes a block is grown through, from none; odd sizes leave a page part filled.
    const std::vector<std::vector<std::size_t>> growths = {
        {8, 64, 4096},                          // small throughout
        {1000, 131071, 131072},                 // small up to the edge, then pages
        {16, 200000},                           // small straight to pages
        {131072, 300001, 1 << 20, 5 << 20},     // pages remapped
        {123457},                               // none to small
        {3 << 20},                              // none to pages
        {1 << 20, 300001, 4096, 64},            // pages shrunk, then back to the allocator
    };
    for (const std::vector<std::size_t>& sizes : growths) {
        SCOPED_TRACE(::testing::PrintToString(sizes));
        void* block = nullptr;
        std::size_t bytes = 0;
        for (const std::size_t grown : sizes) {
            block = GrowPageBlock(block, bytes, grown);
            ASSERT_NE(block, nullptr);
            auto* b = static_cast<std::uint8_t*>(block);
            for (std::size_t i = 0; i < std::min(bytes, grown); ++i)
                if (b[i] != Mark(i)) FAIL() << "byte " << i << " of " << bytes << " lost going to " << grown;
            for (std::size_t i = bytes; i < grown; ++i) b[i] = Mark(i);
            bytes = grown;
        }
        FreePageBlock(block, bytes);
    }
    FreePageBlock(nullptr, 0);
    FreePageBlock(nullptr, 1 << 20);
}

TEST(PageBlock, ARefusedGrowthKeepsTheOldBlock)
{
    for (const std::size_t from : {std::size_t{64}, std::size_t{1} << 20}) {
        SCOPED_TRACE(from);
        auto* b = static_cast<std::uint8_t*>(GrowPageBlock(nullptr, 0, from));
        for (std::size_t i = 0; i < from; ++i) b[i] = Mark(i);
        EXPECT_THROW(GrowPageBlock(b, from, std::size_t{1} << 62), std::bad_alloc);
        bool kept = true;
        for (std::size_t i = 0; i < from; ++i) kept &= b[i] == Mark(i);
        EXPECT_TRUE(kept);
        FreePageBlock(b, from);
    }
}

TEST(PageBlock, PagesMadeReadyLieAheadOfTheWritesWithinTheBlock)
{
    const struct {
        std::size_t bytes;
        bool whole;  // the allocator's block: ready as it is
    } blocks[] = {{4096, true}, {131071, true}, {131072, false}, {300001, false}, {5 << 20, false}};
    for (const auto& c : blocks) {
        auto* b = static_cast<std::uint8_t*>(GrowPageBlock(nullptr, 0, c.bytes));
        for (const std::size_t from : {std::size_t{0}, std::size_t{1}, std::size_t{4095}, std::size_t{4096},
                                       c.bytes / 2, c.bytes - 1, c.bytes}) {
            SCOPED_TRACE(::testing::Message() << c.bytes << " bytes from " << from);
            for (std::size_t i = 0; i < from; ++i) b[i] = Mark(i);
            const std::size_t ready = PreparePageBlock(b, c.bytes, from);
            EXPECT_LE(ready, c.bytes);
            if (c.whole || from >= c.bytes) {
                EXPECT_EQ(ready, c.bytes);
            }
            if (from < c.bytes) {
                EXPECT_GT(ready, from);
            }
            bool kept = true;
            for (std::size_t i = 0; i < from; ++i) kept &= b[i] == Mark(i);
            EXPECT_TRUE(kept);
            for (std::size_t i = from; i < ready; ++i) b[i] = Mark(i);
        }
        FreePageBlock(b, c.bytes);
    }
    EXPECT_EQ(PreparePageBlock(nullptr, 0, 0), 0u);
}
