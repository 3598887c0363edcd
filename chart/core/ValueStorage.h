#pragma once
// A value list's doubles in one block that grows without copies (GrowPageBlock): a large block is
// remapped, so a column growing to millions of values never holds its old and its new storage at
// once (a vector's growth peaks at three times the values it copies), and a live view's appends
// do not copy its columns each time they double.
#include <cstddef>

class TValueStorage {
public:
    TValueStorage() = default;
    ~TValueStorage();
    TValueStorage(const TValueStorage&) = delete;
    TValueStorage& operator=(const TValueStorage&) = delete;

    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    bool empty() const { return size_ == 0; }
    double* data() { return data_; }
    const double* data() const { return data_; }
    double* begin() { return data_; }
    double* end() { return data_ + size_; }
    const double* begin() const { return data_; }
    const double* end() const { return data_ + size_; }
    double& operator[](std::size_t i) { return data_[i]; }
    double operator[](std::size_t i) const { return data_[i]; }
    double front() const { return data_[0]; }
    double back() const { return data_[size_ - 1]; }

    void reserve(std::size_t count);
    void push_back(double value)
    {
        if (size_ == ready_) prepare();
        data_[size_++] = value;
    }
    void insert(std::size_t index, double value);
    // Values from..to, to left out.
    void erase(std::size_t from, std::size_t to);
    // Empty, the block given back.
    void release();

private:
    // Room for the next value: the block grown when full, its next pages made ready.
    void prepare();

    double* data_ = nullptr;
    std::size_t size_ = 0, capacity_ = 0;
    std::size_t ready_ = 0;  // values from the start whose pages are ready for writing
};
