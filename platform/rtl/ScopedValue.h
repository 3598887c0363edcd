#pragma once
// A variable set for a scope and given back when the scope ends, also when it ends by an exception.
#include <utility>

template <class T>
class TScopedValue {
public:
    TScopedValue(T& variable, T value) : variable_(variable), saved_(std::move(variable)) { variable_ = std::move(value); }
    ~TScopedValue() { variable_ = std::move(saved_); }
    TScopedValue(const TScopedValue&) = delete;
    TScopedValue& operator=(const TScopedValue&) = delete;

private:
    T& variable_;
    T saved_;
};
