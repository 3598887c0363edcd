#pragma once
// Opaque linear gradient fills kept as pictures: a panel's or a legend's background is shaded the
// same way frame after frame, and copying its pixels costs a fraction of shading them again.
#include <cstdint>
#include <memory>
#include <vector>

class TGPBitmap;
class TGPBrush;
class TGPGraphics;

// Everything the pixels of a fill of whole device pixels depend on: the rectangle, the brush's
// colours, stops and direction, and the surface's smoothing and pixel offset. Only opaque fills
// on an untransformed surface qualify, so nothing below the fill shows through it.
struct TGradientFillKey {
    int X = 0, Y = 0, Width = 0, Height = 0;
    std::uint32_t Color1 = 0, Color2 = 0;
    int Mode = 0;
    float Angle = 0;
    bool Angled = false;
    std::vector<std::uint32_t> Colors;
    std::vector<float> Positions;
    int Smoothing = 0, PixelOffset = 0;
    bool operator==(const TGradientFillKey&) const = default;
};

class TGradientPictures {
public:
    TGradientPictures();
    ~TGradientPictures();
    TGradientPictures(const TGradientPictures&) = delete;
    TGradientPictures& operator=(const TGradientPictures&) = delete;

    // Fills the key's rectangle on target with brush (the brush the key describes), copying the
    // kept picture of the same key or shading a new one first.
    void Fill(TGPGraphics& target, const TGPBrush& brush, const TGradientFillKey& key);
    int Count() const { return static_cast<int>(entries_.size()); }
    void Clear();

    // A few fills per frame at most (panel, legend, a wall); pictures past this are not kept.
    static constexpr int MaxPictures = 4;
    static constexpr long long MaxPixels = 4LL * 1024 * 1024;

private:
    struct TEntry {
        TGradientFillKey Key;
        std::unique_ptr<TGPBitmap> Picture;
        std::uint64_t Used = 0;
    };
    std::vector<TEntry> entries_;
    std::uint64_t clock_ = 0;
};

// Off: every gradient fill is shaded afresh (pictures of the two ways are compared).
extern bool KeepGradientPictures;
