// Doubles grown by realloc.
#include "chart/core/ValueStorage.h"

#include <cstdlib>
#include <cstring>
#include <new>

TValueStorage::~TValueStorage() { std::free(data_); }

void TValueStorage::reserve(std::size_t count)
{
    if (count <= capacity_) return;
    void* grown = std::realloc(data_, count * sizeof(double));
    if (!grown) throw std::bad_alloc();
    data_ = static_cast<double*>(grown);
    capacity_ = count;
}

void TValueStorage::insert(std::size_t index, double value)
{
    if (size_ == capacity_) reserve(capacity_ < 8 ? 8 : 2 * capacity_);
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
    std::free(data_);
    data_ = nullptr;
    size_ = capacity_ = 0;
}
