// Doubles in a block that grows without copies.
#include "chart/core/ValueStorage.h"

#include <cstring>

#include "platform/rtl/PageBlock.h"

TValueStorage::~TValueStorage() { FreePageBlock(data_, capacity_ * sizeof(double)); }

void TValueStorage::reserve(std::size_t count)
{
    if (count <= capacity_) return;
    data_ = static_cast<double*>(GrowPageBlock(data_, capacity_ * sizeof(double), count * sizeof(double)));
    capacity_ = count;
}

void TValueStorage::prepare()
{
    // An unreserved block grows 0, 8, 16, 32. When reserve has already made room, size_ is below
    // capacity_ and just ready_ moves on.
    if (size_ == capacity_) reserve(capacity_ < 8 ? 8 : 2 * capacity_);
    ready_ = PreparePageBlock(data_, capacity_ * sizeof(double), size_ * sizeof(double)) / sizeof(double);
}

void TValueStorage::insert(std::size_t index, double value)
{
    if (size_ == ready_) prepare();
    // Source and target overlap, hence memmove; prepare has made sure of the extra slot.
    std::memmove(data_ + index + 1, data_ + index, (size_ - index) * sizeof(double));
    data_[index] = value;
    ++size_;
}

void TValueStorage::erase(std::size_t from, std::size_t to)
{
    if (from == to) return;  // an empty block has no data to move
    std::memmove(data_ + from, data_ + to, (size_ - to) * sizeof(double));
    size_ -= to - from;
}

void TValueStorage::release()
{
    FreePageBlock(data_, capacity_ * sizeof(double));
    data_ = nullptr;
    // ready_ must drop to 0 with the block, or the next push_back would write through a null
    // pointer instead of calling prepare.
    size_ = capacity_ = ready_ = 0;
}
