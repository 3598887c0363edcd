#pragma once
// Small deterministic noise, the same on every machine.
#include <cstdint>

class TNoise {
public:
    explicit TNoise(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
    double Next()
    {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) / static_cast<double>(1u << 24);
    }

private:
    std::uint32_t state_;
};
